#include "Forms.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QScrollArea>
#include <QWindow>

#include <algorithm>
#include <functional>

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
    // Runs when the window manager has framed the window anew.
    std::function<void()> OnFramed;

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
                    if (OnFramed)
                        OnFramed();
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

TForm::TForm(TComponent* AOwner) : TForm(AOwner, new FormWindow(this)) {}

TForm::TForm(TComponent* AOwner, FormWindow* window)
    : TWinControl(AOwner, window, window->Client(), TColor::clBtnFace, false), window_(window)
{
    Accessibility::RegisterForm(window_, window_->Client());
    window_->OnFramed = [this] { ApplyBounds(); };
    RefreshColor();
}

TForm::~TForm()
{
    // The controls go first, while the window that holds their widgets still exists.
    DestroyComponents();
}

void TForm::SetCaption(const std::string& Value)
{
    caption_ = Value;
    window_->setWindowTitle(ToQString(Value));
}

void TForm::ApplyBounds()
{
    const QMargins frame = window_->windowHandle() ? window_->windowHandle()->frameMargins() : QMargins();
    window_->move(Left(), Top());  // a top-level window's position is that of its frame
    window_->resize(std::max(0, Width() - frame.left() - frame.right()),
                    std::max(0, Height() - frame.top() - frame.bottom()));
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

void TForm::EnsureVisible(TControl* control)
{
    window_->ensureWidgetVisible(WidgetOf(*control));
}

bool TForm::HadFocusBeforeDeactivation(const TControl* control) const
{
    return control && window_->FocusAtDeactivation() == WidgetOf(*control);
}

bool TForm::ReadProperty(const std::string& Name, const TPropertyValue& Value)
{
    if (Name == "Caption")
        SetCaption(Value.Text());
    else if (Name == "PixelsPerInch")
        pixelsPerInch_ = Value.Integer();
    else if (Name == "TextHeight")
        textHeight_ = Value.Integer();
    else
        return ReadAppearance(Name, Value);
    return true;
}

void TForm::ScaleToScreen()
{
    // The layout was made where "0" in the form's font was TextHeight pixels high; where it measures
    // otherwise, every control and every font of a control's own grows or shrinks in proportion.
    if (pixelsPerInch_ == 0 || textHeight_ == 0)
        return;
    const int measured = ::TextHeight(QFontMetrics(ToQFont(Font())));
    if (measured == textHeight_)
        return;
    for (int i = 0; i < ControlCount(); ++i)
        Controls(i)->ChangeScale(measured, textHeight_);
}
