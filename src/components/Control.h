// Visible controls: position, size, font, colour, enabled state and place in the tab order, and the
// containers that hold them. Each control owns one native control of its platform, which stays
// hidden behind this API.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Accessibility.h"
#include "Component.h"
#include "ControlValues.h"
#include "Platform.h"
#include "LayoutValue.h"

class TWinControl;

// How the keyboard focus reached a control, as far as the focus rules tell them apart.
enum class TFocusReason { Tab, Backtab, Activation, Mouse, Other };

// The screen's logical resolution: the pixels per inch at which fonts are drawn.
int ScreenPixelsPerInch();

class TControl : public TComponent, protected Platform::ControlEvents {
public:
    ~TControl() override;

    TWinControl* Parent() const { return parent_; }
    void SetParent(TWinControl* AParent);

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetLeft(int Value) { SetBounds(Value, top_, width_, height_); }
    void SetTop(int Value) { SetBounds(left_, Value, width_, height_); }
    void SetWidth(int Value) { SetBounds(left_, top_, Value, height_); }
    void SetHeight(int Value) { SetBounds(left_, top_, width_, Value); }
    virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool Value);
    bool Visible() const { return visible_; }
    void SetVisible(bool Value);

    const TFont& Font() const { return font_; }
    void SetFont(const TFont& Value);  // also clears ParentFont
    bool ParentFont() const { return parentFont_; }
    void SetParentFont(bool Value);
    TColor Color() const { return color_; }
    void SetColor(TColor Value);  // also clears ParentColor
    bool ParentColor() const { return parentColor_; }
    void SetParentColor(bool Value);

    TAlign Align() const { return align_; }
    void SetAlign(TAlign Value);
    int TabOrder() const { return tabOrder_; }
    void SetTabOrder(int Value);
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool Value);
    // Controls that can hold the keyboard focus: the edit box and the buttons.
    virtual bool CanFocus() const { return false; }
    // Whether it is its window's focus control, which it stays while another window is active.
    bool Focused() const;
    // Gives it the focus; `reason` is what it is told when the focus arrives.
    void SetFocus(TFocusReason reason);

    // Takes the container's font and colour where the control has none of its own.
    void InheritFromParent(const TFont& parentFont, TColor parentColor);
    // Multiplies the edges, and the point size of a font of the control's own, by M / D.
    void ChangeScale(int M, int D);
    // Gives the native control what the layout set, once the layout is complete and scaled.
    void Loaded() override;
    // Sizes the control to its content, for the controls that size themselves.
    virtual void AdjustSize() {}
    // Once every control of its container has its final place.
    virtual void Arranged() {}
    // The least height of a control whose height follows its content (0: none), such as a thumb's
    // target; others take the height they are given.
    virtual void SetLeastHeight(int /*Value*/) {}

    // Sets the property of the layout named Name; false when the class has no such property.
    virtual bool ReadProperty(const std::string& Name, const TPropertyValue& Value);

    // The caption a screen reader announces the control's value with ("Sorte:"); empty for none.
    const std::string& AccessibleName() const { return accessibleName_; }
    void SetAccessibleName(const std::string& Value);
    // What a screen reader says of the control beside its name, such as what a button does.
    const std::string& AccessibleDescription() const { return accessibleDescription_; }
    void SetAccessibleDescription(const std::string& Value);
    // Left out of a screen reader's tree, because another control speaks its text.
    void SetAccessibleHidden(bool Value);
    // The caption a label shows, for linking value labels with their caption labels; null for
    // other controls.
    virtual const std::string* LabelCaption() const { return nullptr; }
    // What a screen reader calls the control.
    virtual std::string SpokenName() const { return accessibleName_.empty() ? Name() : accessibleName_; }

    // The native control; null for a form, which has a window instead.
    Platform::NativeControl* Native() const { return native_.get(); }

