#include "Controls.h"

#include <QApplication>
#include <QPalette>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Accessibility.h"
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

TColor TPropertyValue::Color() const
{
    return Enumerated<TColor>({{"clBtnFace", TColor::clBtnFace},
                               {"clWindowText", TColor::clWindowText},
                               {"clWindow", TColor::clWindow},
                               {"clAppWorkSpace", TColor::clAppWorkSpace},
                               {"cl3DLight", TColor::cl3DLight}});
}

// --- TControl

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

QWidget* TControl::StartingParent(TWinControl* AParent)
{
    return AParent ? static_cast<TControl*>(AParent)->clientWidget_ : nullptr;
}

void TControl::SetParent(TWinControl* AParent)
{
    if (parent_ == AParent)
        return;
    if (parent_)
        parent_->RemoveControl(this);
    parent_ = AParent;
    QWidget* client = StartingParent(parent_);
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
        parent_->Realign();
}

bool TControl::Enabled() const
{
    return !widget_->testAttribute(Qt::WA_ForceDisabled);
}

void TControl::SetEnabled(bool Value)
{
    if (Value == Enabled())
        return;
    Accessibility::EnabledWillChange(widget_, !Value);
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
        parent_->Realign();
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
    Accessibility::SetCaption(widget_, Value);
    UpdateAccessibleName();
}

void TControl::SetAccessibleDescription(const std::string& Value)
{
    if (Value == accessibleDescription_)
        return;
    accessibleDescription_ = Value;
    widget_->setAccessibleDescription(ToQString(Value));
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
    TComponent::Loaded();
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

bool TControl::ReadAppearance(const std::string& Name, const TPropertyValue& Value)
{
    if (Name == "Left")
        SetLeft(Value.Integer());
    else if (Name == "Top")
        SetTop(Value.Integer());
    else if (Name == "Width")
        SetWidth(Value.Integer());
    else if (Name == "Height")
        SetHeight(Value.Integer());
    else if (Name == "Color")
        SetColor(Value.Color());
    else if (Name.starts_with("Font.")) {
        TFont font = font_;
        if (Name == "Font.Name")
            font.Name = Value.Text();
        else if (Name == "Font.Height")
            font.SetHeight(Value.Integer(), FontPixelsPerInch());
        else if (Name == "Font.Color")
            font.Color = Value.Color();
        else if (Name == "Font.Charset") {
            if (Value.Text() != "DEFAULT_CHARSET")
                Value.Fail("supports only DEFAULT_CHARSET");
        } else if (Name == "Font.Style") {
            font.Bold = false;
            for (const std::string& style : Value.Texts()) {
                if (style != "fsBold")
                    Value.Fail("has no style " + style);
                font.Bold = true;
            }
        } else
            return false;
        SetFont(font);
    } else
        return false;
    return true;
}

bool TControl::ReadProperty(const std::string& Name, const TPropertyValue& Value)
{
    if (ReadAppearance(Name, Value))
        return true;
    if (Name == "Enabled")
        SetEnabled(Value.Boolean());
    else if (Name == "Visible")
        SetVisible(Value.Boolean());
    else if (Name == "ParentFont")
        SetParentFont(Value.Boolean());
    else if (Name == "ParentColor")
        SetParentColor(Value.Boolean());
    else if (Name == "Align")
        SetAlign(Value.Enumerated<TAlign>({{"alNone", TAlign::alNone}, {"alTop", TAlign::alTop}}));
    else if (Name == "TabOrder" && CanFocus())
        SetTabOrder(Value.Integer());
    else if (Name == "TabStop" && CanFocus())
        SetTabStop(Value.Boolean());
    else if (Name == "AccessibleName")
        SetAccessibleName(Value.Text());
    else if (Name == "AccessibleDescription")
        SetAccessibleDescription(Value.Text());
    else
        return false;
    return true;
}

// --- TWinControl

TWinControl::TWinControl(TComponent* AOwner, QWidget* widget, QWidget* client, TColor defaultColor,
                         bool defaultParentColor)
    : TControl(AOwner, widget, defaultColor, defaultParentColor)
{
    SetClientWidget(client ? client : widget);
}

TWinControl::~TWinControl()
{
    // Controls that outlive their container leave it first: their widgets are theirs to delete.
    while (!controls_.empty())
        controls_.back()->SetParent(nullptr);
}

void TWinControl::InsertControl(TControl* control)
{
    controls_.push_back(control);
    UpdateTabOrder();
    Realign();
}

void TWinControl::RemoveControl(TControl* control)
{
    controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
}

void TWinControl::FontChanged()
{
    for (TControl* control : controls_)
        control->InheritFromParent(Font(), Color());
}

void TWinControl::ColorChanged()
{
    PaletteEdit(StartingParent(this)).Set(QPalette::All, QPalette::Window, ToQColor(Color()));
    StartingParent(this)->setAutoFillBackground(true);
    for (TControl* control : controls_)
        control->InheritFromParent(Font(), Color());
}

std::vector<TControl*> TWinControl::TabList() const
{
    std::vector<TControl*> list;
    for (TControl* control : controls_)
        if (control->CanFocus() && control->TabStop())
            list.push_back(control);
    std::stable_sort(list.begin(), list.end(),
                     [](const TControl* a, const TControl* b) { return a->TabOrder() < b->TabOrder(); });
    return list;
}

void TWinControl::UpdateTabOrder()
{
    // Qt's own focus chain follows the tab order too, for the first focus when the window opens.
    const auto list = TabList();
    for (size_t i = 1; i < list.size(); ++i)
        QWidget::setTabOrder(WidgetOf(*list[i - 1]), WidgetOf(*list[i]));
}

TControl* TWinControl::ActiveControl() const
{
    // The window's focus widget, which it keeps while another window is active.
    const QWidget* focused = Widget()->window()->focusWidget();
    for (TControl* control : controls_)
        if (WidgetOf(*control) == focused)
            return control;
    return nullptr;
}

void TWinControl::SelectNext(TControl* from, bool forward)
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
            WidgetOf(*candidate)->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            EnsureVisible(candidate);
            return;
        }
    }
}

void TWinControl::FocusFirst()
{
    for (TControl* control : TabList())
        if (control->Enabled() && control->Visible()) {
            WidgetOf(*control)->setFocus(Qt::ActiveWindowFocusReason);
            return;
        }
}

void TWinControl::FocusWindowItself()
{
    TWinControl* top = this;
    while (top->Parent())
        top = top->Parent();
    StartingParent(top)->setFocus(Qt::OtherFocusReason);
}

bool TWinControl::HadFocusBeforeDeactivation(const TControl* control) const
{
    return Parent() && Parent()->HadFocusBeforeDeactivation(control);
}

void TWinControl::Realign()
{
    if (realigning_ || Loading())
        return;
    realigning_ = true;
    // The client area is at least as large as the controls need; a scrolling container shows bars
    // when it is smaller. Aligned controls span the client area and do not count.
    int right = 0, bottom = 0;
    for (TControl* control : controls_)
        if (control->Visible() && control->Align() == TAlign::alNone) {
            right = std::max(right, control->Left() + control->Width());
            bottom = std::max(bottom, control->Top() + control->Height());
        }
    QWidget* client = StartingParent(this);
    client->setMinimumSize(right, bottom);
    for (TControl* control : controls_)
        if (control->Align() == TAlign::alTop)
            control->SetBounds(0, 0, client->width(), control->Height());
    realigning_ = false;
}
