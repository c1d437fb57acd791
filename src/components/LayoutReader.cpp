#include "LayoutReader.h"

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

using nlohmann::json;

void LayoutError(const std::string& className, const std::string& what)
{
    throw EComponentError("Layout of " + className + ": " + what);
}

namespace {

// Builds the document as the library's own parser does, but fails on a key that an object holds
// twice, which the library would take silently, the last one winning. Its messages show the
// layout's text as LayoutText does: the library's own quote the input without a bound.
class DocumentReader final : public nlohmann::json_sax<json> {
public:
    json root;
    // Why reading stopped; empty while it goes on.
    std::string error;

    bool null() override { return Add(nullptr); }
    bool boolean(bool value) override { return Add(value); }
    bool number_integer(number_integer_t value) override { return Add(value); }
    bool number_unsigned(number_unsigned_t value) override { return Add(value); }
    bool number_float(number_float_t value, const string_t&) override { return Add(value); }
    bool string(string_t& value) override { return Add(std::move(value)); }
    bool binary(binary_t& value) override { return Add(std::move(value)); }
    bool start_object(std::size_t) override { return Open(json::object()); }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(json::array()); }
    bool end_array() override { return Close(); }

    bool key(string_t& name) override
    {
        Frame& object = open_.back();
        const auto [at, added] = object.value->get_ref<json::object_t&>().try_emplace(std::move(name));
        object.key = &at->first;
        if (!added) {
            error = "duplicate key \"" + LayoutText(at->first) + "\" " + Where();
            return false;
        }
        member_ = &at->second;
        return true;
    }

    bool parse_error(std::size_t offset, const std::string& token, const nlohmann::detail::exception& e) override
    {
        // The library quotes the token it stopped at, however long, and its bytes as they are.
        std::string what = e.what();
        const std::string quoted = Quoted(token);
        const auto at = what.find(quoted);
        if (at != std::string::npos)
            what.replace(at, quoted.size(), Quoted(LayoutText(token)));
        else
            what = LayoutText(what, 4 * LayoutTextShown);
        // Its parse errors are numbered from 100, the others (a number beyond a double) from 200.
        error = e.id < 200 ? "not valid JSON at offset " + std::to_string(offset) + ": " + what
                           : "not readable as JSON: " + what;
        return false;
    }

private:
    // Texts are appended here, not joined with + after a literal: g++ 12 takes that form for an
    // overlapping copy (-Wrestrict).
    static std::string Quoted(const std::string& text)
    {
        std::string quoted(1, '\'');
        quoted.append(text).push_back('\'');
        return quoted;
    }

    struct Frame {
        json* value;
        const std::string* key;  // of the member being read, in an object
    };

    bool Add(json&& value)
    {
        Place() = std::move(value);
        return true;
    }
    bool Open(json&& container)
    {
        json& placed = Place();
        placed = std::move(container);
        open_.push_back({&placed, nullptr});
        return true;
    }
    bool Close()
    {
        open_.pop_back();
        return true;
    }
    // Where the next value goes. An open array is appended to only while none of its items is
    // open, so that the pointers to open values stay valid.
    json& Place()
    {
        if (open_.empty())
            return root;
        json& container = *open_.back().value;
        if (container.is_object())
            return *member_;
        container.push_back(nullptr);
        return container.back();
    }
    // The place of the innermost open object, such as "in controls[5]".
    std::string Where() const
    {
        if (open_.size() == 1)
            return "at the top level";
        std::string path;
        for (std::size_t i = 0; i + 1 < open_.size(); ++i) {
            if (path.size() > LayoutTextShown) {
                path += "…";
                break;
            }
            if (open_[i].value->is_array()) {
                path.push_back('[');
                path.append(std::to_string(open_[i].value->size() - 1)).push_back(']');
            } else {
                if (i != 0)
                    path.push_back('.');
                path.append(LayoutText(*open_[i].key));
            }
        }
        return std::string("in ").append(path);
    }

    std::vector<Frame> open_;
    json* member_ = nullptr;
};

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

    // `name` and `owner` name the object in messages, as LayoutText shows them: the form's name, or
    // "B_Go" and "B_Go (TButton)".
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
        const std::string object = LayoutText(control.Object);
        control.ClassName = Text(Member(description, "class"), "the class of " + object);
        control.Properties = Properties(Member(description, "properties"), object,
                                        object + " (" + LayoutText(control.ClassName) + ")");
        return control;
    }

private:
    const std::string& class_;
    std::shared_ptr<const std::string> sharedClass_;
};

TLayout Read(const std::string& className, const std::string& text)
{
    DocumentReader document;
    if (!json::sax_parse(text, &document))
        LayoutError(className, document.error);
    const json& root = document.root;
    if (!root.is_object())
        LayoutError(className, "the layout needs an object");

    const Reader reader(className);
    TLayout layout;
    layout.Form.ClassName = reader.Text(Reader::Member(root, "class"), "the form's class");
    if (layout.Form.ClassName != className)
        LayoutError(className, "it describes a form of another class");
    layout.Form.Object = reader.Text(Reader::Member(root, "object"), "the form's object name");
    const std::string form = LayoutText(layout.Form.Object);
    layout.Form.Properties = reader.Properties(Reader::Member(root, "properties"), form, form);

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
    // What the JSON library may still throw becomes the layout's own error.
    try {
        return Read(className, text);
    } catch (const json::exception& e) {
        LayoutError(className, "not readable as JSON: " + LayoutText(e.what(), 4 * LayoutTextShown));
    }
}
