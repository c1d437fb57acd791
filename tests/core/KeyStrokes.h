// Keys as the scenario tables write them ("Ctrl+Shift+Right"), as the platform reports them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "Platform.h"

// "Ctrl+Shift+Right" as the platform reports it.
inline Platform::KeyStroke KeyStrokeOf(const std::string& text)
{
    using Platform::Key;
    Platform::KeyStroke stroke;
    size_t at = 0;
    for (size_t plus; (plus = text.find('+', at)) != std::string::npos; at = plus + 1) {
        const std::string modifier = text.substr(at, plus - at);
        if (modifier == "Shift")
            stroke.Shift = true;
        else if (modifier == "Ctrl")
            stroke.Ctrl = true;
        else if (modifier == "Alt")
            stroke.Alt = true;
        else
            ADD_FAILURE() << "no modifier " << modifier << " in " << text;
    }
    const std::string key = text.substr(at);
    const std::pair<const char*, Key> keys[] = {{"Tab", Key::Tab},     {"Enter", Key::Enter}, {"Escape", Key::Escape},
                                                {"Space", Key::Space}, {"Left", Key::Left},   {"Right", Key::Right},
                                                {"Up", Key::Up},       {"Down", Key::Down}};
    for (const auto& [name, code] : keys)
        if (key == name)
            stroke.Code = code;
    if (stroke.Code == Key::Other)
        ADD_FAILURE() << "no key " << key << " in " << text;
    return stroke;
}
