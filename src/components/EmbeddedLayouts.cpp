#include "EmbeddedLayouts.h"

#include <map>
#include <string_view>

namespace EmbeddedLayouts {
namespace {

// Made on first use: the generated sources add to it while static objects are initialised.
std::map<std::string, std::string_view, std::less<>>& Table()
{
    static std::map<std::string, std::string_view, std::less<>> table;
    return table;
}

}  // namespace

bool Add(std::initializer_list<Layout> layouts)
{
    for (const Layout& layout : layouts)
        Table().insert_or_assign(layout.className, std::string_view(reinterpret_cast<const char*>(layout.bytes), layout.size));
    return true;
}

std::optional<std::string> Find(const std::string& className)
{
    const auto layout = Table().find(className);
    if (layout == Table().end())
        return std::nullopt;
    return std::string(layout->second);
}

}  // namespace EmbeddedLayouts
