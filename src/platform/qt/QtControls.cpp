// The native controls on Qt: QLabel, QLineEdit and QPushButton, with the classic edit's thin margins.
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "QtAccessibility.h"
#include "QtBridge.h"
#include "QtControls.h"

namespace {

Platform::FocusReason ReasonOf(Qt::FocusReason reason)
{
    switch (reason) {
    case Qt::TabFocusReason: return Platform::FocusReason::Tab;
    case Qt::BacktabFocusReason: return Platform::FocusReason::Backtab;
    case Qt::ActiveWindowFocusReason: return Platform::FocusReason::Activation;
    case Qt::MouseFocusReason: return Platform::FocusReason::Mouse;
    default: return Platform::FocusReason::Other;
    }
}

Qt::FocusReason QtReasonOf(Platform::FocusReason reason)
{
    switch (reason) {
    case Platform::FocusReason::Tab: return Qt::TabFocusReason;
    case Platform::FocusReason::Backtab: return Qt::BacktabFocusReason;
    case Platform::FocusReason::Activation: return Qt::ActiveWindowFocusReason;
    case Platform::FocusReason::Mouse: return Qt::MouseFocusReason;
    case Platform::FocusReason::Other: break;
    }
    return Qt::OtherFocusReason;
}

class EditWidget : public QLineEdit {
public:
    EditWidget(Platform::ControlEvents& events, QWidget* parent) : QLineEdit(parent), events_(events) {}

protected:
    void focusInEvent(QFocusEvent* event) override
    {
        QLineEdit::focusInEvent(event);
        events_.FocusEntered(ReasonOf(event->reason()));
    }

private:
    Platform::ControlEvents& events_;
};

class ButtonWidget : public QPushButton {
public:
    ButtonWidget(Platform::ControlEvents& events, QWidget* parent) : QPushButton(parent), events_(events)
    {
        setAutoDefault(false);
        connect(this, &QPushButton::clicked, [this] { events_.Clicked(); });
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        const auto modifiers = event->modifiers();
        bool answered = false;
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (modifiers == Qt::NoModifier || modifiers == Qt::KeypadModifier)
                answered = events_.KeyPressed(Platform::Key::Enter);
            break;
        case Qt::Key_Right: answered = events_.KeyPressed(Platform::Key::Right); break;
        case Qt::Key_Down: answered = events_.KeyPressed(Platform::Key::Down); break;
        case Qt::Key_Left: answered = events_.KeyPressed(Platform::Key::Left); break;
        case Qt::Key_Up: answered = events_.KeyPressed(Platform::Key::Up); break;
        }
        if (!answered)
            QPushButton::keyPressEvent(event);
    }

private:
    Platform::ControlEvents& events_;
};

QWidget* ClientOf(Platform::NativeForm* form)
{
    return form ? WidgetOf(form) : nullptr;
}

}  // namespace

QtControl::QtControl(QWidget* widget) : widget_(widget)
{
    widget_->setFocusPolicy(Qt::NoFocus);
}

QtControl::~QtControl()
{
    delete widget_;
}

void QtControl::SetParent(Platform::NativeForm* form)
{
    QWidget* client = ClientOf(form);
    if (widget_->parentWidget() != client)
        widget_->setParent(client);
}

void QtControl::SetBounds(int left, int top, int width, int height)
{
    widget_->setGeometry(left, top, width, height);
}

void QtControl::SetVisible(bool visible)
{
    widget_->setVisible(visible);
}

void QtControl::SetEnabled(bool enabled)
{
    widget_->setEnabled(enabled);
}

void QtControl::SetFont(const TFont& font)
{
    widget_->setFont(ToQFont(font));
    PaletteEdit palette(widget_);
    const QColor text = ToQColor(font.Color);
    for (auto group : {QPalette::Active, QPalette::Inactive})
        for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            palette.Set(group, role, text);
}

void QtControl::SetFocus(Platform::FocusReason reason)
{
    widget_->setFocus(QtReasonOf(reason));
}

bool QtControl::IsFocusControl() const
{
    return widget_->window()->focusWidget() == widget_;
}

