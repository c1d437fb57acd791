// Loaded into a running program by the automation client (window_reader.exe --renew-locale): the
// process takes the decimal symbol that the user's registry now holds as its own, as every program
// does on Windows once the user has changed it. Wine keeps a process's regional settings from its
// start, and only a change the process makes itself renews them. The library does its work as it
// is loaded; the client unloads it again.
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID)
{
    if (reason != DLL_PROCESS_ATTACH)
        return TRUE;
    wchar_t symbol[16] = {};
    DWORD size = sizeof symbol;
    if (RegGetValueW(HKEY_CURRENT_USER, L"Control Panel\\International", L"sDecimal", RRF_RT_REG_SZ, nullptr, symbol,
                     &size) == ERROR_SUCCESS)
        SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, symbol);
    return TRUE;
}
