// The native controls on Qt: each owns one widget.
#pragma once

#include <memory>

#include "Platform.h"
#include "QtConversions.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

class QtControl : public Platform::NativeControl, public QtWidgetHolder {
public:
    ~QtControl() override;
    QWidget* Widget() const { return widget_; }
    QWidget* HeldWidget() const override { return widget_; }

    void SetParent(Platform::NativeForm* form) override;
    void SetBounds(int left, int top, int width, int height) override;
    void SetVisible(bool visible) override;
    void SetEnabled(bool enabled) override;
    void SetFont(const TFont& font) override;
    void SetFocus() override;
    bool IsFocusControl() const override;
    void SetName(const std::string& name) override;
    void SetAccessibleName(const std::string& name) override;
    void SetAccessibleDescription(const std::string& description) override;
    void SetAccessibleHidden(bool hidden) override;

protected:
    explicit QtControl(QWidget* widget);

private:
    QWidget* widget_;
};

class QtLabel : public QtControl {
public:
    // On the client area of `parent`, or on none (nullptr).
    explicit QtLabel(Platform::NativeForm* parent);
    void SetColor(TColor color) override;
    void SetText(const std::string& text) override;
    std::string Text() const override;
    void SetAlignment(TAlignment alignment) override;

private:
    QLabel* label_;
};

class QtEdit : public QtControl {
public:
    QtEdit(Platform::ControlEvents& events, Platform::NativeForm* parent);
    void SetColor(TColor color) override;
    void SetText(const std::string& text) override;
    std::string Text() const override;
    void SelectAll() override;
    void SetMaxLength(int length) override;

private:
    QLineEdit* edit_;
};

class QtButton : public QtControl {
public:
    QtButton(Platform::ControlEvents& events, Platform::NativeForm* parent);
    void SetColor(TColor color) override;
    void SetText(const std::string& text) override;
    std::string Text() const override;

private:
    QPushButton* button_;
};
