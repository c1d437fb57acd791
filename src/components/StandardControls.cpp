#include "StandardControls.h"

#include <algorithm>
#include <limits>

#include "Accessibility.h"

namespace {
// The classic edit box, on every platform: a sunken edge two pixels deep, and inside it two pixels
// of room above and below the line of text and none beside it, so that the narrowest box a layout
// holds still shows its amount whole. The platforms draw that edge and leave out margins of their
// own (Platform::NativeApplication::CreateEdit); the height is decided here.
constexpr int EditEdge = 2;
constexpr int EditRoomAboveAndBelow = 2;
}  // namespace

// --- TLabel

TLabel::TLabel(TComponent* AOwner, TWinControl* AParent)
    : TControl(AOwner, AParent, &Platform::NativeApplication::CreateLabel, TColor::clBtnFace, true)
{
    RefreshColor();
    SetParent(AParent);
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
    else if (Name == "AccessibleSpokenAs") {
        // Pairs of a caption and the word a screen reader says for it.
        const std::vector<std::string> texts = Value.Texts();
        if (texts.size() % 2 != 0)
            Value.Fail("needs pairs of a caption and its spoken word");
        spokenAs_.clear();
        for (size_t i = 0; i < texts.size(); i += 2)
            spokenAs_.emplace_back(texts[i], texts[i + 1]);
        UpdateAccessibleName();
    } else
        return TControl::ReadProperty(Name, Value);
    return true;
}

const std::string& TLabel::Spoken(const std::string& caption) const
{
    for (const auto& [shown, spoken] : spokenAs_)
        if (caption == shown)
            return spoken;
    return caption;
}

void TLabel::SetCaption(const std::string& Value)
{
    if (Value == caption_)
        return;
    if (Accessibility::Collecting())
        Accessibility::TextChanged(this, AccessibleName(), Spoken(caption_), Spoken(Value));
    caption_ = Value;
    Native()->SetText(caption_);
    AdjustBounds();
    if (!AccessibleName().empty())
        UpdateAccessibleName();
}

std::string TLabel::SpokenName() const
{
    return AccessibleName().empty() ? Spoken(caption_) : AccessibleName() + " " + Spoken(caption_);
}

void TLabel::UpdateAccessibleName()
{
    Native()->SetAccessibleName(AccessibleName().empty() ? std::string() : SpokenName());
}

void TLabel::SetAlignment(TAlignment Value)
{
    if (Value == alignment_)
        return;
    alignment_ = Value;
    Native()->SetAlignment(Value);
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
    const Platform::Extent extent = Platform::Current().MeasureText(Font(), caption_);
    const int width = BoundedSize(extent.Width), height = BoundedSize(extent.Height);
    if (alignment_ == TAlignment::taRightJustify)
        SetBounds(BoundedPosition(static_cast<long long>(Left()) + Width() - width), Top(), width, height);
    else
        SetBounds(Left(), Top(), width, height);
}

// --- TEdit

TEdit::TEdit(TComponent* AOwner, TWinControl* AParent)
    : TControl(AOwner, AParent, &Platform::NativeApplication::CreateEdit, TColor::clWindow, false)
{
    SetTabStop(true);
    RefreshColor();
    AdjustHeight();
    SetParent(AParent);
}

bool TEdit::ReadProperty(const std::string& Name, const TPropertyValue& Value)
{
    if (Name == "Text")
        SetText(Value.Text());
    else if (Name == "AutoSize")
        SetAutoSize(Value.Boolean());
    else if (Name == "MaxLength")
        SetMaxLength(Value.Integer(0, std::numeric_limits<int>::max()));
    else
        return TControl::ReadProperty(Name, Value);
    return true;
}

std::string TEdit::Text() const
{
    return Loading() ? loadingText_ : Native()->Text();
}

void TEdit::SetText(const std::string& Value)
{
    if (Loading()) {
        loadingText_ = Value;
        return;
    }
    const std::string before = Text();
    if (Value == before)
        return;
    if (Accessibility::Collecting())
        Accessibility::TextChanged(this, AccessibleName(), before, Value);
    Native()->SetText(Value);
    AdjustSize();
}

