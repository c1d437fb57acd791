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

// The file's content, read once; a missing or broken file fails the suite loudly.
inline const nlohmann::json& File(const std::string& name)
{
    static std::map<std::string, nlohmann::json> files;
    auto at = files.find(name);
    if (at == files.end()) {
        std::ifstream in(std::string(MOLVENDRA_SCENARIOS) + "/" + name);
        if (!in)
            throw std::runtime_error("no scenario file " + name);
        at = files.emplace(name, nlohmann::json::parse(in)).first;
    }
    return at->second;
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
