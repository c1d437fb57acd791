// The native controls in a page: a label is a div, the edit box an input, a button a button, each
// placed absolutely on its form's client area.
#pragma once

#include <string>

#include "WebDom.h"
#include "Platform.h"

class WebControl : public Platform::NativeControl, protected Dom::Listener {
public:
    ~WebControl() override;

    const Dom::val& Element() const { return element_; }

    void SetParent(Platform::NativeForm* form) override;
    void SetBounds(int left, int top, int width, int height) override;
    void SetVisible(bool visible) override;
    void SetEnabled(bool enabled) override;
    void SetFont(const TFont& font) override;
    void SetColor(TColor color) override;
    void SetAlignment(TAlignment alignment) override;
    void SetFocus() override;
    bool IsFocusControl() const override;
    void SetName(const std::string& name) override;
    void SetAccessibleName(const std::string& name) override;
    void SetAccessibleDescription(const std::string& description) override;
    void SetAccessibleHidden(bool hidden) override;
    void SetAccessibleLabel(Platform::NativeControl* label) override;

protected:
    WebControl(Dom::val element, Platform::ControlEvents& events, Platform::NativeForm* parent);
    bool OnEvent(const std::string& type, Dom::val event) override;
    // Hands the element's events of these types to OnEvent, also once it is a drawn element taken over.
    void ListenToElement(std::initializer_list<const char*> types);

    Dom::val element_;
    Platform::ControlEvents& events_;
    // The types ListenToElement was given, separated by spaces.
    std::string listened_;
};

// A label: one line of text at its top, filling its rectangle with its colour. A label announced
// with its caption ("Sorte: Cola") shows its text to the eye and speaks the name instead.
class WebLabel : public WebControl {
public:
    // On the client area of `parent`, or on none (nullptr).
    WebLabel(Platform::ControlEvents& events, Platform::NativeForm* parent);
    void SetText(const std::string& text) override;
    std::string Text() const override;
    void SetEnabled(bool enabled) override;
    void SetAccessibleName(const std::string& name) override;
    void SetHeadingLevel(int level) override;

private:
    Dom::val shown_;
    Dom::val spoken_ = Dom::val::undefined();
    std::string text_;
};

class WebEdit : public WebControl {
public:
    WebEdit(Platform::ControlEvents& events, Platform::NativeForm* parent);
    void SetText(const std::string& text) override;
    std::string Text() const override;
    void SelectAll() override;
    void SetMaxLength(int length) override;
    void SetBounds(int left, int top, int width, int height) override;
    void SetRoomToGrow(int width) override;

private:
    int room_ = 0;
};

class WebButton : public WebControl {
public:
    WebButton(Platform::ControlEvents& events, Platform::NativeForm* parent);
    void SetText(const std::string& text) override;
    std::string Text() const override;

protected:
    bool OnEvent(const std::string& type, Dom::val event) override;

private:
    std::string text_;
};
