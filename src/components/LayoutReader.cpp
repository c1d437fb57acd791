#include "LayoutReader.h"

#include <climits>
#include <cmath>

#include <nlohmann/json.hpp>

using nlohmann::json;

void LayoutError(const std::string& className, const std::string& what)
{
    throw EComponentError("Layout of " + className + ": " + what);
}

namespace {

class Reader {
public:
    explicit Reader(const std::string& className)
        : class_(className), sharedClass_(std::make_shared<const std::string>(className))
    {
    }

    std::string Text(const json& v, const std::string& where) const
    {
        if (!v.is_string())
            LayoutError(class_, where + " needs a text");
        return v.get<std::string>();
    }

    // A member of an object, or null when the object lacks it.
    static const json& Member(const json& object, const char* name)
    {
        static const json missing;
        const auto at = object.find(name);
        return at == object.end() ? missing : *at;
    }

    // Messages name the property only when they are made: most values are never wrong.
    TPropertyValue Value(const json& v, const std::shared_ptr<const std::string>& owner, const std::string& property) const
    {
        const auto make = [&](TPropertyValue::TKind kind) { return TPropertyValue(sharedClass_, owner, property, kind); };
        if (v.is_number()) {
            TPropertyValue value = make(TPropertyValue::TKind::Number);
            if (v.is_number_integer()) {
                const bool inRange = v.is_number_unsigned() ? v.get<std::uint64_t>() <= std::uint64_t(INT_MAX)
                                                            : v.get<std::int64_t>() >= INT_MIN && v.get<std::int64_t>() <= INT_MAX;
                value.SetNumber(true, inRange, inRange ? static_cast<int>(v.get<std::int64_t>()) : 0);
            } else {
                const double d = v.get<double>();
                const bool whole = std::isfinite(d) && d == std::trunc(d);
                const bool inRange = whole && d >= INT_MIN && d <= INT_MAX;
                value.SetNumber(whole, inRange, inRange ? static_cast<int>(d) : 0);
            }
            return value;
        }
        if (v.is_boolean()) {
            TPropertyValue value = make(TPropertyValue::TKind::Boolean);
            value.SetBoolean(v.get<bool>());
            return value;
        }
        if (v.is_string()) {
            TPropertyValue value = make(TPropertyValue::TKind::Text);
            value.SetText(v.get<std::string>());
            return value;
        }
        if (v.is_array()) {
            TPropertyValue value = make(TPropertyValue::TKind::List);
            for (const json& item : v)
                value.AddListItem(item.is_string(), item.is_string() ? item.get<std::string>() : std::string());
            return value;
        }
        return make(TPropertyValue::TKind::Other);
    }

    // `owner` names the object in messages: the form's name, or "B_Go (TButton)".
    std::vector<TLayoutProperty> Properties(const json& v, const std::string& name, const std::string& owner) const
    {
        std::vector<TLayoutProperty> properties;
        if (v.is_null())
            return properties;
        const auto malformed = [&] { LayoutError(class_, "the properties of " + name + " need a list of [name, value] pairs"); };
        if (!v.is_array())
            malformed();
        const auto sharedOwner = std::make_shared<const std::string>(owner);
        properties.reserve(v.size());
        for (const json& pair : v) {
            if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string())
                malformed();
            const std::string& property = pair[0].get_ref<const std::string&>();
            properties.push_back({property, Value(pair[1], sharedOwner, property)});
        }
        return properties;
    }

    TLayoutObject Control(const json& description) const
    {
        if (!description.is_object())
            LayoutError(class_, "every control needs an object");
        TLayoutObject control;
        control.Object = Text(Member(description, "object"), "a control's object name");
        control.ClassName = Text(Member(description, "class"), "the class of " + control.Object);
        control.Properties = Properties(Member(description, "properties"), control.Object,
                                        control.Object + " (" + control.ClassName + ")");
        return control;
    }

private:
    const std::string& class_;
    std::shared_ptr<const std::string> sharedClass_;
};

TLayout Read(const std::string& className, const std::string& text)
{
    const json root = json::parse(text);
    if (!root.is_object())
        LayoutError(className, "the layout needs an object");

    const Reader reader(className);
    TLayout layout;
    layout.Form.ClassName = reader.Text(Reader::Member(root, "class"), "the form's class");
    if (layout.Form.ClassName != className)
        LayoutError(className, "it describes a form of another class");
    layout.Form.Object = reader.Text(Reader::Member(root, "object"), "the form's object name");
    layout.Form.Properties = reader.Properties(Reader::Member(root, "properties"), layout.Form.Object, layout.Form.Object);

    const json& controls = Reader::Member(root, "controls");
    if (!controls.is_null() && !controls.is_array())
        LayoutError(className, "\"controls\" needs a list");
    if (controls.is_array())
        for (const json& control : controls)
            layout.Controls.push_back(reader.Control(control));
    return layout;
}

}  // namespace

TLayout ReadLayout(const std::string& className, const std::string& text)
{
    // The JSON library's errors become the layout's own: a number beyond a double (1e400) is one.
    try {
        return Read(className, text);
    } catch (const json::parse_error& e) {
        LayoutError(className, "not valid JSON at offset " + std::to_string(e.byte) + ": " + e.what());
    } catch (const json::exception& e) {
        LayoutError(className, std::string("not readable as JSON: ") + e.what());
    }
}
