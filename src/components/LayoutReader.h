// Reading a form's layout description, and only reading it: the form applies what is read. The
// description is JSON, stored in the program under the name of the form's class:
//   { "object": name, "class": form class, "properties": [[name, value], ...],
//     "controls": [ { "object": name, "class": control class, "properties": [[name, value], ...] }, ... ] }
// Properties are pairs in a list because their order is the order in which they are set.
#pragma once

#include <string>
#include <vector>

#include "LayoutValue.h"

struct TLayoutProperty {
    std::string Name;
    TPropertyValue Value;
    bool operator==(const TLayoutProperty&) const = default;
};

// The form itself, or one of its controls.
struct TLayoutObject {
    std::string Object;
    std::string ClassName;
    std::vector<TLayoutProperty> Properties;
    bool operator==(const TLayoutObject&) const = default;
};

struct TLayout {
    TLayoutObject Form;
    std::vector<TLayoutObject> Controls;
    bool operator==(const TLayout&) const = default;
};

// Reads the layout `text` of the form class `className`. What is not a layout of that class fails
// with an EComponentError that begins "Layout of <className>: ", an object with a key twice
// included; the layout's texts in it are shown as LayoutText shows them.
TLayout ReadLayout(const std::string& className, const std::string& text);

// An error in the layout of `className`.
[[noreturn]] void LayoutError(const std::string& className, const std::string& what);
