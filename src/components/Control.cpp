#include "Control.h"

#include <algorithm>

int ScreenPixelsPerInch()
{
    return Platform::Current().ScreenPixelsPerInch();
}

// --- TControl

TControl::TControl(TComponent* AOwner, TWinControl* AParent, NativeMaker create, TColor defaultColor,
                   bool defaultParentColor)
    : TComponent(AOwner), color_(defaultColor), parentColor_(defaultParentColor)
{
    // Created where it is placed: moving it there later would cost a second set-up.
    if (create)
        native_ = (Platform::Current().*create)(AParent ? AParent->ClientNative() : nullptr, *this);
    RefreshFont();
}

TControl::~TControl()
{
    if (parent_)
        parent_->RemoveControl(this);
}

void TControl::SetParent(TWinControl* AParent)
{
    if (parent_ == AParent)
        return;
    if (parent_)
        parent_->RemoveControl(this);
    parent_ = AParent;
    if (native_)
        native_->SetParent(parent_ ? parent_->ClientNative() : nullptr);
    if (parent_) {
        parent_->InsertControl(this);
        if (!Loading() && native_)
            native_->SetVisible(visible_);
        if (parentFont_ || parentColor_)
            InheritFromParent(parent_->Font(), parent_->Color());
    }
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    // Scaled and measured bounds may lie beyond what can be placed: they stay at its edge.
    ALeft = BoundedPosition(ALeft);
    ATop = BoundedPosition(ATop);
    AWidth = BoundedSize(AWidth);
    AHeight = BoundedSize(AHeight);
    if (ALeft == left_ && ATop == top_ && AWidth == width_ && AHeight == height_)
        return;
    left_ = ALeft;
    top_ = ATop;
    width_ = AWidth;
    height_ = AHeight;
    ApplyBounds();
}

void TControl::UpdateBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    left_ = ALeft;
    top_ = ATop;
    width_ = AWidth;
    height_ = AHeight;
}

void TControl::ApplyBounds()
{
    if (native_)
        native_->SetBounds(left_, top_, width_, height_);
    if (parent_)
        parent_->Realign();
}

void TControl::SetEnabled(bool Value)
{
    if (Value == enabled_)
        return;
    if (Accessibility::Collecting())
        Accessibility::EnabledChanged(this, SpokenName(), tabOrder_, enabled_, Value);
    // A control that loses its enabled state with the focus hands it to the window, not to a sibling.
    if (!Value && Focused() && parent_)
        parent_->FocusWindowItself();
    enabled_ = Value;
    if (native_)
        native_->SetEnabled(Value);
}

void TControl::SetVisible(bool Value)
{
    if (Value == visible_)
        return;
    visible_ = Value;
    if (parent_ && !Loading() && native_)
        native_->SetVisible(Value);
    // Only visible controls count towards the content's size.
    if (parent_)
        parent_->Realign();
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
    // Edges are within a position plus a size, and so is their scaled distance in 64 bits.
    const long long left = MulDiv(left_, M, D);
    const long long top = MulDiv(top_, M, D);
    const long long right = MulDiv(left_ + width_, M, D);
    const long long bottom = MulDiv(top_ + height_, M, D);
    if (!parentFont_) {
        font_.Size = BoundedFontSize(MulDiv(font_.Size, M, D));
        RefreshFont();
    }
    SetBounds(BoundedPosition(left), BoundedPosition(top), BoundedSize(right - left), BoundedSize(bottom - top));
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
}

void TControl::SetTabStop(bool Value)
{
    tabStop_ = Value;
}

bool TControl::Focused() const
{
    return native_ && native_->IsFocusControl();
}

void TControl::SetFocus(TFocusReason reason)
{
    if (!native_)
        return;
    // The native control reports the focus while it is asked for it, where the window is active.
    const std::optional<TFocusReason> outer = focusRequest_;
    focusRequest_ = reason;
    native_->SetFocus();
    focusRequest_ = outer;
}

void TControl::Pressed()
{
    // A press brings the focus to a control that takes it; a label, a disabled or hidden control
    // leaves it where it is.
    if (CanFocus() && Enabled() && Visible() && !Focused())
        SetFocus(TFocusReason::Mouse);
}

void TControl::FocusEntered(bool byPointer)
{
    DoEnter(focusRequest_ ? *focusRequest_ : byPointer ? TFocusReason::Mouse : TFocusReason::Other);
}

bool TControl::KeyPressed(const Platform::KeyStroke& stroke)
{
    return parent_ && parent_->DialogKey(this, stroke);
}

void TControl::SetAccessibleName(const std::string& Value)
{
    accessibleName_ = Value;
    UpdateAccessibleName();
}

void TControl::UpdateAccessibleName()
{
    if (native_)
        native_->SetAccessibleName(accessibleName_);
}

void TControl::SetAccessibleDescription(const std::string& Value)
{
    if (Value == accessibleDescription_)
        return;
    accessibleDescription_ = Value;
    if (native_)
        native_->SetAccessibleDescription(Value);
}

