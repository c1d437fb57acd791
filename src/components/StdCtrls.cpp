#include "StdCtrls.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "Accessibility.h"
#include "QtBridge.h"

namespace {

class EditWidget : public QLineEdit {
public:
    EditWidget(TEdit* owner, QWidget* parent) : QLineEdit(parent), owner_(owner) {}

protected:
    void focusInEvent(QFocusEvent* event) override
    {
        QLineEdit::focusInEvent(event);
        // The whole text is selected when the focus moves in by the keyboard or by activation; a
        // mouse click places the caret, and focus that returns on reactivation keeps the selection.
        const auto reason = event->reason();
        const bool returning = reason == Qt::ActiveWindowFocusReason && owner_->Parent()
                               && owner_->Parent()->HadFocusBeforeDeactivation(owner_);
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
            || (reason == Qt::ActiveWindowFocusReason && !returning))
            selectAll();
    }

private:
    TEdit* owner_;
};

class ButtonWidget : public QPushButton {
public:
    ButtonWidget(TButton* owner, QWidget* parent) : QPushButton(parent), owner_(owner) {}

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        TWinControl* form = owner_->Parent();
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
                click();
                return;
            }
            break;
        case Qt::Key_Right:
        case Qt::Key_Down:
            if (form)
                form->SelectNext(owner_, true);
            return;
        case Qt::Key_Left:
        case Qt::Key_Up:
            if (form)
                form->SelectNext(owner_, false);
            return;
        }
        QPushButton::keyPressEvent(event);
    }

private:
    TButton* owner_;
};

}  // namespace

// --- TLabel

TLabel::TLabel(TComponent* AOwner, TWinControl* AParent)
    : TControl(AOwner, new QLabel(StartingParent(AParent)), TColor::clBtnFace, true), label_(static_cast<QLabel*>(Widget()))
{
    label_->setTextFormat(Qt::PlainText);
    label_->setWordWrap(false);
    label_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    RefreshColor();
}

bool TLabel::ReadProperty(const std::string& Name, const TPropertyValue& Value)
{
    if (Name == "Caption")
        SetCaption(Value.Text());
    else if (Name == "Alignment")
        SetAlignment(Value.Enumerated<TAlignment>({{"taLeftJustify", TAlignment::taLeftJustify},
                                                   {"taRightJustify", TAlignment::taRightJustify},
                                                   {"taCenter", TAlignment::taCenter}}));
    else if (Name == "AutoSize")
        SetAutoSize(Value.Boolean());
    else
        return TControl::ReadProperty(Name, Value);
    return true;
}

void TLabel::SetCaption(const std::string& Value)
{
    if (Value == caption_)
        return;
    Accessibility::TextWillChange(label_, caption_);
    caption_ = Value;
    label_->setText(ToQString(caption_));
    AdjustBounds();
    if (!AccessibleName().empty())
        UpdateAccessibleName();
}

void TLabel::UpdateAccessibleName()
{
    label_->setAccessibleName(AccessibleName().empty() ? QString() : ToQString(AccessibleName() + " " + caption_));
}

void TLabel::SetAlignment(TAlignment Value)
{
    if (Value == alignment_)
        return;
    alignment_ = Value;
    const Qt::Alignment horizontal = Value == TAlignment::taCenter       ? Qt::AlignHCenter
                                     : Value == TAlignment::taRightJustify ? Qt::AlignRight
                                                                           : Qt::AlignLeft;
    label_->setAlignment(Qt::AlignTop | horizontal);
}

void TLabel::SetAutoSize(bool Value)
{
    autoSize_ = Value;
    AdjustBounds();
}

void TLabel::AdjustBounds()
{
    if (!autoSize_ || Loading())
        return;
    const QFontMetrics metrics(label_->font());
    const int width = metrics.horizontalAdvance(ToQString(caption_));
    const int height = TextHeight(metrics);
    if (alignment_ == TAlignment::taRightJustify)
        SetBounds(Left() + Width() - width, Top(), width, height);
    else
        SetBounds(Left(), Top(), width, height);
}

// --- TEdit

TEdit::TEdit(TComponent* AOwner, TWinControl* AParent)
    : TControl(AOwner, new EditWidget(this, StartingParent(AParent)), TColor::clWindow, false), edit_(static_cast<QLineEdit*>(Widget()))
{
    // The classic edit leaves no margin inside its edge: "0,00 €" fits a 49-pixel box.
    edit_->setTextMargins(-2, 0, -2, 0);
    SetTabStop(true);
    RefreshColor();
    AdjustHeight();
}

bool TEdit::ReadProperty(const std::string& Name, const TPropertyValue& Value)
{
    if (Name == "Text")
        SetText(Value.Text());
    else if (Name == "AutoSize")
        SetAutoSize(Value.Boolean());
    else
        return TControl::ReadProperty(Name, Value);
    return true;
}

std::string TEdit::Text() const
{
    return ToStdString(edit_->text());
}

void TEdit::SetText(const std::string& Value)
{
    const QString text = ToQString(Value);
    if (text == edit_->text())
        return;
    Accessibility::TextWillChange(edit_, Text());
    edit_->setText(text);
}

void TEdit::SetAutoSize(bool Value)
{
    autoSize_ = Value;
    AdjustHeight();
}

void TEdit::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    // While the layout is applied the font is not final yet: the height follows once it is.
    if (autoSize_ && !Loading())
        AHeight = TextHeight(QFontMetrics(edit_->font())) + 8;
    TControl::SetBounds(ALeft, ATop, AWidth, AHeight);
}

void TEdit::Loaded()
{
    TControl::Loaded();
    AdjustHeight();
}

void TEdit::AdjustHeight()
{
    if (autoSize_)
        SetBounds(Left(), Top(), Width(), Height());
}

void TEdit::ColorChanged()
{
    PaletteEdit palette(edit_);
    palette.Set(QPalette::All, QPalette::Base, ToQColor(Color()));
    // The selection is hidden while the window is inactive.
    palette.Set(QPalette::Inactive, QPalette::Highlight, palette.Palette().color(QPalette::Active, QPalette::Base));
    palette.Set(QPalette::Inactive, QPalette::HighlightedText, palette.Palette().color(QPalette::Active, QPalette::Text));
}

// --- TButton

TButton::TButton(TComponent* AOwner, TWinControl* AParent)
    : TControl(AOwner, new ButtonWidget(this, StartingParent(AParent)), TColor::clBtnFace, false), button_(static_cast<QPushButton*>(Widget()))
{
    button_->setAutoDefault(false);
    SetTabStop(true);
    RefreshColor();
    QObject::connect(button_, &QPushButton::clicked, [this] {
        // What the click changes is told to a screen reader once the handler is done.
        Accessibility::Click click(button_);
        DispatchEvent([this] {
            if (OnClick)
                OnClick(this);
        });
    });
}

bool TButton::ReadProperty(const std::string& Name, const TPropertyValue& Value)
{
    if (Name == "Caption")
        SetCaption(Value.Text());
    else if (Name == "OnClick")
        OnClick = Value.Handler();
    else
        return TControl::ReadProperty(Name, Value);
    return true;
}

std::string TButton::Caption() const
{
    return ToStdString(button_->text());
}

void TButton::SetCaption(const std::string& Value)
{
    const QString text = ToQString(Value);
    if (text != button_->text())
        button_->setText(text);
}

void TButton::ColorChanged()
{
    PaletteEdit(button_).Set(QPalette::All, QPalette::Button, ToQColor(Color()));
}
