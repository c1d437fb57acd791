#include "WebControls.h"

#include <algorithm>

#include "WebAccessibility.h"
#include "WebForm.h"

using Dom::val;

WebControl::WebControl(val element, Platform::ControlEvents& events, Platform::NativeForm* parent)
    : element_(std::move(element)), events_(events)
{
    SetParent(parent);
}

WebControl::~WebControl()
{
    element_.call<void>("remove");
}

bool WebControl::OnEvent(const std::string& type, val event)
{
    // Reported before the browser's own handling of the press, which leaves buttons unfocused in
    // some browsers.
    if (type == "mousedown") {
        if (event["button"].as<int>() == 0)
            events_.Pressed();
        return false;
    }
    // A press's focus comes through SetFocus, which tells the control why.
    if (type == "focus")
        events_.FocusEntered(false);
    // Answered keys take the browser's own meaning away: Tab's focus move, Enter's click, the
    // arrows' scrolling.
    if (type == "keydown")
        return events_.KeyPressed(Dom::KeyStrokeOf(event));
    return false;
}

void WebControl::SetParent(Platform::NativeForm* form)
{
    const val client = form ? static_cast<WebForm*>(form)->Client() : val::null();
    if (element_["parentNode"].strictlyEquals(client))
        return;
    if (form)
        Dom::Append(client, element_);
    else
        element_.call<void>("remove");
}

void WebControl::SetBounds(int left, int top, int width, int height)
{
    Dom::SetBounds(element_, left, top, width, height);
}

void WebControl::SetVisible(bool visible)
{
    Dom::SetStyle(element_, "display", visible ? "" : "none");
}

void WebControl::SetEnabled(bool enabled)
{
    element_.set("disabled", !enabled);
}

void WebControl::SetFont(const TFont& font)
{
    Dom::SetStyle(element_, "font", Dom::Css(font));
    // The style sheet's disabled caption overrides this colour, which a property carries.
    Dom::SetStyle(element_, "--caption", Dom::Css(font.Color));
}

void WebControl::SetColor(TColor color)
{
    Dom::SetStyle(element_, "background-color", Dom::Css(color));
}

void WebControl::SetAlignment(TAlignment alignment)
{
    Dom::SetStyle(element_, "text-align", std::string(alignment == TAlignment::taCenter         ? "center"
                                                   : alignment == TAlignment::taRightJustify ? "right"
                                                                                             : "left"));
}

void WebControl::SetFocus()
{
    if (IsFocusControl())
        return;
    // Scrolling it into view is the form's, when the focus rules ask for it.
    val options = val::object();
    options.set("preventScroll", true);
    element_.call<void>("focus", options);
}

bool WebControl::IsFocusControl() const
{
    return Dom::Document()["activeElement"].strictlyEquals(element_);
}

void WebControl::SetName(const std::string& name)
{
    Dom::SetAttribute(element_, "id", name);
    val adopted = Dom::AdoptDrawnControl(element_, name);
    if (adopted.strictlyEquals(element_))
        return;
    element_ = std::move(adopted);
    if (!listened_.empty())
        Listen(element_, listened_);
}

void WebControl::ListenToElement(std::initializer_list<const char*> types)
{
    for (const char* type : types)
        listened_ += (listened_.empty() ? "" : " ") + std::string(type);
    Listen(element_, listened_);
}

void WebControl::SetAccessibleName(const std::string& name)
{
    WebAccessibility::SetName(element_, name);
}

void WebControl::SetAccessibleDescription(const std::string& description)
{
    WebAccessibility::SetDescription(element_, description);
}

void WebControl::SetAccessibleHidden(bool hidden)
{
    WebAccessibility::SetHidden(element_, hidden);
}

void WebControl::SetAccessibleLabel(Platform::NativeControl* label)
{
    WebAccessibility::SetLabelledBy(element_,
                                    label ? static_cast<WebControl*>(label)->Element()["id"].as<std::string>() : "");
}

// --- labels

WebLabel::WebLabel(Platform::ControlEvents& events, Platform::NativeForm* parent)
    : WebControl(Dom::Create("div", "label"), events, parent), shown_(Dom::Create("span"))
{
    Dom::Append(element_, shown_);
}

void WebLabel::SetText(const std::string& text)
{
    text_ = text;
    Dom::SetText(shown_, text);
}

std::string WebLabel::Text() const
{
    return text_;
}

void WebLabel::SetEnabled(bool enabled)
{
    // Greyed as a disabled button's caption (the style sheet's class).
    element_["classList"].call<void>("toggle", std::string("disabled"), !enabled);
}

void WebLabel::SetAccessibleName(const std::string& name)
{
    WebAccessibility::SpeakInsteadOfText(element_, shown_, spoken_, name);
}

void WebLabel::SetHeadingLevel(int level)
{
    // A heading is the page's heading element of its level.
    const std::string tag = WebAccessibility::HeadingTag(level);
    if (element_["localName"].as<std::string>() == tag)
        return;
    element_ = Dom::Retag(element_, tag.c_str());
    // A window drawn into the page has its heading drawn so.
    element_ = Dom::AdoptDrawnControl(element_, element_["id"].as<std::string>());
}

// --- the edit box

WebEdit::WebEdit(Platform::ControlEvents& events, Platform::NativeForm* parent)
    : WebControl(Dom::Create("input"), events, parent)
{
    Dom::SetAttribute(element_, "type", "text");
    Dom::SetAttribute(element_, "spellcheck", "false");
    Dom::SetAttribute(element_, "autocomplete", "off");
    // A tap gives it the focus without the screen's keyboard; a keyboard still types into it.
    Dom::SetAttribute(element_, "inputmode", "none");
    ListenToElement({"focus", "mousedown", "keydown"});
}

void WebEdit::SetText(const std::string& text)
{
    element_.set("value", text);
}

std::string WebEdit::Text() const
{
    return element_["value"].as<std::string>();
}

void WebEdit::SelectAll()
{
    element_.call<void>("select");
}

void WebEdit::SetMaxLength(int length)
{
    // An input without a maxlength takes text of any length.
    if (length > 0)
        Dom::SetAttribute(element_, "maxlength", std::to_string(length));
    else
        element_.call<void>("removeAttribute", std::string("maxlength"));
}

void WebEdit::SetBounds(int left, int top, int width, int height)
{
    // The box grows with its text (the style sheet's field-sizing) from the layout's width into the
    // room the component layer gives it, so that a user's wider letter spacing still shows "5,00 €"
    // whole; typed text beyond that scrolls in it.
    WebControl::SetBounds(left, top, width, height);
    Dom::SetStyle(element_, "width", "");
    Dom::SetStyle(element_, "min-width", Dom::Px(width));
    Dom::SetStyle(element_, "max-width", Dom::Px(std::max(width, room_)));
}

void WebEdit::SetRoomToGrow(int width)
{
    room_ = width;
    Dom::SetStyle(element_, "max-width", Dom::Px(width));
}

// --- buttons

WebButton::WebButton(Platform::ControlEvents& events, Platform::NativeForm* parent)
    : WebControl(Dom::Create("button"), events, parent)
{
    Dom::SetAttribute(element_, "type", "button");
    ListenToElement({"focus", "mousedown", "click", "keydown"});
}

void WebButton::SetText(const std::string& text)
{
    text_ = text;
    Dom::SetText(element_, text);
}

std::string WebButton::Text() const
{
    return text_;
}

bool WebButton::OnEvent(const std::string& type, val event)
{
    // The browser raises "click" for an enabled button only.
    if (type == "click") {
        events_.Clicked();
        return false;
    }
    return WebControl::OnEvent(type, event);
}