void QtControl::SetName(const std::string& name)
{
    // Tests and accessibility tools find the widget by the control's name.
    widget_->setObjectName(ToQString(name));
}

void QtControl::SetAccessibleName(const std::string& name)
{
    widget_->setAccessibleName(ToQString(name));
}

void QtControl::SetAccessibleDescription(const std::string& description)
{
    widget_->setAccessibleDescription(ToQString(description));
}

void QtControl::SetAccessibleHidden(bool hidden)
{
    QtAccessibility::SetHidden(widget_, hidden);
}

// --- labels

QtLabel::QtLabel(QWidget* parent) : QtControl(new QLabel(parent)), label_(static_cast<QLabel*>(Widget()))
{
    label_->setTextFormat(Qt::PlainText);
    label_->setWordWrap(false);
    label_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
}

void QtLabel::SetColor(TColor color)
{
    // A label fills its whole rectangle with its colour before it draws its caption.
    PaletteEdit(label_).Set(QPalette::All, QPalette::Window, ToQColor(color));
    label_->setAutoFillBackground(true);
}

void QtLabel::SetText(const std::string& text)
{
    label_->setText(ToQString(text));
}

std::string QtLabel::Text() const
{
    return ToStdString(label_->text());
}

void QtLabel::SetAlignment(TAlignment alignment)
{
    const Qt::Alignment horizontal = alignment == TAlignment::taCenter         ? Qt::AlignHCenter
                                     : alignment == TAlignment::taRightJustify ? Qt::AlignRight
                                                                               : Qt::AlignLeft;
    label_->setAlignment(Qt::AlignTop | horizontal);
}

// --- the edit box

QtEdit::QtEdit(Platform::ControlEvents& events, QWidget* parent)
    : QtControl(new EditWidget(events, parent)), edit_(static_cast<QLineEdit*>(Widget()))
{
    // The classic edit leaves no margin inside its edge: "0,00 €" fits a 49-pixel box.
    edit_->setTextMargins(-2, 0, -2, 0);
    edit_->setFocusPolicy(Qt::StrongFocus);
}

void QtEdit::SetColor(TColor color)
{
    PaletteEdit palette(edit_);
    palette.Set(QPalette::All, QPalette::Base, ToQColor(color));
    // The selection is hidden while the window is inactive.
    palette.Set(QPalette::Inactive, QPalette::Highlight, palette.Palette().color(QPalette::Active, QPalette::Base));
    palette.Set(QPalette::Inactive, QPalette::HighlightedText, palette.Palette().color(QPalette::Active, QPalette::Text));
}

void QtEdit::SetText(const std::string& text)
{
    edit_->setText(ToQString(text));
}

std::string QtEdit::Text() const
{
    return ToStdString(edit_->text());
}

void QtEdit::SelectAll()
{
    edit_->selectAll();
}

// --- buttons

QtButton::QtButton(Platform::ControlEvents& events, QWidget* parent)
    : QtControl(new ButtonWidget(events, parent)), button_(static_cast<QPushButton*>(Widget()))
{
    button_->setFocusPolicy(Qt::StrongFocus);
}

void QtButton::Click()
{
    button_->click();
}

void QtButton::SetColor(TColor color)
{
    PaletteEdit(button_).Set(QPalette::All, QPalette::Button, ToQColor(color));
}

void QtButton::SetText(const std::string& text)
{
    button_->setText(ToQString(text));
}

std::string QtButton::Text() const
{
    return ToStdString(button_->text());
}

std::unique_ptr<Platform::NativeControl> CreateQtControl(Platform::ControlKind kind, Platform::NativeForm* parent,
                                                         Platform::ControlEvents& events)
{
    QWidget* client = ClientOf(parent);
    switch (kind) {
    case Platform::ControlKind::Label: return std::make_unique<QtLabel>(client);
    case Platform::ControlKind::Edit: return std::make_unique<QtEdit>(events, client);
    case Platform::ControlKind::Button: return std::make_unique<QtButton>(events, client);
    }
    return nullptr;
}
