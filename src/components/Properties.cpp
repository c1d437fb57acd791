#include "Properties.h"

TPropertyValue::TPropertyValue(std::shared_ptr<const std::string> className, std::shared_ptr<const std::string> owner,
                               std::string property, TKind kind)
    : className_(std::move(className)), owner_(std::move(owner)), property_(std::move(property)), kind_(kind)
{
}

std::string TPropertyValue::Where() const
{
    return "property " + property_ + " of " + *owner_;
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
