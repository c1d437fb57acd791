#include "LayoutValue.h"

#include <algorithm>
#include <cstdio>

#include "Utf8.h"

namespace {

// Characters that would break a message's line or reorder the text after them.
bool Escaped(char32_t code)
{
    return code < 0x20 || (code >= 0x7F && code <= 0x9F) || code == 0x2028 || code == 0x2029
           || (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069);
}

}  // namespace

std::string LayoutText(std::string_view text, std::size_t limit)
{
    std::string shown;
    shown.reserve(std::min(text.size(), limit) + 3);
    for (std::size_t characters = 0; !text.empty(); ++characters) {
        if (characters == limit) {
            shown += "…";
            break;
        }
        char32_t code = 0;
        const std::size_t length = Utf8CharacterLength(text, code);
        char escape[12];
        if (length == 0) {
            std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned char>(text[0]));
            shown += escape;
        } else if (Escaped(code)) {
            std::snprintf(escape, sizeof escape, code < 0x80 ? "\\x%02X" : "\\u%04X", static_cast<unsigned>(code));
            shown += escape;
        } else if (code == '\\')
            shown += "\\\\";
        else
            shown.append(text.substr(0, length));
        text.remove_prefix(length == 0 ? 1 : length);
    }
    return shown;
}

TPropertyValue::TPropertyValue(std::shared_ptr<const std::string> className, std::shared_ptr<const std::string> owner,
                               std::string property, TKind kind)
    : className_(std::move(className)), owner_(std::move(owner)), property_(std::move(property)), kind_(kind)
{
}

std::string TPropertyValue::Where() const
{
    return "property " + LayoutText(property_) + " of " + *owner_;
}

void TPropertyValue::SetNumber(bool whole, bool inRange, int value)
{
    whole_ = whole;
    inRange_ = inRange;
    integer_ = value;
}

void TPropertyValue::AddListItem(bool isText, std::string text)
{
    list_.emplace_back(isText, std::move(text));
}

void TPropertyValue::Fail(const std::string& what) const
{
    throw EComponentError("Layout of " + *className_ + ": " + Where() + " " + what);
}

int TPropertyValue::Integer(int min, int max) const
{
    if (kind_ != TKind::Number || !whole_)
        Fail("needs a whole number");
    if (!inRange_ || integer_ < min || integer_ > max)
        Fail("is out of range (" + std::to_string(min) + " to " + std::to_string(max) + ")");
    return integer_;
}

bool TPropertyValue::Boolean() const
{
    if (kind_ != TKind::Boolean)
        Fail("needs true or false");
    return boolean_;
}

std::string TPropertyValue::Text() const
{
    if (kind_ != TKind::Text)
        Fail("needs a text");
    return text_;
}

std::vector<std::string> TPropertyValue::Texts() const
{
    if (kind_ != TKind::List)
        Fail("needs a list of texts");
    std::vector<std::string> texts;
    for (const auto& [isText, text] : list_) {
        if (!isText)
            Fail("needs a list of texts");
        texts.push_back(text);
    }
    return texts;
}

TNotifyEvent TPropertyValue::Handler() const
{
    const std::string name = Text();
    if (!lookup_)
        Fail("names a handler where none can be bound");
    return (*lookup_)(name);
}

TColor TPropertyValue::Color() const
{
    return Enumerated<TColor>({{"clBtnFace", TColor::clBtnFace},
                               {"clWindowText", TColor::clWindowText},
                               {"clWindow", TColor::clWindow},
                               {"clAppWorkSpace", TColor::clAppWorkSpace},
                               {"cl3DLight", TColor::cl3DLight}});
}

bool TPropertyValue::operator==(const TPropertyValue& other) const
{
    return *className_ == *other.className_ && *owner_ == *other.owner_ && property_ == other.property_ && kind_ == other.kind_
           && whole_ == other.whole_ && inRange_ == other.inRange_ && integer_ == other.integer_ && boolean_ == other.boolean_
           && text_ == other.text_ && list_ == other.list_ && lookup_ == other.lookup_;
}
