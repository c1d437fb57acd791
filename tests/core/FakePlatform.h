// A platform without windows for the core suite: natives that record what the component layer asks
// of them, a text measure that is simple arithmetic, layouts kept in memory, and the events a user's
// input would raise, sent by the tests.
#pragma once

#include <algorithm>
#include <climits>
#include <map>
#include <string>
#include <vector>

#include "Platform.h"

class FakeForm;

class FakeControl : public Platform::NativeControl {
public:
    // What the double must tell apart: a button clicks by Space and by the mouse.
    enum class Kind { Label, Edit, Button };

    FakeControl(Kind kind, Platform::ControlEvents& events, FakeForm* parent)
        : kind(kind), events_(events), parent_(parent)
    {
    }

    const Kind kind;
    // Every call the component layer made, such as "SetText Cola" or "SetEnabled 0".
    std::vector<std::string> calls;
    Platform::ControlEvents& Events() { return events_; }
    bool enabled = true, visible = false, selectedAll = false, hidden = false;
    // How often the component layer asked it for the focus.
    int focusAsked = 0;
    std::string text, accessibleName;

    void SetParent(Platform::NativeForm* form) override;
    void SetBounds(int l, int t, int w, int h) override { Note("SetBounds " + std::to_string(l) + " " + std::to_string(t) + " " + std::to_string(w) + " " + std::to_string(h)); }
    void SetVisible(bool v) override { visible = v; Note("SetVisible " + std::to_string(v)); }
    void SetEnabled(bool e) override { enabled = e; Note("SetEnabled " + std::to_string(e)); }
    void SetFont(const TFont& f) override { Note("SetFont " + std::to_string(f.Size)); }
    void SetColor(TColor) override { Note("SetColor"); }
    void SetText(const std::string& t) override { text = t; Note("SetText " + t); }
    std::string Text() const override { return text; }
    void SetFocus() override;
    bool IsFocusControl() const override;
    void SelectAll() override { selectedAll = true; }
    void SetRoomToGrow(int w) override { roomToGrow = w; }
    int roomToGrow = 0;
    // The widths an edit box needs for its texts (FakeApplication::widthsToShow); 0 for others.
    const std::map<std::string, int>* widthsToShow = nullptr;
    int WidthToShow(const std::string& t) const override
    {
        const auto at = widthsToShow->find(t);
        return at == widthsToShow->end() ? 0 : at->second;
    }
    void SetAccessibleName(const std::string& n) override { accessibleName = n; }
    void SetAccessibleHidden(bool h) override { hidden = h; }
    void SetAccessibleLabel(Platform::NativeControl* l) override { label = l; }
    void SetHeadingLevel(int level) override { headingLevel = level; }
    // What a screen reader names it by, and the level it heads its window at.
    Platform::NativeControl* label = nullptr;
    int headingLevel = 0;

private:
    void Note(std::string call) { calls.push_back(std::move(call)); }
    Platform::ControlEvents& events_;
    FakeForm* parent_;
};

class FakeForm : public Platform::NativeForm {
public:
    explicit FakeForm(Platform::FormEvents& events) : events_(events) {}
    Platform::FormEvents& Events() { return events_; }
    // The control that holds the window's focus; it keeps it while the window is inactive.
    FakeControl* focus = nullptr;
    // A key pressed, reported as a platform reports it: to the focused control, else to the window.
    // A key left unanswered gets the platform's own handling: Space presses a focused button.
    bool Press(const Platform::KeyStroke& stroke);
    // A left click with the mouse on a control, as a platform reports it: the press, then the
    // release's click of an enabled button.
    void Click(FakeControl& control);
    std::vector<std::string> announced;
    int contentWidth = 0, contentHeight = 0, clientWidth = 0;
    // Every SetBounds, in order.
    std::vector<Platform::Bounds> boundsSet;

