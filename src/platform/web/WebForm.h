// A form's window in a page: the browser's page is the window's client area, the page's title its
// caption. The controls lie on one element, the page's main landmark, that is as large as they
// need, zoomed as the form fits it to the page.
#pragma once

#include "WebDom.h"
#include "Platform.h"

class WebForm : public Platform::NativeForm, protected Dom::Listener {
public:
    explicit WebForm(Platform::FormEvents& events);
    ~WebForm() override;

    const Dom::val& Client() const { return client_; }

    void SetCaption(const std::string& caption) override;
    void SetBounds(int left, int top, int width, int height) override;
    void SetColor(TColor color) override;
    void SetContentSize(int width, int height) override;
    int ContentWidth() const override;
    std::optional<Platform::Extent> PageSize() const override;
    void SetZoom(double zoom) override;
    bool Visible() const override { return visible_; }
    void Show() override;
    void Hide() override;
    void Close() override;
    void FocusItself() override;
    Platform::Bounds ContentInView() const override;
    void ScrollTo(int left, int top) override;
    void Announce(const std::string& message) override;
    void SetName(const std::string& name) override;
    void SetReadingOrder(const std::vector<Platform::NativeControl*>& controls) override;

protected:
    bool OnEvent(const std::string& type, Dom::val event) override;

private:
    // Whether a control holds the focus.
    bool HoldsFocus() const;
    // Whether `element` is the page itself (its body, its document, the window) and none on it.
    static bool IsPageItself(const Dom::val& element);

    Platform::FormEvents& events_;
    Dom::val client_;
    Dom::val spoken_;
    // The page's title before the window gave it its caption.
    std::string pageTitle_;
    int contentWidth_ = 0;
    int contentHeight_ = 0;
    // The window's zoom, as the form fits it to the page.
    double scale_ = 1;
    bool visible_ = false;
};
