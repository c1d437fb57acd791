#include "Controls.h"

#include <QApplication>
#include <QPalette>
#include <QScreen>
#include <QWidget>

#include <cmath>
#include <cstdlib>

#include "Forms.h"
#include "QtBridge.h"

int MulDiv(int a, int b, int c)
{
    const long long p = static_cast<long long>(a) * b;
    const long long q = (std::llabs(p) * 2 + std::llabs(c)) / (2 * std::llabs(c));
    return static_cast<int>(((p < 0) != (c < 0)) ? -q : q);
}

void TFont::SetHeight(int Height, int PixelsPerInch)
{
    Size = MulDiv(std::abs(Height), 72, PixelsPerInch);
}

int ScreenPixelsPerInch()
{
    // With Qt's own high-DPI scaling off, this is the resolution QFont turns points into pixels at.
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? qRound(screen->logicalDotsPerInchY()) : 96;
}

QColor ToQColor(TColor color)
{
    // The classic desktop's roles in the style's standard palette.
    const QPalette palette = QApplication::palette();
    switch (color) {
    case TColor::clBtnFace: return palette.color(QPalette::Active, QPalette::Button);
    case TColor::clWindowText: return palette.color(QPalette::Active, QPalette::WindowText);
    case TColor::clWindow: return palette.color(QPalette::Active, QPalette::Base);
    case TColor::clAppWorkSpace: return palette.color(QPalette::Active, QPalette::Dark);
    case TColor::cl3DLight: return palette.color(QPalette::Active, QPalette::Midlight);
    }
    return {};
}

