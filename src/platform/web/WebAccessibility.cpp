#include "WebAccessibility.h"

using Dom::val;

val WebAccessibility::CreateLiveRegion()
{
    val region = Dom::Create("div", "spoken");
    Dom::SetAttribute(region, "role", "status");
    Dom::SetAttribute(region, "aria-live", "polite");
    Dom::SetAttribute(region, "aria-atomic", "true");
    return region;
}

void WebAccessibility::Announce(val& region, const std::string& message)
{
    // The same words again are still news: they differ by a space that is not read.
    const std::string before = region["textContent"].as<std::string>();
    region.set("textContent", before == message ? message + "\u00a0" : message);
}

void WebAccessibility::SetName(const val& element, const std::string& name)
{
    Dom::SetAttribute(element, "aria-label", name);
}

void WebAccessibility::SetDescription(const val& element, const std::string& description)
{
    Dom::SetAttribute(element, "aria-description", description);
}

void WebAccessibility::SetHidden(const val& element, bool hidden)
{
    Dom::SetAttribute(element, "aria-hidden", hidden ? "true" : "");
}

void WebAccessibility::SetLabelledBy(const val& element, const std::string& labelId)
{
    Dom::SetAttribute(element, "aria-labelledby", labelId);
}

void WebAccessibility::SpeakInsteadOfText(const val& label, const val& shown, val& spoken, const std::string& name)
{
    if (name.empty()) {
        if (!spoken.isUndefined())
            spoken.call<void>("remove");
        spoken = val::undefined();
        shown.call<void>("removeAttribute", std::string("aria-hidden"));
        return;
    }
    if (spoken.isUndefined()) {
        spoken = Dom::Create("span", "spoken");
        Dom::Append(label, spoken);
    }
    Dom::SetText(spoken, name);
    Dom::SetAttribute(shown, "aria-hidden", "true");
}

std::string WebAccessibility::HeadingTag(int level)
{
    return level >= 1 && level <= 6 ? "h" + std::to_string(level) : "div";
}

void WebAccessibility::SetReadingOrder(const val& client, const std::vector<val>& elements)
{
    for (const val& element : elements)
        Dom::Append(client, element);
}