    void SetCaption(const std::string&) override {}
    void SetBounds(int l, int t, int w, int h) override { boundsSet.push_back({l, t, w, h}); }
    void SetColor(TColor) override {}
    void SetContentSize(int w, int h) override { contentWidth = w; contentHeight = h; }
    int ContentWidth() const override { return std::max(clientWidth, contentWidth); }
    // The page the window is, where the application has one (FakeApplication::page), and the zoom
    // the form gave it.
    const std::optional<Platform::Extent>* page = nullptr;
    double zoom = 1;
    std::optional<Platform::Extent> PageSize() const override { return page ? *page : std::nullopt; }
    void SetZoom(double z) override { zoom = z; }
    bool Visible() const override { return visible_; }
    void Show() override { visible_ = true; }
    void Hide() override { visible_ = false; }
    void Close() override { visible_ = false; events_.Closed(); }
    void FocusItself() override { focus = nullptr; }
    // What the client area shows of the content; nothing until a test gives it a size.
    Platform::Bounds view;
    Platform::Bounds ContentInView() const override { return view; }
    // Within the content, as the platforms keep it.
    void ScrollTo(int left, int top) override
    {
        view.Left = std::clamp(left, 0, std::max(0, contentWidth - view.Width));
        view.Top = std::clamp(top, 0, std::max(0, contentHeight - view.Height));
    }
    void Announce(const std::string& message) override { announced.push_back(message); }
    void SetReadingOrder(const std::vector<Platform::NativeControl*>& order) override { readingOrder = order; }
    std::vector<Platform::NativeControl*> readingOrder;

private:
    Platform::FormEvents& events_;
    bool visible_ = false;
};

class FakeApplication : public Platform::NativeApplication {
public:
    std::map<std::string, std::string> layouts;
    int pixelsPerInch = 96;
    bool accessibilityActive = true;
    Platform::Bounds workArea{0, 0, 1920, 1080};
    Platform::Bounds workAreaAskedFor;
    // A browser's page: its size; none for a desktop.
    std::optional<Platform::Extent> page;

    std::unique_ptr<Platform::NativeForm> CreateForm(Platform::FormEvents& events) override
    {
        auto form = std::make_unique<FakeForm>(events);
        form->page = &page;
        return form;
    }
    std::unique_ptr<Platform::NativeControl> CreateLabel(Platform::NativeForm* parent,
                                                         Platform::ControlEvents& events) override
    {
        return Create(FakeControl::Kind::Label, parent, events);
    }
    std::unique_ptr<Platform::NativeControl> CreateEdit(Platform::NativeForm* parent,
                                                        Platform::ControlEvents& events) override
    {
        return Create(FakeControl::Kind::Edit, parent, events);
    }
    std::unique_ptr<Platform::NativeControl> CreateButton(Platform::NativeForm* parent,
                                                          Platform::ControlEvents& events) override
    {
        return Create(FakeControl::Kind::Button, parent, events);
    }
    // How wide an edit box must be to show a text whole, where it says so.
    std::map<std::string, int> widthsToShow;
    int ScreenPixelsPerInch() override { return pixelsPerInch; }
    Platform::Bounds WorkArea(const Platform::Bounds& outer) override
    {
        workAreaAskedFor = outer;
        return workArea;
    }
    // Every byte is half a point wide; a line is 1.5 points high at 96 pixels per inch.
    Platform::Extent MeasureText(const TFont& font, const std::string& text) override
    {
        // In 64 bits and held within an int, as a platform's measure of a long text in a large font is.
        const long long pixels = static_cast<long long>(font.Size) * pixelsPerInch;  // 72 times the em height in pixels
        const auto bounded = [](long long v) { return static_cast<int>(std::min<long long>(v, INT_MAX)); };
        return {bounded(static_cast<long long>(text.size()) * pixels / 144), bounded((pixels * 3 + 144) / 192)};
    }
    std::optional<TLayout> FormLayout(const std::string& className) override
    {
        const auto at = layouts.find(className);
        if (at == layouts.end())
            return std::nullopt;
        return ReadLayout(className, at->second);
    }
    void Run() override {}
    void Quit(int) override {}
    struct Error {
        std::string caption, text;
        AfterError after;
    };
    // Every error box shown, in order.
    std::vector<Error> errors;
    void ShowError(const std::string& caption, const std::string& text, AfterError after) override
    {
        errors.push_back({caption, text, after});
    }
    std::string DecimalSymbol() override { return ","; }
    void OnSettingsChanged(std::function<void()>) override {}
    bool AccessibilityActive() override { return accessibilityActive; }

private:
    std::unique_ptr<Platform::NativeControl> Create(FakeControl::Kind kind, Platform::NativeForm* parent,
                                                    Platform::ControlEvents& events)
    {
        auto control = std::make_unique<FakeControl>(kind, events, static_cast<FakeForm*>(parent));
        control->widthsToShow = &widthsToShow;
        return control;
    }
};

// The fake behind a control of the component layer.
inline FakeControl& FakeOf(const Platform::NativeControl* native)
{
    return *static_cast<FakeControl*>(const_cast<Platform::NativeControl*>(native));
}
