// The standard controls: labels, the one-line edit box and push buttons.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Control.h"

// A caption on the window's background. With AutoSize it measures its caption as one line in its
// font and takes that size, holding its left and top edges (a right-aligned one its right edge).
class TLabel : public TControl {
public:
    static constexpr const char* ClassName = "TLabel";
    // AParent, if given, is the container the control is to be placed on.
    explicit TLabel(TComponent* AOwner, TWinControl* AParent = nullptr);
    bool ReadProperty(const std::string& Name, const TPropertyValue& Value) override;

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& Value);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment Value);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool Value);
    // Sizes the label to its caption when AutoSize is on.
    void AdjustBounds();
    void AdjustSize() override { AdjustBounds(); }
    std::string SpokenName() const override;
    const std::string* LabelCaption() const override { return &caption_; }

protected:
    void FontChanged() override { AdjustBounds(); }
    // A label that shows a value is announced with its caption: "Sorte: Cola".
    void UpdateAccessibleName() override;

private:
    // What a screen reader says for a caption: the word given for it, else the caption itself.
    const std::string& Spoken(const std::string& caption) const;
    // Captions that a screen reader says otherwise, with the word it says: dashes are "leer".
    std::vector<std::pair<std::string, std::string>> spokenAs_;
    std::string caption_;
    TAlignment alignment_ = TAlignment::taLeftJustify;
    bool autoSize_ = true;
};

// A one-line edit box with a sunken edge. With AutoSize its height follows its font: one line plus
// the edge and margins.
class TEdit : public TControl {
public:
    static constexpr const char* ClassName = "TEdit";
    // AParent, if given, is the container the control is to be placed on.
    explicit TEdit(TComponent* AOwner, TWinControl* AParent = nullptr);
    bool ReadProperty(const std::string& Name, const TPropertyValue& Value) override;

    // The text as the user left it: the native edit box is its only keeper.
    std::string Text() const;
    void SetText(const std::string& Value);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool Value);
    // The most characters the user may type or paste into it; 0, the default, for no limit.
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int Value);
    bool CanFocus() const override { return true; }
    // Its height follows its font, but never below this.
    void SetLeastHeight(int Value) override;
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    void Loaded() override;
    // As wide as its text needs, where the layout's box would cut it.
    void AdjustSize() override;
    // The room it may grow into to the right, up to the next control beside it.
    void Arranged() override;

protected:
    void FontChanged() override { AdjustHeight(); }
    // The whole text is selected when the focus moves in by the keyboard or by activation; a mouse
    // click places the caret, and focus that returns on reactivation keeps the selection.
    void DoEnter(TFocusReason reason) override;

private:
    void AdjustHeight();
    bool autoSize_ = true;
    int leastHeight_ = 0;
    int maxLength_ = 0;
    // The text the layout gives, kept until the native box has its font: laid out in another
    // font first, it would cost the look-up of a font that is never shown.
    std::string loadingText_;
};

// A push button. It raises OnClick when clicked with the mouse, or with Space or Enter while it
// holds the focus; a disabled button raises nothing.
class TButton : public TControl {
public:
    static constexpr const char* ClassName = "TButton";
    // AParent, if given, is the container the control is to be placed on.
    explicit TButton(TComponent* AOwner, TWinControl* AParent = nullptr);
    bool ReadProperty(const std::string& Name, const TPropertyValue& Value) override;

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& Value);
    bool CanFocus() const override { return true; }
    std::string SpokenName() const override;

    // Raises OnClick inside the application's error guard, and tells a screen reader what the
    // click changed once the handler is done.
    void Click();

    TNotifyEvent OnClick;

protected:
    void Clicked() override { Click(); }
    // Enter clicks; the arrows move the focus along the tab order.
    bool DialogChar(Platform::Key key) override;

private:
    std::string caption_;
};
