#include "Forms.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QScrollArea>
#include <QWindow>

#include <algorithm>

#include "Accessibility.h"
#include "QtBridge.h"

// The top-level window of a form: a scroll area whose content, the client area, holds the controls,
// so that scroll bars appear when the window is smaller than the controls need.
class FormWindow : public QScrollArea {
public:
    explicit FormWindow(TForm* form) : form_(form), client_(new QWidget)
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

    QWidget* Client() const { return client_; }
    QWidget* FocusAtDeactivation() const { return focusAtDeactivation_; }

protected:
    // Tab and Shift+Tab follow the form's tab order over enabled controls.
    bool focusNextPrevChild(bool next) override
    {
        form_->SelectNext(form_->ActiveControl(), next);
        return true;
    }

    bool event(QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::WindowDeactivate:
            focusAtDeactivation_ = focusWidget();
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
            // The frame's size is known only once the window manager has framed the window: then
            // the client area is fitted so that the outer size is the designed one.
            if (windowHandle() && windowState() == Qt::WindowNoState) {
                const QMargins margins = windowHandle()->frameMargins();
                if (margins != framedWith_) {
                    framedWith_ = margins;
                    form_->ApplyOuterBounds();
                }
            }
            break;
        default:
            break;
        }
        return QScrollArea::event(event);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == client_) {
            if (event->type() == QEvent::Resize)
                form_->Realign();
            // Activation that finds no control with the focus gives it to the first one in tab order.
            if (event->type() == QEvent::FocusIn
                && static_cast<QFocusEvent*>(event)->reason() == Qt::ActiveWindowFocusReason)
                form_->FocusFirst();
        }
        return QScrollArea::eventFilter(watched, event);
    }

    void closeEvent(QCloseEvent* event) override
    {
        event->accept();
        if (form_->OnClosed)
            form_->OnClosed();
    }

private:
    TForm* form_;
    QWidget* client_;
    QWidget* focusAtDeactivation_ = nullptr;
    QMargins framedWith_;
};

TForm::TForm(TComponent* AOwner) : TComponent(AOwner), window_(new FormWindow(this))
{
    Accessibility::RegisterForm(this, window_, window_->Client());
    SetColor(color_);
    window_->setFont(ToQFont(font_));
}

TForm::~TForm()
{
    // The controls go first, while the window that holds their widgets still exists.
    DestroyComponents();
    delete window_;
}

void TForm::Renamed()
{
    window_->setObjectName(ToQString(Name()));
}

void TForm::SetCaption(const std::string& Value)
{
    caption_ = Value;
    window_->setWindowTitle(ToQString(Value));
}

void TForm::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    left_ = ALeft;
    top_ = ATop;
    width_ = AWidth;
    height_ = AHeight;
    ApplyOuterBounds();
}

void TForm::ApplyOuterBounds()
{
    const QMargins frame = window_->windowHandle() ? window_->windowHandle()->frameMargins() : QMargins();
    window_->move(left_, top_);  // a top-level window's position is that of its frame
    window_->resize(std::max(0, width_ - frame.left() - frame.right()),
                    std::max(0, height_ - frame.top() - frame.bottom()));
}

void TForm::SetColor(TColor Value)
{
    color_ = Value;
    QPalette palette = window_->Client()->palette();
    palette.setColor(QPalette::Window, ToQColor(Value));
    window_->Client()->setPalette(palette);
    for (TControl* control : controls_)
        control->InheritFromParent(font_, color_);
}

void TForm::SetFont(const TFont& Value)
{
    font_ = Value;
    window_->setFont(ToQFont(Value));
    for (TControl* control : controls_)
        control->InheritFromParent(font_, color_);
}

bool TForm::Visible() const
{
    return window_->isVisible();
}

void TForm::Show()
{
    window_->show();
}

void TForm::Hide()
{
    window_->hide();
}

void TForm::Close()
{
    window_->close();
}

QWidget* TForm::ClientWidget() const
{
    return window_->Client();
}

void TForm::InsertControl(TControl* control)
{
    controls_.push_back(control);
    UpdateTabOrder();
    ControlBoundsChanged(control);
}

void TForm::RemoveControl(TControl* control)
{
    controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
}

void TForm::ControlBoundsChanged(TControl*)
{
    Realign();
}

std::vector<TControl*> TForm::TabList() const
{
    std::vector<TControl*> list;
    for (TControl* control : controls_)
        if (control->CanFocus() && control->TabStop())
            list.push_back(control);
    std::stable_sort(list.begin(), list.end(),
                     [](const TControl* a, const TControl* b) { return a->TabOrder() < b->TabOrder(); });
    return list;
}

void TForm::UpdateTabOrder()
{
    // Qt's own focus chain follows the tab order too, for the first focus when the window opens.
    const auto list = TabList();
    for (size_t i = 1; i < list.size(); ++i)
        QWidget::setTabOrder(list[i - 1]->Widget(), list[i]->Widget());
}

TControl* TForm::ActiveControl() const
{
    const QWidget* focused = window_->focusWidget();
    for (TControl* control : controls_)
        if (control->Widget() == focused)
            return control;
    return nullptr;
}

void TForm::SelectNext(TControl* from, bool forward)
{
    const auto list = TabList();
    const int n = static_cast<int>(list.size());
    if (n == 0)
        return;
    const auto at = std::find(list.begin(), list.end(), from);
    // From the window itself, forward starts before the first control and backward after the last.
    int i = at == list.end() ? (forward ? -1 : n) : static_cast<int>(at - list.begin());
    for (int step = 0; step < n; ++step) {
        i = ((forward ? i + 1 : i - 1) % n + n) % n;
        TControl* candidate = list[i];
        if (candidate == from)
            return;
        if (candidate->Enabled() && candidate->Visible()) {
            candidate->Widget()->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            window_->ensureWidgetVisible(candidate->Widget());
            return;
        }
    }
}

void TForm::FocusFirst()
{
    for (TControl* control : TabList())
        if (control->Enabled() && control->Visible()) {
            control->Widget()->setFocus(Qt::ActiveWindowFocusReason);
            return;
        }
}

bool TForm::HadFocusBeforeDeactivation(const TControl* control) const
{
    return control && window_->FocusAtDeactivation() == control->Widget();
}

void TForm::FocusWindowItself()
{
    window_->Client()->setFocus(Qt::OtherFocusReason);
}

void TForm::Realign()
{
    if (realigning_ || loading_)
        return;
    realigning_ = true;
    // The client area is at least as large as the controls need; the scroll area shows bars
    // when the window is smaller. Aligned controls span the client area and do not count.
    int right = 0, bottom = 0;
    for (TControl* control : controls_)
        if (control->Visible() && control->Align() == TAlign::alNone) {
            right = std::max(right, control->Left() + control->Width());
            bottom = std::max(bottom, control->Top() + control->Height());
        }
    QWidget* client = window_->Client();
    client->setMinimumSize(right, bottom);
    for (TControl* control : controls_)
        if (control->Align() == TAlign::alTop)
            control->SetBounds(0, 0, client->width(), control->Height());
    realigning_ = false;
}

void TForm::ScaleToScreen()
{
    // The layout was made where "0" in the form's font was TextHeight pixels high; where it measures
    // otherwise, every control and every font of a control's own grows or shrinks in proportion.
    if (pixelsPerInch_ == 0 || textHeight_ == 0)
        return;
    const int measured = ::TextHeight(QFontMetrics(ToQFont(font_)));
    if (measured == textHeight_)
        return;
    for (TControl* control : controls_)
        control->ChangeScale(measured, textHeight_);
}
