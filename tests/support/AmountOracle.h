// An exact reference for FormatFixed(value, 2, separator), computed with integers only, shared by the
// fuzz target (fuzz/fuzz_amount.cpp) and the money test (tests/portable/tst_money.cpp). It reads a value from its x87 80-bit encoding and knows
// nothing of the Extended type, so a fault there cannot hide in both.
//
// Which inputs it covers: every finite value whose magnitude is below 2^64, of either sign, zeros,
// subnormals and tiny values included, with any separator. That holds every amount the program
// formats (all below 10 in magnitude). For NaN, infinities and larger values it answers nothing
// (std::nullopt); FormatFixed's own contract for those is checked separately.
//
// How: the encoding gives |v| = S * 2^-shift exactly, S the 64-bit significand. The cents are
// (100 * S + 2^(shift-1)) / 2^shift, rounded down: half away from zero. 100 * S needs 71 bits, so it
// is formed on three 32-bit limbs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace amount_oracle {

// The x87 80-bit encoding of a value: 64-bit significand, then sign and 15-bit exponent.
struct Bits {
    std::uint64_t significand;
    std::uint16_t signExponent;
};

inline bool Negative(Bits b) { return (b.signExponent & 0x8000) != 0; }
inline int Field(Bits b) { return b.signExponent & 0x7fff; }

// |v| in whole cents, rounded half away from zero, as decimal digits; nothing outside the cover.
inline std::optional<std::string> CentDigits(Bits b)
{
    const int field = Field(b);
    if (field == 0x7fff)
        return std::nullopt;
    // |v| = S * 2^(field - 16446) for a normal value, S * 2^-16445 for a subnormal one.
    const int shift = field == 0 ? 16445 : 16446 - field;
    if (shift < 0)
        return std::nullopt;  // 2^64 or more
    if (shift >= 72 || b.significand == 0)
        return std::string("0");  // 100 * S < 2^71 <= 2^(shift-1): below half a cent
    std::uint32_t limb[3] = {std::uint32_t(b.significand), std::uint32_t(b.significand >> 32), 0};
    std::uint64_t carry = 0;
    for (auto& l : limb) {
        const std::uint64_t t = std::uint64_t(l) * 100 + carry;
        l = std::uint32_t(t);
        carry = t >> 32;
    }
    if (shift > 0) {
        carry = std::uint64_t(1) << ((shift - 1) % 32);
        for (int i = (shift - 1) / 32; i < 3 && carry != 0; ++i) {
            const std::uint64_t t = std::uint64_t(limb[i]) + carry;
            limb[i] = std::uint32_t(t);
            carry = t >> 32;
        }
        for (int n = 0; n < shift; ++n) {  // one bit at a time: slow, and plainly right
            limb[0] = (limb[0] >> 1) | (limb[1] << 31);
            limb[1] = (limb[1] >> 1) | (limb[2] << 31);
            limb[2] >>= 1;
        }
    }
    std::string digits;
    do {
        std::uint64_t remainder = 0;
        for (int i = 2; i >= 0; --i) {
            const std::uint64_t t = (remainder << 32) | limb[i];
            limb[i] = std::uint32_t(t / 10);
            remainder = t % 10;
        }
        digits.insert(digits.begin(), char('0' + remainder));
    } while (limb[0] != 0 || limb[1] != 0 || limb[2] != 0);
    return digits;
}

// The text FormatFixed(v, 2, separator) must give, for every covered input.
inline std::optional<std::string> Text(Bits b, std::string_view separator)
{
    std::optional<std::string> cents = CentDigits(b);
    if (!cents)
        return std::nullopt;
    const bool zero = *cents == "0";
    cents->insert(0, cents->size() < 3 ? 3 - cents->size() : 0, '0');
    std::string text = Negative(b) && !zero ? "-" : "";
    text.append(*cents, 0, cents->size() - 2);
    text += separator;
    text.append(*cents, cents->size() - 2, 2);
    return text;
}

// A canonical encoding from raw bits: the explicit integer bit is set exactly when the exponent is
// not zero (no unnormals or pseudo-denormals, which no arithmetic produces), and NaNs are quiet.
inline Bits Canonical(std::uint64_t significand, std::uint16_t signExponent)
{
    const bool exponentZero = (signExponent & 0x7fff) == 0;
    const bool exponentMax = (signExponent & 0x7fff) == 0x7fff;
    significand = exponentZero ? significand & ~(std::uint64_t(1) << 63) : significand | (std::uint64_t(1) << 63);
    if (exponentMax && (significand << 1) != 0)
        significand |= std::uint64_t(1) << 62;
    return {significand, signExponent};
}

// The neighbour of a finite non-zero value one unit in the last place away from zero (up) or toward
// it (!up), staying finite and of the same sign.
inline Bits Next(Bits b, bool up)
{
    const std::uint16_t sign = b.signExponent & 0x8000;
    int field = Field(b);
    std::uint64_t s = b.significand;
    if (up) {
        if (++s == 0) {  // past the top of the binade
            s = std::uint64_t(1) << 63;
            ++field;
        } else if (field == 0 && (s >> 63) != 0) {
            field = 1;  // the largest subnormal's neighbour is the smallest normal
        }
    } else {
        if (field > 1 && s == (std::uint64_t(1) << 63)) {
            s = ~std::uint64_t(0);
            --field;
        } else {
            --s;
            if (field == 1 && (s >> 63) == 0)
                field = 0;
        }
    }
    return {s, std::uint16_t(sign | field)};
}

// FormatFixed's contract beyond the covered inputs: INF, -INF, NAN, or a plain fixed-point text.
inline bool PlausibleOutsideCover(Bits b, const std::string& text, std::string_view separator)
{
    if (Field(b) == 0x7fff)
        return text == ((b.significand << 1) != 0 ? "NAN" : Negative(b) ? "-INF" : "INF");
    size_t i = text.size() > 0 && text[0] == '-' ? 1 : 0;
    const size_t firstDigit = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
        ++i;
    const size_t cents = i + separator.size();
    return i > firstDigit && text[firstDigit] != '0' && cents + 2 == text.size() && text.compare(i, separator.size(), separator) == 0
           && text[cents] >= '0' && text[cents] <= '9' && text[cents + 1] >= '0' && text[cents + 1] <= '9';
}

}  // namespace amount_oracle
