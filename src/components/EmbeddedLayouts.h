// The window layouts compiled into a program, by the name of their form class: where a platform
// keeps them in the program itself rather than in the system's resources of the executable. The
// build writes one source for each set of layouts (cmake/Layouts.cmake), which adds them here
// before the program's entry runs.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>

namespace EmbeddedLayouts {

struct Layout {
    const char* className;
    const unsigned char* bytes;
    std::size_t size;
};

// Returns true, so that a generated source can add its layouts as a variable's initialiser.
bool Add(std::initializer_list<Layout> layouts);

std::optional<std::string> Find(const std::string& className);

}  // namespace EmbeddedLayouts
