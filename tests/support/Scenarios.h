// The scenario files of tests/scenarios, where every platform's tests read the machine's facts: the
// window's controls and their rectangles (window.json), the purchase table (purchases.json), what a
// screen reader is told (behaviour.json).
#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace scenarios {

// A JSON file's content, read once; a missing or broken file fails the suite loudly.
inline const nlohmann::json& JsonFile(const std::string& path)
{
    static std::map<std::string, nlohmann::json> files;
    auto at = files.find(path);
    if (at == files.end()) {
        std::ifstream in(path);
        if (!in)
            throw std::runtime_error("no file " + path);
        at = files.emplace(path, nlohmann::json::parse(in)).first;
    }
    return at->second;
}

// A scenario file of tests/scenarios.
inline const nlohmann::json& File(const std::string& name) { return JsonFile(std::string(MOLVENDRA_SCENARIOS) + "/" + name); }

// The machine's layout, where its fonts and colours are set.
inline const nlohmann::json& Layout() { return JsonFile(MOLVENDRA_LAYOUT); }

// A property of the layout's object (a control's name, or the form's), or null where it is not set.
inline nlohmann::json LayoutProperty(const std::string& object, const std::string& property)
{
    const nlohmann::json& form = Layout();
    const auto valueIn = [&](const nlohmann::json& o) {
        for (const auto& p : o["properties"])
            if (p[0] == property)
                return p[1];
        return nlohmann::json();
    };
    if (form["object"] == object)
        return valueIn(form);
    for (const auto& c : form["controls"])
        if (c["object"] == object)
            return valueIn(c);
    throw std::runtime_error("no object " + object + " in the layout");
}

// A colour of the page's light palette ("--face: #d4d0c8;" in its style sheet's first rule), the
// classic desktop's colours that every port shows.
inline std::string PageColour(const std::string& name)
{
    std::ifstream in(MOLVENDRA_PAGE_STYLE);
    const std::string wanted = "--" + name + ":";
    for (std::string line; std::getline(in, line);) {
        const auto at = line.find(wanted);
        if (at == std::string::npos)
            continue;
        std::string value = line.substr(at + wanted.size());
        value = value.substr(value.find_first_not_of(' '));
        value = value.substr(0, value.find(';'));
        if (value.rfind("var(--", 0) == 0)
            return PageColour(value.substr(6, value.size() - 7));
        return value;
    }
    throw std::runtime_error("no colour --" + name + " in the page's style sheet");
}

inline QString Q(const nlohmann::json& text) { return QString::fromStdString(text.get<std::string>()); }

inline QRect Rect(const nlohmann::json& r) { return QRect(r[0].get<int>(), r[1].get<int>(), r[2].get<int>(), r[3].get<int>()); }

// The window's controls in layout order.
inline const nlohmann::json& Controls() { return File("window.json")["controls"]; }

inline const nlohmann::json& Control(const std::string& name)
{
    for (const auto& c : Controls())
        if (c["name"] == name)
            return c;
    throw std::runtime_error("no control " + name + " in window.json");
}

// What the last click of the behaviour row named so says.
inline QStringList Said(const std::string& name)
{
    for (const auto& c : File("behaviour.json")["rows"])
        if (c["name"] == name && c.contains("said")) {
            QStringList said;
            for (const auto& s : c["said"])
                said << Q(s);
            return said;
        }
    throw std::runtime_error("no row " + name + " with what it says in behaviour.json");
}

}  // namespace scenarios