void TEdit::SetAutoSize(bool Value)
{
    autoSize_ = Value;
    AdjustHeight();
}

void TEdit::SetMaxLength(int Value)
{
    if (Value == maxLength_)
        return;
    maxLength_ = Value;
    Native()->SetMaxLength(Value);
}

void TEdit::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    // While the layout is applied the font is not final yet: the height follows once it is.
    if (autoSize_ && !Loading()) {
        const long long line = Platform::Current().MeasureText(Font(), {}).Height;
        AHeight = std::max(leastHeight_, BoundedSize(line + 2 * (EditEdge + EditRoomAboveAndBelow)));
    }
    TControl::SetBounds(ALeft, ATop, AWidth, AHeight);
}

void TEdit::SetLeastHeight(int Value)
{
    leastHeight_ = Value;
    AdjustHeight();
}

void TEdit::AdjustSize()
{
    // The text shows whole: a box that scaling left narrower than its text, in a font that did not
    // shrink with it, grows to the right by what its text needs; it never shrinks for a shorter one.
    if (Loading())
        return;
    const int needed = Native()->WidthToShow(Text());
    if (needed > Width())
        SetBounds(Left(), Top(), BoundedSize(needed), Height());
}

void TEdit::Arranged()
{
    // A platform whose box grows with its text (a user's wider letter spacing on the web) grows it
    // into the free room on its right only: up to the nearest control beside it, else to the
    // container's edge, and never over another control.
    int room = Parent()->Width() - Left();
    for (int i = 0; i < Parent()->ControlCount(); ++i) {
        const TControl* other = Parent()->Controls(i);
        const bool beside = other != this && other->Top() < Top() + Height() && Top() < other->Top() + other->Height()
                            && other->Left() >= Left() + Width();
        if (beside)
            room = std::min(room, other->Left() - Left());
    }
    Native()->SetRoomToGrow(std::max(room, Width()));
}

void TEdit::Loaded()
{
    TControl::Loaded();
    if (!loadingText_.empty())
        Native()->SetText(std::exchange(loadingText_, {}));
    AdjustHeight();
}

void TEdit::AdjustHeight()
{
    if (autoSize_)
        SetBounds(Left(), Top(), Width(), Height());
}

void TEdit::DoEnter(TFocusReason reason)
{
    const bool returning = reason == TFocusReason::Activation && Parent() && Parent()->HadFocusBeforeDeactivation(this);
    if (reason == TFocusReason::Tab || reason == TFocusReason::Backtab || (reason == TFocusReason::Activation && !returning))
        Native()->SelectAll();
}

// --- TButton

TButton::TButton(TComponent* AOwner, TWinControl* AParent)
    : TControl(AOwner, AParent, &Platform::NativeApplication::CreateButton, TColor::clBtnFace, false)
{
    SetTabStop(true);
    RefreshColor();
    SetParent(AParent);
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

void TButton::SetCaption(const std::string& Value)
{
    if (Value == caption_)
        return;
    caption_ = Value;
    Native()->SetText(caption_);
}

std::string TButton::SpokenName() const
{
    return AccessibleName().empty() ? caption_ : AccessibleName();
}

void TButton::Click()
{
    // The window is found before the handler runs: a handler may close it.
    TWinControl* form = Parent();
    Accessibility::BeginClick(Platform::Current().AccessibilityActive());
    DispatchEvent([this] {
        if (OnClick)
            OnClick(this);
    });
    const std::string message = Accessibility::EndClick(form ? form->SpokenPhrases() : Accessibility::Phrases{});
    if (!message.empty() && form)
        form->Announce(message);
}

bool TButton::DialogChar(Platform::Key key)
{
    switch (key) {
    case Platform::Key::Enter:
        // Pressed here, as a click of the mouse presses it: a disabled button answers the key and
        // does nothing.
        if (Enabled())
            Click();
        return true;
    case Platform::Key::Right:
    case Platform::Key::Down:
        if (Parent())
            Parent()->SelectNext(this, true);
        return true;
    case Platform::Key::Left:
    case Platform::Key::Up:
        if (Parent())
            Parent()->SelectNext(this, false);
        return true;
    default:
        // Space is the platform's press of the button, which comes back as a click.
        return false;
    }
}
