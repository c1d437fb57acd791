// One property value of a layout, read as the type its property needs. A value of another type, or
// one the property does not know, fails the layout with a message that names the property.
#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Component.h"
#include "ControlValues.h"

// How many characters of a layout's text a message shows, before "…": every name a real layout
// uses is far shorter, and a message that shows several of them stays a few lines of a box.
constexpr std::size_t LayoutTextShown = 64;

// A text of a layout as a message shows it: at most `limit` characters (cut between characters,
// never inside one), then "…"; a byte that is not UTF-8 as \xFF, a control or reordering character
// escaped (\x1B, \u0085, \u202E) and a backslash doubled, so that the message shows what the
// layout holds and nothing the layout could hide in it.
std::string LayoutText(std::string_view text, std::size_t limit = LayoutTextShown);

class TPropertyValue {
public:
    enum class TKind { Number, Boolean, Text, List, Other };

    // The value of `property` of `owner` (such as "B_Go (TButton)", already as LayoutText shows it)
    // in the layout of the form class `className`; messages name all three.
    TPropertyValue(std::shared_ptr<const std::string> className, std::shared_ptr<const std::string> owner,
                   std::string property, TKind kind);
    // Names the property: "property Left of B_Go (TButton)".
    std::string Where() const;

    // A number: whole and within an int, or the reason it is not.
    void SetNumber(bool whole, bool inRange, int value);
    void SetBoolean(bool value) { boolean_ = value; }
    void SetText(std::string value) { text_ = std::move(value); }
    // A list of values: kept as texts, with whether each was one.
    void AddListItem(bool isText, std::string text);
    // How a handler named by the value is bound to the form being loaded.
    void SetHandlerLookup(const std::function<TNotifyEvent(const std::string&)>* lookup) { lookup_ = lookup; }

    // A whole number from `min` to `max`, the range its property can use.
    int Integer(int min, int max) const;
    bool Boolean() const;
    std::string Text() const;
    std::vector<std::string> Texts() const;
    // The form's published handler that the value names.
    TNotifyEvent Handler() const;
    TColor Color() const;

    template <class E>
    E Enumerated(std::initializer_list<std::pair<const char*, E>> names) const
    {
        const std::string name = Text();
        for (const auto& [each, value] : names)
            if (name == each)
                return value;
        Fail("has no value " + LayoutText(name));
    }

    [[noreturn]] void Fail(const std::string& what) const;

    // The same value of the same property in the same place.
    bool operator==(const TPropertyValue& other) const;

private:
    std::shared_ptr<const std::string> className_, owner_;
    std::string property_;
    TKind kind_;
    bool whole_ = false, inRange_ = false;
    int integer_ = 0;
    bool boolean_ = false;
    std::string text_;
    std::vector<std::pair<bool, std::string>> list_;
    const std::function<TNotifyEvent(const std::string&)>* lookup_ = nullptr;
};
