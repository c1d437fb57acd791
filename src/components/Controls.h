// Visible controls: position, size, font, colour, enabled state and place in the tab order, and the
// containers that hold them. Each control owns one real widget; the widget stays hidden behind this API.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "Classes.h"

class QWidget;
class TWinControl;

// The desktop's colours by role. They follow the classic palette of the desktop's style.
enum class TColor { clBtnFace, clWindowText, clWindow, clAppWorkSpace, cl3DLight };

// A font as the layout gives it: face, size in points, weight and colour.
struct TFont {
    std::string Name = "Arial";
    int Size = 8;  // points
    bool Bold = false;
    TColor Color = TColor::clWindowText;

    // A negative height is the character height in pixels; on a screen of PixelsPerInch that is
    // Height x 72 / PixelsPerInch points, to the nearest point.
    void SetHeight(int Height, int PixelsPerInch = 96);
    bool operator==(const TFont&) const = default;
};

// The screen's logical resolution: the pixels per inch at which fonts are drawn.
int ScreenPixelsPerInch();

enum class TAlign { alNone, alTop };
enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

// One property value of a layout, read as the type its property needs. A value of another type, or
// one the property does not know, fails the layout with a message that names the property.
class TPropertyValue {
public:
    virtual ~TPropertyValue() = default;
    virtual int Integer() const = 0;
    virtual bool Boolean() const = 0;
    virtual std::string Text() const = 0;
    virtual std::vector<std::string> Texts() const = 0;
    // The form's published handler that the value names.
    virtual TNotifyEvent Handler() const = 0;
    [[noreturn]] void Fail(const std::string& what) const { throw EComponentError(Describe(what)); }

    template <class E>
    E Enumerated(std::initializer_list<std::pair<const char*, E>> names) const
    {
        const std::string name = Text();
        for (const auto& [each, value] : names)
            if (name == each)
                return value;
        Fail("has no value " + name);
    }
    TColor Color() const;

protected:
    // The whole message of an error in this value: which property of what, and `what` is wrong.
    virtual std::string Describe(const std::string& what) const = 0;
};

class TControl : public TComponent {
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

    bool Enabled() const;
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
    bool Focused() const;

    // Takes the container's font and colour where the control has none of its own.
    void InheritFromParent(const TFont& parentFont, TColor parentColor);
    // Multiplies the edges, and the point size of a font of the control's own, by M / D.
    void ChangeScale(int M, int D);
    // Gives the widget what the layout set, once the layout is complete.
    void Loaded() override;
    // Sizes the control to its content, for the controls that size themselves.
    virtual void AdjustSize() {}

    // Sets the property of the layout named Name; false when the class has no such property.
    virtual bool ReadProperty(const std::string& Name, const TPropertyValue& Value);

    // What a screen reader announces for the control, such as the caption beside it; empty leaves
    // the platform's own choice.
    const std::string& AccessibleName() const { return accessibleName_; }
    void SetAccessibleName(const std::string& Value);
    // What a screen reader says of the control beside its name, such as what a button does.
    const std::string& AccessibleDescription() const { return accessibleDescription_; }
    void SetAccessibleDescription(const std::string& Value);

protected:
    TControl(TComponent* AOwner, QWidget* widget, TColor defaultColor, bool defaultParentColor);
    QWidget* Widget() const { return widget_; }
    static QWidget* WidgetOf(const TControl& control) { return control.widget_; }
    // Where the widget of a control placed on AParent starts out: there already, since moving it
    // there later would cost a second set-up.
    static QWidget* StartingParent(TWinControl* AParent);
    void SetClientWidget(QWidget* client) { clientWidget_ = client; }
    // The properties that every control has, the form included: bounds, font and colour.
    bool ReadAppearance(const std::string& Name, const TPropertyValue& Value);
    // The resolution at which the layout's font height in pixels becomes points. A control's own
    // font keeps its pixel height on the screen, before scaling.
    virtual int FontPixelsPerInch() const { return ScreenPixelsPerInch(); }
    virtual void FontChanged() {}
    virtual void ColorChanged();
    virtual void UpdateAccessibleName();
    void RefreshFont();
    void RefreshColor();
    void Renamed() override;
    virtual void ApplyBounds();

private:
    void ApplyFont();

    QWidget* widget_;
    // Where the widgets of the controls placed on this one go; a container sets it.
    QWidget* clientWidget_ = nullptr;
    TWinControl* parent_ = nullptr;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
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
    void FocusWindowItself();
    // Whether `control` held the focus when the window was last deactivated.
    virtual bool HadFocusBeforeDeactivation(const TControl* control) const;

    void UpdateTabOrder();
    // Lays out the aligned controls and sizes the client area to what the others need.
    void Realign();

protected:
    // `client` is the widget the controls' widgets are placed on; by default the container's own.
    TWinControl(TComponent* AOwner, QWidget* widget, QWidget* client, TColor defaultColor, bool defaultParentColor);
    void FontChanged() override;
    void ColorChanged() override;
    std::vector<TControl*> TabList() const;
    // Makes a control visible on screen, scrolling the client area where it scrolls.
    virtual void EnsureVisible(TControl*) {}

private:
    std::vector<TControl*> controls_;
    bool realigning_ = false;
};

// One control class a layout may name: its name and how to create one placed on a container.
struct TControlClass {
    std::string ClassName;
    std::function<TControl*(TComponent* AOwner, TWinControl* AParent)> Create;
};

template <class C>
TControlClass ControlClassOf()
{
    return {C::ClassName, [](TComponent* AOwner, TWinControl* AParent) -> TControl* { return new C(AOwner, AParent); }};
}

// Every control class a layout may name (ControlClasses.cpp).
const std::vector<TControlClass>& ControlClasses();

// Integer a * b / c rounded half away from zero, as edges and font sizes are scaled.
int MulDiv(int a, int b, int c);
