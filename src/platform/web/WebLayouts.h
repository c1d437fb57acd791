// The window layouts compiled into the page's program, by the name of their form class (generated
// by CMake from the layout files, see CMakeLists.txt).
#pragma once

#include <optional>
#include <string>

namespace WebLayouts {

std::optional<std::string> Find(const std::string& className);

}  // namespace WebLayouts
