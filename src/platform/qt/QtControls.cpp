// The native controls on Qt: QLabel, QLineEdit and QPushButton.
#include <limits>

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "QtAccessibility.h"
#include "QtConversions.h"
#include "QtControls.h"

namespace {

// A widget that reports every key pressed in it, before Qt's own handling (Tab's focus move
// included), every press of the mouse on it, and the focus it takes. Its focus policy leaves out
// Qt's focus by a click, which the press's report stands in for: Qt's widgets take it on a press
// of any button.
template <class Base>
class ReportingWidget : public Base {
public:
    ReportingWidget(Platform::ControlEvents& events, QWidget* parent) : Base(parent), events_(events) {}

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
            events_.Pressed();
        if (event->type() == QEvent::KeyPress && events_.KeyPressed(KeyStrokeOf(*static_cast<QKeyEvent*>(event)))) {
            event->accept();
            return true;
        }
        return Base::event(event);
    }
    void focusInEvent(QFocusEvent* event) override
    {
        Base::focusInEvent(event);
        events_.FocusEntered(event->reason() == Qt::MouseFocusReason);
    }

    Platform::ControlEvents& events_;
};

using EditWidget = ReportingWidget<QLineEdit>;

class ButtonWidget : public ReportingWidget<QPushButton> {
public:
    ButtonWidget(Platform::ControlEvents& events, QWidget* parent) : ReportingWidget(events, parent)
    {
        setAutoDefault(false);
        connect(this, &QPushButton::clicked, [this] { events_.Clicked(); });
    }
};

QWidget* ClientOf(Platform::NativeForm* form)
{
    return form ? WidgetOf(form) : nullptr;
}

}  // namespace

Platform::KeyStroke KeyStrokeOf(const QKeyEvent& event)
{
    using Platform::Key;
    Platform::KeyStroke stroke;
    switch (event.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab: stroke.Code = Key::Tab; break;  // Backtab is Qt's name for Shift+Tab
    case Qt::Key_Return:
    case Qt::Key_Enter: stroke.Code = Key::Enter; break;
    case Qt::Key_Escape: stroke.Code = Key::Escape; break;
    case Qt::Key_Space: stroke.Code = Key::Space; break;
    case Qt::Key_Left: stroke.Code = Key::Left; break;
    case Qt::Key_Right: stroke.Code = Key::Right; break;
    case Qt::Key_Up: stroke.Code = Key::Up; break;
    case Qt::Key_Down: stroke.Code = Key::Down; break;
    default: break;
    }
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    stroke.Shift = modifiers.testFlag(Qt::ShiftModifier);
    stroke.Ctrl = modifiers.testFlag(Qt::ControlModifier);
    stroke.Alt = modifiers.testFlag(Qt::AltModifier);
    stroke.Meta = modifiers.testFlag(Qt::MetaModifier);
    return stroke;
}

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

void QtControl::SetFocus()
{
    // Of no reason of Qt's own: a Tab reason would have the edit box select its text by itself.
    widget_->setFocus(Qt::OtherFocusReason);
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

QtLabel::QtLabel(Platform::NativeForm* parent)
    : QtControl(new QLabel(ClientOf(parent))), label_(static_cast<QLabel*>(Widget()))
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

QtEdit::QtEdit(Platform::ControlEvents& events, Platform::NativeForm* parent)
    : QtControl(new EditWidget(events, ClientOf(parent))), edit_(static_cast<QLineEdit*>(Widget()))
{
    // QLineEdit keeps two pixels of its own inside its frame beside the text: taken away, the text
    // starts right inside the edge (Platform::NativeApplication::CreateEdit).
    edit_->setTextMargins(-2, 0, -2, 0);
    edit_->setFocusPolicy(Qt::TabFocus);
    SetMaxLength(0);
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

void QtEdit::SetMaxLength(int length)
{
    // QLineEdit's own default is 32767 characters; no limit is the largest it takes.
    edit_->setMaxLength(length > 0 ? length : std::numeric_limits<int>::max());
}

// --- buttons

QtButton::QtButton(Platform::ControlEvents& events, Platform::NativeForm* parent)
    : QtControl(new ButtonWidget(events, ClientOf(parent))), button_(static_cast<QPushButton*>(Widget()))
{
    button_->setFocusPolicy(Qt::TabFocus);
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
