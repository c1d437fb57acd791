#include "QtForm.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollBar>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <utility>

#include "FrameExtents.h"
#include "QtAccessibility.h"
#include "QtConversions.h"

FormWindow::FormWindow(QtForm& form, Platform::FormEvents& events) : form_(form), events_(events), client_(new QWidget)
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    viewport()->setFocusPolicy(Qt::NoFocus);
    client_->setFocusPolicy(Qt::NoFocus);
    client_->setAutoFillBackground(true);
    client_->installEventFilter(this);
    setWidgetResizable(true);
    setWidget(client_);
}

// Qt's own focus chain moves nothing (Tab, a button's arrows): the form's keyboard rules move the
// focus, from the keys the controls and the window report.
bool FormWindow::focusNextPrevChild(bool)
{
    return false;
}

bool FormWindow::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::WindowActivate:
        events_.Activated();
        break;
    case QEvent::WindowDeactivate:
        events_.Deactivated();
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
        // The frame's size is known only once the window manager has framed the window: then the
        // client area is fitted so that the outer size is the one asked for. Its outer size on the
        // way there is no size of the form's. A later frame (maximised, restored) is the window
        // manager's, like the size it gives the window with it.
        if (!framed_ && windowHandle() && windowState() == Qt::WindowNoState
            && !windowHandle()->frameMargins().isNull()) {
            framed_ = true;
            form_.ApplyBounds();
            break;
        }
        if (event->type() != QEvent::Show && isVisible())
            form_.Moved(frameGeometry());
        break;
    default:
        break;
    }
    return QScrollArea::event(event);
}

bool FormWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == client_) {
        if (event->type() == QEvent::Resize)
            events_.ClientResized();
        // The window itself holds the focus: the client area has it. Keys that a control passed on
        // come here too, and are no longer news.
        if (event->type() == QEvent::KeyPress && client_->hasFocus()
            && events_.WindowKeyPressed(KeyStrokeOf(*static_cast<QKeyEvent*>(event))))
            return true;
    }
    return QScrollArea::eventFilter(watched, event);
}

void FormWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
    events_.Closed();
}

QtForm::QtForm(Platform::FormEvents& events) : events_(events), window_(new FormWindow(*this, events))
{
    QtAccessibility::RegisterForm(window_, window_->Client());
}

QtForm::~QtForm()
{
    delete window_;
}

void QtForm::SetCaption(const std::string& caption)
{
    window_->setWindowTitle(ToQString(caption));
}

void QtForm::SetBounds(int left, int top, int width, int height)
{
    outer_ = QRect(left, top, width, height);
    ApplyBounds();
}

void QtForm::Moved(const QRect& outer)
{
    // Not on the way to the bounds being applied, where a platform moves the window before it
    // resizes it.
    if (!applying_)
        events_.BoundsChanged({outer.x(), outer.y(), outer.width(), outer.height()});
}

void QtForm::ApplyBounds()
{
    const QWindow* handle = window_->windowHandle();
    const QMargins frame = handle ? handle->frameMargins() : QMargins();
    const qreal ratio = handle ? handle->devicePixelRatio() : 1;
    // The frame in the screen's pixels, where they are not Qt's, and only while both tell of the same
    // frame (a window manager changes one after the other).
    std::optional<QMargins> extents = ratio == 1 || frame.isNull() ? std::nullopt : FrameExtents(window_);
    const auto same = [ratio](int pixels, int margin) { return std::abs(pixels / ratio - margin) <= 0.5; };
    if (extents
        && !(same(extents->left(), frame.left()) && same(extents->top(), frame.top())
             && same(extents->right(), frame.right()) && same(extents->bottom(), frame.bottom())))
        extents.reset();
    const QScopedValueRollback<bool> applying(applying_, true);
    if (!extents) {
        window_->move(outer_.left(), outer_.top());  // a top-level window's position is that of its frame
        window_->resize(std::max(0, outer_.width() - frame.left() - frame.right()),
                        std::max(0, outer_.height() - frame.top() - frame.bottom()));
        return;
    }
    // Framed by an X window manager: the client area's edges are the device-independent pixels
    // nearest to the frame's edges within the outer bounds, counted in the screen's own pixels, as
    // the frame is. Qt's frame margins, rounded to device-independent pixels, would put a scaled
    // window's frame up to a pixel beside its place, and past the edge of the screen it fills.
    const QPoint origin = handle->screen() ? handle->screen()->geometry().topLeft() : QPoint();
    const auto clientEdges = [ratio](int outerStart, int outerSize, int before, int after, int origin) {
        const qreal start = (outerStart - origin) * ratio + before;
        const qreal end = (outerStart - origin + outerSize) * ratio - after;
        return std::pair(origin + int(std::ceil(start / ratio - 1e-9)), origin + int(std::floor(end / ratio + 1e-9)));
    };
    const auto [left, right] = clientEdges(outer_.left(), outer_.width(), extents->left(), extents->right(), origin.x());
    const auto [top, bottom] = clientEdges(outer_.top(), outer_.height(), extents->top(), extents->bottom(), origin.y());
    window_->setGeometry(left, top, std::max(0, right - left), std::max(0, bottom - top));
}

void QtForm::SetColor(TColor color)
{
    PaletteEdit(Client()).Set(QPalette::All, QPalette::Window, ToQColor(color));
    Client()->setAutoFillBackground(true);
}

void QtForm::SetContentSize(int width, int height)
{
    Client()->setMinimumSize(width, height);
}

int QtForm::ContentWidth() const
{
    return Client()->width();
}

bool QtForm::Visible() const
{
    return window_->isVisible();
}

void QtForm::Show()
{
    window_->show();
}

void QtForm::Hide()
{
    window_->hide();
}

void QtForm::Close()
{
    window_->close();
}

void QtForm::FocusItself()
{
    Client()->setFocus(Qt::OtherFocusReason);
}

Platform::Bounds QtForm::ContentInView() const
{
    // The scroll bars' values are the content's offset, also while a bar is hidden (then 0).
    const QSize view = window_->viewport()->size();
    return {window_->horizontalScrollBar()->value(), window_->verticalScrollBar()->value(), view.width(),
            view.height()};
}

void QtForm::ScrollTo(int left, int top)
{
    // Each bar keeps its value within its range.
    window_->horizontalScrollBar()->setValue(left);
    window_->verticalScrollBar()->setValue(top);
}

void QtForm::Announce(const std::string& message)
{
    QtAccessibility::Announce(window_, message);
}

void QtForm::SetName(const std::string& name)
{
    window_->setObjectName(ToQString(name));
}
