#include "WebForm.h"

#include <algorithm>
#include <cmath>

#include "WebAccessibility.h"
#include "WebControls.h"

using Dom::val;

namespace {

bool DialogOpen()
{
    return !Dom::Document().call<val>("querySelector", std::string("dialog[open]")).isNull();
}

}  // namespace

WebForm::WebForm(Platform::FormEvents& events)
    // What a click changed, for a screen reader: a live region outside the controls.
    : events_(events), client_(Dom::Create("main", "form")), spoken_(WebAccessibility::CreateLiveRegion()),
      pageTitle_(Dom::Document()["title"].as<std::string>())
{
    Dom::SetStyle(client_, "display", "none");
    // The window is the page's main content; all it says lies inside it.
    Dom::Append(Dom::Document()["body"], client_);
    Dom::Append(client_, spoken_);

    const val window = Dom::Window();
    Listen(window, {"keydown", "focus", "blur", "resize"});
    // A press on a label, the background or a disabled button moves no focus, as in the window.
    Listen(Dom::Document(), {"mousedown"}, true);
    ObserveSize(Dom::Document()["documentElement"]);
}

WebForm::~WebForm()
{
    Dom::Document().set("title", pageTitle_);
    client_.call<void>("remove");
    spoken_.call<void>("remove");
}

bool WebForm::OnEvent(const std::string& type, val event)
{
    const bool atWindow = event.isNull() || event["target"].strictlyEquals(Dom::Window());
    if (type == "keydown") {
        // Only a key pressed while the window itself held the focus, which the page then receives:
        // not one that a control or a message box received first and that comes up from there.
        if (!visible_ || !IsPageItself(event["target"]))
            return false;
        return events_.WindowKeyPressed(Dom::KeyStrokeOf(event));
    }
    if (type == "mousedown") {
        const val target = event["target"];
        // Beside an open message box (on its backdrop, which is the box's) a press moves no focus
        // either: OK keeps it.
        if (DialogOpen())
            return target.call<val>("closest", std::string("dialog *")).isNull();
        if (!visible_ || !client_.call<bool>("contains", target))
            return false;
        return target.call<val>("closest", std::string("input, button:enabled")).isNull();
    }
    if (type == "focus" && atWindow) {
        if (visible_)
            events_.Activated();
    } else if (type == "blur" && atWindow) {
        events_.Deactivated();
    } else if (type == "resize" || type == "sized") {
        events_.ClientResized();
    }
    return false;
}

bool WebForm::HoldsFocus() const
{
    return client_.call<bool>("contains", Dom::Document()["activeElement"]);
}

bool WebForm::IsPageItself(const val& element)
{
    return element.isNull() || element.strictlyEquals(Dom::Document()["body"])
           || element.strictlyEquals(Dom::Document()["documentElement"]) || element.strictlyEquals(Dom::Document())
           || element.strictlyEquals(Dom::Window());
}

void WebForm::SetCaption(const std::string& caption)
{
    Dom::Document().set("title", caption);
}

// The browser's window has the position and size its user gave it: the page takes what it gets.
void WebForm::SetBounds(int, int, int, int) {}

void WebForm::SetColor(TColor color)
{
    Dom::Document()["body"]["style"].set("backgroundColor", Dom::Css(color));
}

void WebForm::SetContentSize(int width, int height)
{
    contentWidth_ = width;
    contentHeight_ = height;
    Dom::SetStyle(client_, "min-width", Dom::Px(width));
    Dom::SetStyle(client_, "min-height", Dom::Px(height));
}

int WebForm::ContentWidth() const
{
    // The client area's width, without a vertical scroll bar, in the window's own pixels.
    const double client = Dom::Document()["documentElement"]["clientWidth"].as<double>();
    return std::max(static_cast<int>(std::floor(client / scale_)), contentWidth_);
}

std::optional<Platform::Extent> WebForm::PageSize() const
{
    // Without a vertical scroll bar; the page never scrolls sideways, since the window fits its width.
    const val root = Dom::Document()["documentElement"];
    return Platform::Extent{root["clientWidth"].as<int>(), root["clientHeight"].as<int>()};
}

void WebForm::SetZoom(double zoom)
{
    if (zoom == scale_)
        return;
    scale_ = zoom;
    client_["style"].set("zoom", zoom == 1 ? std::string() : std::to_string(zoom));
}

void WebForm::Show()
{
    if (visible_)
        return;
    visible_ = true;
    // What was drawn and not taken over goes, in one go with the window shown: the browser draws no
    // frame in between.
    Dom::RemovePrerendered();
    Dom::SetStyle(client_, "display", "");
    val::global("performance").call<void>("mark", std::string("molvendra-shown"));
    // Shown in the active page, the window is active at once.
    if (Dom::Document().call<bool>("hasFocus"))
        events_.Activated();
}

void WebForm::Hide()
{
    visible_ = false;
    client_["style"].set("display", std::string("none"));
}

void WebForm::Close()
{
    Hide();
    events_.Closed();
}

void WebForm::FocusItself()
{
    if (HoldsFocus())
        Dom::Document()["activeElement"].call<void>("blur");
}

Platform::Bounds WebForm::ContentInView() const
{
    // The page scrolls, in its own pixels, the window's content zoomed. What lies partly in view
    // counts as out of it: the offset rounds up, the size down.
    const val window = Dom::Window();
    const val root = Dom::Document()["documentElement"];
    const auto content = [this](const val& pagePixels, bool up) {
        const double pixels = pagePixels.as<double>() / scale_;
        return static_cast<int>(up ? std::ceil(pixels) : std::floor(pixels));
    };
    return {content(window["scrollX"], true), content(window["scrollY"], true), content(root["clientWidth"], false),
            content(root["clientHeight"], false)};
}

void WebForm::ScrollTo(int left, int top)
{
    Dom::Window().call<void>("scrollTo", left * scale_, top * scale_);
}

void WebForm::Announce(const std::string& message)
{
    WebAccessibility::Announce(spoken_, message);
}

void WebForm::SetReadingOrder(const std::vector<Platform::NativeControl*>& controls)
{
    std::vector<val> elements;
    for (Platform::NativeControl* control : controls)
        elements.push_back(static_cast<WebControl*>(control)->Element());
    WebAccessibility::SetReadingOrder(client_, elements);
}

void WebForm::SetName(const std::string& name)
{
    client_.set("id", name);
    client_ = Dom::AdoptDrawnForm(client_, name);
}
