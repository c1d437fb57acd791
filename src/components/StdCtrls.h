// The standard controls: labels, the one-line edit box and push buttons.
#pragma once

#include <string>

#include "Controls.h"

class QLabel;
class QLineEdit;
class QPushButton;

// A caption on the window's background. With AutoSize it measures its caption as one line in its
// font and takes that size, holding its left and top edges.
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

protected:
    void FontChanged() override { AdjustBounds(); }
    // A label that shows a value is announced with its caption: "Sorte: Cola".
    void UpdateAccessibleName() override;

private:
    QLabel* label_;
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

    std::string Text() const;
    void SetText(const std::string& Value);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool Value);
    bool CanFocus() const override { return true; }
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    void Loaded() override;

protected:
    void FontChanged() override { AdjustHeight(); }
    void ColorChanged() override;

private:
    void AdjustHeight();
    QLineEdit* edit_;
    bool autoSize_ = true;
};

// A push button. It raises OnClick when clicked with the mouse, or with Space or Enter while it
// holds the focus; a disabled button raises nothing.
class TButton : public TControl {
public:
    static constexpr const char* ClassName = "TButton";
    // AParent, if given, is the container the control is to be placed on.
    explicit TButton(TComponent* AOwner, TWinControl* AParent = nullptr);
    bool ReadProperty(const std::string& Name, const TPropertyValue& Value) override;

    std::string Caption() const;
    void SetCaption(const std::string& Value);
    bool CanFocus() const override { return true; }

    TNotifyEvent OnClick;

protected:
    void ColorChanged() override;

private:
    QPushButton* button_;
};
