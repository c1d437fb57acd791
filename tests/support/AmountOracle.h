// An exact reference for FormatFixed(value, 2, separator), computed with integers only, shared by the
// fuzz target (fuzz/fuzz_amount.cpp) and the deterministic run in tests/tst_robustness.cpp.
//
// Which inputs it covers: every finite long double whose magnitude is below 2^64, of either sign,
// zeros, subnormals and tiny values included, with any separator. That holds every amount the
// program formats (all below 10 in magnitude). For NaN, infinities and larger values it answers
// nothing (std::nullopt); FormatFixed's own contract for those is checked separately.
//
// How: frexpl splits |v| exactly into m * 2^e with 0.5 <= m < 1, and m * 2^64 is then a whole
// number S below 2^64 (the 64-bit significand, fewer bits for a subnormal), so |v| = S * 2^(e-64)
// exactly. The cents are 100 * S / 2^(64-e), rounded half away from zero, on unsigned __int128,
// where 100 * S < 2^71 always fits.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

namespace amount_oracle {

using u128 = unsigned __int128;

// |v| in whole cents, rounded half away from zero; nothing outside the covered inputs.
inline std::optional<u128> Cents(long double v)
{
    if (!std::isfinite(v))
        return std::nullopt;
    int e = 0;
    const long double m = std::frexp(std::fabs(v), &e);
    if (m == 0)
        return u128(0);
    if (e > 64)
        return std::nullopt;
    const auto s = static_cast<std::uint64_t>(std::ldexp(m, 64));  // exact: at most 64 bits
    const int shift = 64 - e;                                       // |v| = s / 2^shift
    if (shift >= 72)
        return u128(0);  // 100 * s < 2^71 <= 2^(shift-1): below half a cent
    const u128 hundredS = u128(100) * s;
    const u128 half = shift == 0 ? 0 : u128(1) << (shift - 1);
    return (hundredS + half) >> shift;
}

inline std::string Decimal(u128 n)
{
    std::string digits;
    do {
        digits.insert(digits.begin(), char('0' + int(n % 10)));
        n /= 10;
    } while (n != 0);
    return digits;
}

// The text FormatFixed(v, 2, separator) must give, for every covered input.
inline std::optional<std::string> Text(long double v, char separator)
{
    const std::optional<u128> cents = Cents(v);
    if (!cents)
        return std::nullopt;
    std::string text = std::signbit(v) && *cents != 0 ? "-" : "";
    text += Decimal(*cents / 100);
    text += separator;
    text += char('0' + int(*cents % 100 / 10));
    text += char('0' + int(*cents % 10));
    return text;
}

// The x87 80-bit encoding of a value: 64-bit significand, then sign and 15-bit exponent.
struct Bits {
    std::uint64_t significand;
    std::uint16_t signExponent;
};

inline Bits BitsOf(long double v)
{
    Bits b{};
    std::memcpy(&b.significand, &v, 8);
    std::memcpy(&b.signExponent, reinterpret_cast<const char*>(&v) + 8, 2);
    return b;
}

// A canonical value from raw bits: the explicit integer bit is set exactly when the exponent is not
// zero (no unnormals or pseudo-denormals, which no arithmetic produces), and NaNs are quiet.
inline long double FromBits(std::uint64_t significand, std::uint16_t signExponent)
{
    const bool exponentZero = (signExponent & 0x7fff) == 0;
    const bool exponentMax = (signExponent & 0x7fff) == 0x7fff;
    significand = exponentZero ? significand & ~(std::uint64_t(1) << 63) : significand | (std::uint64_t(1) << 63);
    if (exponentMax && (significand << 1) != 0)
        significand |= std::uint64_t(1) << 62;
    long double v = 0;
    std::memcpy(&v, &significand, 8);
    std::memcpy(reinterpret_cast<char*>(&v) + 8, &signExponent, 2);
    return v;
}

// FormatFixed's contract beyond the covered inputs: INF, -INF, NAN, or a plain fixed-point text.
inline bool PlausibleOutsideCover(long double v, const std::string& text, char separator)
{
    if (std::isnan(v))
        return text == "NAN";
    if (std::isinf(v))
        return text == (v < 0 ? "-INF" : "INF");
    size_t i = text.size() > 0 && text[0] == '-' ? 1 : 0;
    const size_t firstDigit = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
        ++i;
    return i > firstDigit && text[firstDigit] != '0' && i + 3 == text.size() && text[i] == separator
           && text[i + 1] >= '0' && text[i + 1] <= '9' && text[i + 2] >= '0' && text[i + 2] <= '9';
}

}  // namespace amount_oracle
