#include "EmbeddedLayouts.h"

#include <map>
#include <string_view>

namespace EmbeddedLayouts {
namespace {

// Made on first use: the generated sources add to it while static objects are initialised.
std::map<std::string, Layout, std::less<>>& Table()
{
    static std::map<std::string, Layout, std::less<>> table;
    return table;
}

}  // namespace

bool Add(std::initializer_list<Layout> layouts)
{
    for (const Layout& layout : layouts)
        Table().insert_or_assign(layout.className, layout);
    return true;
}

std::optional<TLayout> Find(const std::string& className)
{
    const auto at = Table().find(className);
    if (at == Table().end())
        return std::nullopt;
    const Layout& layout = at->second;
    if (layout.make)
        return layout.make();
    return ReadLayout(className, std::string(reinterpret_cast<const char*>(layout.bytes), layout.size));
}

// The messages' names are those ReadLayout gives: "F_Main" for the form, "B_Go (TButton)" for a control.
Builder::Builder(const char* className, const char* formObject)
    : current_(&layout_.Form), className_(std::make_shared<const std::string>(className)),
      owner_(std::make_shared<const std::string>(LayoutText(formObject)))
{
    layout_.Form.Object = formObject;
    layout_.Form.ClassName = className;
}

void Builder::Control(const char* object, const char* className)
{
    current_ = &layout_.Controls.emplace_back();
    current_->Object = object;
    current_->ClassName = className;
    std::string owner = LayoutText(object);
    owner.append(" (").append(LayoutText(className)).push_back(')');
    owner_ = std::make_shared<const std::string>(std::move(owner));
}

TPropertyValue& Builder::Add(const char* property, TPropertyValue::TKind kind)
{
    current_->Properties.push_back({property, TPropertyValue(className_, owner_, property, kind)});
    return current_->Properties.back().Value;
}

void Builder::Number(const char* property, int value)
{
    Add(property, TPropertyValue::TKind::Number).SetNumber(true, true, value);
}

void Builder::Boolean(const char* property, bool value)
{
    Add(property, TPropertyValue::TKind::Boolean).SetBoolean(value);
}

void Builder::Text(const char* property, const char* value)
{
    Add(property, TPropertyValue::TKind::Text).SetText(value);
}

void Builder::List(const char* property, std::initializer_list<const char*> items)
{
    TPropertyValue& value = Add(property, TPropertyValue::TKind::List);
    for (const char* item : items)
        value.AddListItem(item != nullptr, item ? item : "");
}

void Builder::Other(const char* property)
{
    Add(property, TPropertyValue::TKind::Other);
}

}  // namespace EmbeddedLayouts
