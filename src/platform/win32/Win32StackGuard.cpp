// The stack protector's guard and the end of a program whose check failed, in every Windows
// executable of ours (cmake/Settings.cmake). GCC's own library of them seeds the guard through
// ADVAPI32, which our executables do not import; its fortified functions (__memcpy_chk and the
// like) are taken from it as they are, and call our __chk_fail.
#define _CRT_RAND_S
#include <windows.h>

#include <cstdint>
#include <cstdlib>

namespace {

// What Windows' own checks end a process with when they find its stack or a buffer overrun.
constexpr UINT StackBufferOverrun = 0xC0000409;

// Nothing more of the program runs: no exception handler, no destructor, no message box.
[[noreturn]] void Overrun()
{
    TerminateProcess(GetCurrentProcess(), StackBufferOverrun);
    __builtin_trap();
}

}  // namespace

extern "C" {

// Compared at the return of every function that keeps an array or an address-taken local on the
// stack. Not yet random, it stops a plain overrun of a zero-terminated string all the same.
std::uintptr_t __stack_chk_guard = 0xff0a0000;

[[noreturn]] void __stack_chk_fail()
{
    Overrun();
}

[[noreturn]] void __chk_fail()
{
    Overrun();
}

}  // extern "C"

namespace {

// Seeded before the other initialisers run, so that they are checked against the random guard
// too; itself unprotected, since the guard changes under it.
__attribute__((constructor(101), no_stack_protector)) void SeedStackGuard()
{
    std::uint64_t random = 0;
    for (int i = 0; i < 2; ++i) {
        // rand_s: the system's random numbers, through msvcrt, which Windows 7 has.
        unsigned int part = 0;
        if (rand_s(&part) != 0)
            return;
        random = random << 32 | part;
    }
    // Its first byte in memory zero: a string read past a buffer ends there, and one copied past
    // it cannot rebuild it.
    const auto guard = static_cast<std::uintptr_t>(random) & ~static_cast<std::uintptr_t>(0xff);
    if (guard != 0)
        __stack_chk_guard = guard;
}

}  // namespace
