#include "XFunctions.h"

#include <dlfcn.h>

namespace {

// A library the process has loaded already; none is loaded here.
void* Loaded(const char* name) { return dlopen(name, RTLD_LAZY | RTLD_NOLOAD); }

template <typename Function>
bool Take(void* library, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

const XFunctions* Load()
{
    static XFunctions functions;
    static XFunctions::Xlib xlib;
    void* xcb = Loaded("libxcb.so.1");
    if (!xcb)
        return nullptr;
#define MOLVENDRA_TAKE(name) &&Take(library, #name, functions.name)
    void* library = xcb;
    if (!(true MOLVENDRA_XCB_FUNCTIONS(MOLVENDRA_TAKE)))
        return nullptr;
#undef MOLVENDRA_TAKE
#define MOLVENDRA_TAKE(name) &&Take(library, #name, xlib.name)
    library = Loaded("libX11.so.6");
    functions.xlib = library && (true MOLVENDRA_XLIB_FUNCTIONS(MOLVENDRA_TAKE)) ? &xlib : nullptr;
#undef MOLVENDRA_TAKE
    return &functions;
}

}  // namespace

const XFunctions* LoadedXFunctions()
{
    static const XFunctions* const functions = Load();
    return functions;
}
