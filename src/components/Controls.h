// Visible controls: position, size, font, colour, enabled state and place in the tab order. Each
// control owns one real widget; the widget stays hidden behind this API.
#pragma once

#include <string>

#include "Classes.h"

class QWidget;
class TForm;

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

enum class TAlign { alNone, alTop };
enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

class TControl : public TComponent {
public:
    ~TControl() override;

    TForm* Parent() const { return parent_; }
    void SetParent(TForm* AParent);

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

    // Takes the window's font and colour where the control has none of its own.
    void InheritFromParent(const TFont& parentFont, TColor parentColor);
    // Multiplies the edges, and the point size of a font of the control's own, by M / D.
    void ChangeScale(int M, int D);
    // Gives the widget what the layout set, once the layout is complete.
    virtual void Loaded();

    // What a screen reader announces for the control, such as the caption beside it; empty leaves
    // the platform's own choice.
    const std::string& AccessibleName() const { return accessibleName_; }
    void SetAccessibleName(const std::string& Value);

protected:
    TControl(TComponent* AOwner, QWidget* widget, TColor defaultColor, bool defaultParentColor);
    QWidget* Widget() const { return widget_; }
    // A widget starts out on the form that owns its control, where the layout places it: moving it
    // there later would cost a second set-up.
    static QWidget* StartingParent(TComponent* owner);
    virtual void FontChanged() {}
    virtual void ColorChanged();
    virtual void UpdateAccessibleName();
    // True while the control's form applies its layout.
    bool Loading() const;
    void RefreshFont();
    void RefreshColor();
    void Renamed() override;
    void ApplyBounds();

private:
    void ApplyFont();

    QWidget* widget_;
    TForm* parent_ = nullptr;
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
    bool fontPending_ = false;
    bool colorPending_ = false;

    friend class TForm;
};

// Integer a * b / c rounded half away from zero, as edges and font sizes are scaled.
int MulDiv(int a, int b, int c);

// The screen's logical resolution: the pixels per inch at which fonts are drawn.
int ScreenPixelsPerInch();
