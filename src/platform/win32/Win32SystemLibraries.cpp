#include "Win32SystemLibraries.h"

#include <string>

namespace {

// Windows 8 has SetDefaultDllDirectories, Windows 7 only with update KB2533623, which brings the
// LOAD_LIBRARY_SEARCH flags with it. It is looked up rather than imported, so that the program
// starts without the update; where it is found, the flags may be used.
using SetDefaultDllDirectoriesFunction = BOOL(WINAPI*)(DWORD);

SetDefaultDllDirectoriesFunction SetDefaultDllDirectoriesIfPresent()
{
    static const auto function = reinterpret_cast<SetDefaultDllDirectoriesFunction>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "SetDefaultDllDirectories")));
    return function;
}

} // namespace

void Win32SystemLibraries::RestrictSearch()
{
    if (const auto setDefaultDllDirectories = SetDefaultDllDirectoriesIfPresent())
        setDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
}

HMODULE Win32SystemLibraries::Load(const wchar_t* name)
{
    if (SetDefaultDllDirectoriesIfPresent())
        return LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    // Without the update: the file by its full path, its own dependencies searched from there.
    std::wstring path(MAX_PATH, L'\0');
    const UINT length = GetSystemDirectoryW(path.data(), static_cast<UINT>(path.size()));
    if (length == 0 || length >= path.size())
        return nullptr;
    path.resize(length);
    path += L'\\';
    path += name;
    return LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}