void TControl::SetAccessibleHidden(bool Value)
{
    if (native_)
        native_->SetAccessibleHidden(Value);
}

void TControl::Renamed()
{
    if (native_)
        native_->SetName(Name());
}

// While the layout is applied, a control only takes note of its font and colour: the native control
// gets them once, when the layout is complete.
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
    // The native control takes its final font once; what the font sizes follows in the form's
    // self-sizing step.
    if (fontPending_ && native_)
        native_->SetFont(font_);
    if (colorPending_)
        ColorChanged();
    fontPending_ = colorPending_ = false;
    if (parent_ && native_)
        native_->SetVisible(visible_);
}

void TControl::ApplyFont()
{
    if (native_)
        native_->SetFont(font_);
    FontChanged();
}

void TControl::ColorChanged()
{
    if (native_)
        native_->SetColor(color_);
}

bool TControl::ReadAppearance(const std::string& Name, const TPropertyValue& Value)
{
    if (Name == "Left")
        SetLeft(Value.Integer(MinPosition, MaxPosition));
    else if (Name == "Top")
        SetTop(Value.Integer(MinPosition, MaxPosition));
    else if (Name == "Width")
        SetWidth(Value.Integer(0, MaxSize));
    else if (Name == "Height")
        SetHeight(Value.Integer(0, MaxSize));
    else if (Name == "Color")
        SetColor(Value.Color());
    else if (Name.starts_with("Font.")) {
        TFont font = font_;
        if (Name == "Font.Name")
            font.Name = Value.Text();
        else if (Name == "Font.Height")
            font.SetHeight(Value.Integer(-MaxFontHeight, MaxFontHeight), FontPixelsPerInch());
        else if (Name == "Font.Color")
            font.Color = Value.Color();
        else if (Name == "Font.Charset") {
            if (Value.Text() != "DEFAULT_CHARSET")
                Value.Fail("supports only DEFAULT_CHARSET");
        } else if (Name == "Font.Style") {
            font.Bold = false;
            for (const std::string& style : Value.Texts()) {
                if (style != "fsBold")
                    Value.Fail("has no style " + LayoutText(style));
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
        SetTabOrder(Value.Integer(-1, MaxTabOrder));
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

TWinControl::~TWinControl()
{
    // Controls that outlive their container leave it first.
    while (!controls_.empty())
        controls_.back()->SetParent(nullptr);
}

void TWinControl::InsertControl(TControl* control)
{
    controls_.push_back(control);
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

TControl* TWinControl::ActiveControl() const
{
    for (TControl* control : controls_)
        if (control->Focused())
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
            candidate->SetFocus(forward ? TFocusReason::Tab : TFocusReason::Backtab);
            EnsureVisible(candidate);
            return;
        }
    }
}

void TWinControl::FocusFirst()
{
    for (TControl* control : TabList())
        if (control->Enabled() && control->Visible()) {
            control->SetFocus(TFocusReason::Activation);
            return;
        }
}

void TWinControl::FocusWindowItself()
{
    if (Parent())
        Parent()->FocusWindowItself();
}

bool TWinControl::HadFocusBeforeDeactivation(const TControl* control) const
{
    return Parent() && Parent()->HadFocusBeforeDeactivation(control);
}

void TWinControl::Announce(const std::string& message)
{
    if (Parent())
        Parent()->Announce(message);
}

Accessibility::Phrases TWinControl::SpokenPhrases() const
{
    return Parent() ? Parent()->SpokenPhrases() : Accessibility::Phrases{};
}

bool TWinControl::DialogKey(TControl* focused, const Platform::KeyStroke& stroke)
{
    using Platform::Key;
    // With Alt or the system's key held, a key is the system's: its menus, its window switching.
    if (stroke.Alt || stroke.Meta)
        return false;
    switch (stroke.Code) {
    case Key::Tab:
        // Ctrl+Tab (with Shift or without) moves nothing, and no platform moves it instead.
        if (!stroke.Ctrl)
            SelectNext(focused, !stroke.Shift);
        return true;
    case Key::Escape:
        // There is nothing to cancel: Escape clicks no button, whatever is held with it.
        return true;
    default:
        // Shift and Ctrl leave every other key as it is alone.
        return focused && focused->DialogChar(stroke.Code);
    }
}

void TWinControl::Realign()
{
    if (realigning_ || Loading())
        return;
    realigning_ = true;
    // The content is at least as large as the controls need; a scrolling container shows bars when
    // its client area is smaller. Aligned controls span the content and do not count.
    int right = 0, bottom = 0;
    for (TControl* control : controls_)
        if (control->Visible() && control->Align() == TAlign::alNone) {
            right = std::max(right, control->Left() + control->Width());
            bottom = std::max(bottom, control->Top() + control->Height());
        }
    SetContentSize(right, bottom);
    const int width = ContentWidth();
    for (TControl* control : controls_)
        if (control->Align() == TAlign::alTop)
            control->SetBounds(0, 0, width, control->Height());
    realigning_ = false;
}
