#include "QtForm.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QWindow>

#include <algorithm>

#include "QtAccessibility.h"
#include "QtBridge.h"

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

// Tab and Shift+Tab are the form's: its tab order over enabled controls.
bool FormWindow::focusNextPrevChild(bool next)
{
    return events_.TabPressed(next) || QScrollArea::focusNextPrevChild(next);
}

bool FormWindow::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::WindowDeactivate:
        events_.Deactivated();
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
        // The frame's size is known only once the window manager has framed the window: then the
        // client area is fitted so that the outer size is the designed one.
        if (windowHandle() && windowState() == Qt::WindowNoState) {
            const QMargins margins = windowHandle()->frameMargins();
            if (margins != framedWith_) {
                framedWith_ = margins;
                form_.ApplyBounds();
            }
        }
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
        // Activation that finds no control with the focus: the client area itself took it.
        if (event->type() == QEvent::FocusIn && static_cast<QFocusEvent*>(event)->reason() == Qt::ActiveWindowFocusReason)
            events_.ActivatedWithoutFocus();
    }
    return QScrollArea::eventFilter(watched, event);
}

void FormWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
    events_.Closed();
}

QtForm::QtForm(Platform::FormEvents& events) : window_(new FormWindow(*this, events))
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

void QtForm::ApplyBounds()
{
    const QMargins frame = window_->windowHandle() ? window_->windowHandle()->frameMargins() : QMargins();
    window_->move(outer_.left(), outer_.top());  // a top-level window's position is that of its frame
    window_->resize(std::max(0, outer_.width() - frame.left() - frame.right()),
                    std::max(0, outer_.height() - frame.top() - frame.bottom()));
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

void QtForm::EnsureVisible(Platform::NativeControl& control)
{
    window_->ensureWidgetVisible(WidgetOf(&control));
}

void QtForm::Announce(const std::string& message)
{
    QtAccessibility::Announce(window_, message);
}

void QtForm::SetName(const std::string& name)
{
    window_->setObjectName(ToQString(name));
}
