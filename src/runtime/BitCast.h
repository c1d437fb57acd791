// std::bit_cast on every target. Where the C++ library lacks it (libc++ 13, as the WebAssembly
// compiler ships it) the compiler's built-in, which std::bit_cast is made of elsewhere, stands in:
// the same bits, also in constant expressions.
#pragma once

#include <bit>

#if !defined(__cpp_lib_bit_cast)
#include <type_traits>

namespace std {

template <class To, class From>
    requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>)
constexpr To bit_cast(const From& from) noexcept
{
    return __builtin_bit_cast(To, from);
}

}  // namespace std
#endif
