// The window layouts compiled into a program, by the name of their form class: where a platform
// keeps them in the program itself rather than in the system's resources of the executable. The
// build writes one source for each set of layouts (cmake/Layouts.cmake), which adds them here
// before the program's entry runs.
//
// The build turns a layout into code that makes it with a Builder, so that the program does not
// read JSON at start. A layout the build cannot turn into exactly what ReadLayout gives (a number
// that is not a plain whole one, text that is not a layout of its class) stays text, read at start
// by ReadLayout, which then fails with its own message.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

#include "LayoutReader.h"

namespace EmbeddedLayouts {

struct Layout {
    const char* className;
    // The layout as made by the build's code, or nullptr where the layout stays text.
    TLayout (*make)();
    const unsigned char* bytes;
    std::size_t size;
};

// Returns true, so that a generated source can add its layouts as a variable's initialiser.
bool Add(std::initializer_list<Layout> layouts);

std::optional<TLayout> Find(const std::string& className);

// Makes a layout as ReadLayout reads it: the form, then its properties, then each control
// followed by its properties, in the order of the text.
class Builder {
public:
    Builder(const char* className, const char* formObject);
    void Control(const char* object, const char* className);

    void Number(const char* property, int value);
    void Boolean(const char* property, bool value);
    void Text(const char* property, const char* value);
    // Each item a text, or nullptr for an item that is not a text.
    void List(const char* property, std::initializer_list<const char*> items);
    // A value of no type a property takes (null, an object).
    void Other(const char* property);

    TLayout Done() { return std::move(layout_); }

private:
    TPropertyValue& Add(const char* property, TPropertyValue::TKind kind);

    TLayout layout_;
    TLayoutObject* current_;
    std::shared_ptr<const std::string> className_, owner_;
};

}  // namespace EmbeddedLayouts