protected:
    // One of the platform's Create functions, which makes the native control it owns.
    using NativeMaker = std::unique_ptr<Platform::NativeControl> (Platform::NativeApplication::*)(
        Platform::NativeForm* parent, Platform::ControlEvents& events);
    // `create` makes the native control it owns, on AParent's client area; a form passes none.
    TControl(TComponent* AOwner, TWinControl* AParent, NativeMaker create, TColor defaultColor,
             bool defaultParentColor);
    // The properties that every control has, the form included: bounds, font and colour.
    bool ReadAppearance(const std::string& Name, const TPropertyValue& Value);
    // The resolution at which the layout's font height in pixels becomes points. A control's own
    // font keeps its pixel height on the screen, before scaling.
    virtual int FontPixelsPerInch() const { return ScreenPixelsPerInch(); }
    // The native control has the new font, or colour.
    virtual void FontChanged() {}
    virtual void ColorChanged();
    virtual void ApplyBounds();
    // Takes bounds that the native control already has, as its platform reports them: stores them
    // and applies nothing.
    void UpdateBounds(int ALeft, int ATop, int AWidth, int AHeight);
    // What a screen reader calls the native control.
    virtual void UpdateAccessibleName();
    // The focus arrived, for `reason`.
    virtual void DoEnter(TFocusReason) {}
    // What a key does in the focused control beyond the window's keyboard rules (TWinControl::
    // DialogKey), whatever Shift or Ctrl is held; true when the control answered it.
    virtual bool DialogChar(Platform::Key) { return false; }
    void RefreshFont();
    void RefreshColor();
    void Renamed() override;

    // The native control's reports.
    void Pressed() override;
    void FocusEntered(bool byPointer) override;
    bool KeyPressed(const Platform::KeyStroke& stroke) override;

private:
    friend class TWinControl;
    void ApplyFont();

    std::unique_ptr<Platform::NativeControl> native_;
    TWinControl* parent_ = nullptr;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    bool enabled_ = true;
    bool visible_ = true;
    TFont font_;
    bool parentFont_ = true;
    TColor color_;
    bool parentColor_;
    TAlign align_ = TAlign::alNone;
    int tabOrder_ = -1;
    bool tabStop_ = false;
    std::string accessibleName_;
    std::string accessibleDescription_;
    bool fontPending_ = false;
    bool colorPending_ = false;
    // The reason of the focus this control asked its native control for, while it asks.
    std::optional<TFocusReason> focusRequest_;
};

// A control that holds other controls: their list, their tab order and the keyboard focus among
// them, and the alignment of the aligned ones.
class TWinControl : public TControl {
public:
    ~TWinControl() override;

    int ControlCount() const { return static_cast<int>(controls_.size()); }
    TControl* Controls(int Index) const { return controls_.at(Index); }
    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);

    // The control that holds the keyboard focus; none while the container itself holds it.
    TControl* ActiveControl() const;
    // Moves the focus from `from` to the next (or previous) enabled control in tab order, wrapping.
    void SelectNext(TControl* from, bool forward);
    // Gives the focus to the first enabled control in tab order.
    void FocusFirst();
    // Takes the focus away from every control: the window itself holds it.
    virtual void FocusWindowItself();
    // Whether `control` held the focus when the window was last deactivated.
    virtual bool HadFocusBeforeDeactivation(const TControl* control) const;
    // Tells a screen reader what a click changed, in the window's words for the lists of controls.
    virtual void Announce(const std::string& message);
    virtual Accessibility::Phrases SpokenPhrases() const;
    // The window's keyboard rules: what `stroke` does when pressed in `focused`, or in the window
    // itself (nullptr). True when answered: the platform's own handling of the key is then left out.
    bool DialogKey(TControl* focused, const Platform::KeyStroke& stroke);

    // Lays out the aligned controls and sizes the content to what the others need.
    void Realign();
    // The native window whose client area the controls are placed on.
    virtual Platform::NativeForm* ClientNative() const { return nullptr; }

protected:
    using TControl::TControl;
    void FontChanged() override;
    void ColorChanged() override;
    std::vector<TControl*> TabList() const;
    // Makes a control visible on screen, scrolling the client area where it scrolls.
    virtual void EnsureVisible(TControl*) {}
    // The least content size, and the width the aligned controls span.
    virtual void SetContentSize(int /*width*/, int /*height*/) {}
    virtual int ContentWidth() const { return Width(); }

private:
    std::vector<TControl*> controls_;
    bool realigning_ = false;
};