QFont ToQFont(const TFont& font)
{
    QFont f(ToQString(font.Name));
    f.setPointSize(font.Size);
    f.setBold(font.Bold);
    // Full hinting gives the advances the layout was measured with.
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

TControl::TControl(TComponent* AOwner, QWidget* widget, TColor defaultColor, bool defaultParentColor)
    : TComponent(AOwner), widget_(widget), color_(defaultColor), parentColor_(defaultParentColor)
{
    widget_->setFocusPolicy(Qt::NoFocus);
    RefreshFont();
}

TControl::~TControl()
{
    if (parent_)
        parent_->RemoveControl(this);
    delete widget_;
}

void TControl::SetParent(TForm* AParent)
{
    if (parent_ == AParent)
        return;
    if (parent_)
        parent_->RemoveControl(this);
    parent_ = AParent;
    QWidget* client = parent_ ? parent_->ClientWidget() : nullptr;
    if (widget_->parentWidget() != client)
        widget_->setParent(client);
    if (parent_) {
        parent_->InsertControl(this);
        if (!Loading())
            widget_->setVisible(visible_);
        if (parentFont_ || parentColor_)
            InheritFromParent(parent_->Font(), parent_->Color());
    }
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    if (ALeft == left_ && ATop == top_ && AWidth == width_ && AHeight == height_)
        return;
    left_ = ALeft;
    top_ = ATop;
    width_ = AWidth;
    height_ = AHeight;
    ApplyBounds();
}

void TControl::ApplyBounds()
{
    widget_->setGeometry(left_, top_, width_, height_);
    if (parent_)
        parent_->ControlBoundsChanged(this);
}

bool TControl::Enabled() const
{
    return !widget_->testAttribute(Qt::WA_ForceDisabled);
}

void TControl::SetEnabled(bool Value)
{
    if (Value == Enabled())
        return;
    // A control that loses its enabled state with the focus hands it to the window, not to a sibling.
    if (!Value && widget_->hasFocus() && parent_)
        parent_->FocusWindowItself();
    widget_->setEnabled(Value);
}

void TControl::SetVisible(bool Value)
{
    if (Value == visible_)
        return;
    visible_ = Value;
    if (parent_ && !Loading())
        widget_->setVisible(Value);
}

void TControl::SetFont(const TFont& Value)
{
    parentFont_ = false;
    if (Value == font_)
        return;
    font_ = Value;
    RefreshFont();
}

void TControl::SetParentFont(bool Value)
{
    parentFont_ = Value;
    if (Value && parent_)
        InheritFromParent(parent_->Font(), parent_->Color());
}

void TControl::SetColor(TColor Value)
{
    parentColor_ = false;
    if (Value == color_)
        return;
    color_ = Value;
    RefreshColor();
}

void TControl::SetParentColor(bool Value)
{
    parentColor_ = Value;
    if (Value && parent_)
        InheritFromParent(parent_->Font(), parent_->Color());
}

void TControl::InheritFromParent(const TFont& parentFont, TColor parentColor)
{
    if (parentFont_ && parentFont != font_) {
        font_ = parentFont;
        RefreshFont();
    }
    if (parentColor_ && parentColor != color_) {
        color_ = parentColor;
        RefreshColor();
    }
}

void TControl::ChangeScale(int M, int D)
{
    const int left = MulDiv(left_, M, D);
    const int top = MulDiv(top_, M, D);
    const int right = MulDiv(left_ + width_, M, D);
    const int bottom = MulDiv(top_ + height_, M, D);
    if (!parentFont_) {
        font_.Size = MulDiv(font_.Size, M, D);
        RefreshFont();
    }
    SetBounds(left, top, right - left, bottom - top);
}

void TControl::SetAlign(TAlign Value)
{
    align_ = Value;
    if (parent_)
        parent_->ControlBoundsChanged(this);
}

void TControl::SetTabOrder(int Value)
{
    tabOrder_ = Value;
    if (parent_)
        parent_->UpdateTabOrder();
}

void TControl::SetTabStop(bool Value)
{
    tabStop_ = Value;
    widget_->setFocusPolicy(Value && CanFocus() ? Qt::StrongFocus : Qt::NoFocus);
}

bool TControl::Focused() const
{
    return widget_->hasFocus();
}

void TControl::SetAccessibleName(const std::string& Value)
{
    accessibleName_ = Value;
    UpdateAccessibleName();
}

void TControl::UpdateAccessibleName()
{
    widget_->setAccessibleName(ToQString(accessibleName_));
}

void TControl::Renamed()
{
    // Tests and accessibility tools find the widget by the control's name.
    widget_->setObjectName(ToQString(Name()));
}

QWidget* TControl::StartingParent(TComponent* owner)
{
    auto* form = dynamic_cast<TForm*>(owner);
    return form ? form->ClientWidget() : nullptr;
}

bool TControl::Loading() const
{
    const TForm* form = parent_ ? parent_ : dynamic_cast<const TForm*>(Owner());
    return form && form->Loading();
}

// While the layout is applied, a control only takes note of its font and colour: the widget gets
// them once, when the layout is complete.
void TControl::RefreshFont()
{
    if (Loading())
        fontPending_ = true;
    else
        ApplyFont();
}

void TControl::RefreshColor()
{
    if (Loading())
        colorPending_ = true;
    else
        ColorChanged();
}

void TControl::Loaded()
{
    if (fontPending_)
        ApplyFont();
    if (colorPending_)
        ColorChanged();
    fontPending_ = colorPending_ = false;
    if (parent_)
        widget_->setVisible(visible_);
}

void TControl::ApplyFont()
{
    widget_->setFont(ToQFont(font_));
    {
        PaletteEdit palette(widget_);
        const QColor text = ToQColor(font_.Color);
        for (auto group : {QPalette::Active, QPalette::Inactive})
            for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
                palette.Set(group, role, text);
    }
    FontChanged();
}

void TControl::ColorChanged()
{
    // A label fills its whole rectangle with its colour before it draws its caption.
    PaletteEdit(widget_).Set(QPalette::All, QPalette::Window, ToQColor(color_));
    widget_->setAutoFillBackground(true);
}
