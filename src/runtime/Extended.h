// Extended: the number type in which the machine computes money. Its values are those of the x87
// 80-bit extended format (sign, 15-bit exponent, 64-bit significand), but every operation is done on
// integers, so the results are the same bits on every processor and with every compiler, whatever
// `long double` is there and whatever the floating-point unit is set to.
//
// What it does, each exactly as IEEE 754 prescribes with rounding to nearest, ties to even:
//   - Extended(float) holds the float exactly (Extended(double) too, explicitly); NaNs and
//     infinities included. Extended() is +0.
//   - a + b and a - b: the exact result rounded once to a 64-bit significand. A result beyond the
//     largest finite value is an infinity. x - x is +0. Below 2^-16382 a sum is always exact (both
//     operands are multiples of 2^-16445, as gradual underflow keeps them), so nothing is rounded
//     at the bottom of the range.
//   - NaNs as the x87 unit gives them: inf - inf (an invalid operation) is its default NaN, which
//     is negative; a NaN operand is the result as it is, also when subtracted; of two NaNs, the
//     positive one.
//   - static_cast<float>(x): rounded once to single precision, subnormals and overflow included.
//   - comparison: exact; a NaN is unordered, +0 equals -0.
//   - 0.1_ext, Extended::Nearest("1.29"): the value nearest to a decimal, formed at compile time
//     (the literal) from up to 40 significant digits and magnitudes from about 1e-200 to 1e200.
//   - ToBits()/FromBits(): the x87 80-bit encoding, to pin constants and to compare with hardware.
// What it does not do: multiply, divide, other rounding modes, exceptions or traps, NaN payloads.
#pragma once

#include <compare>
#include <concepts>
#include <cstdint>
#include <string_view>

#include "BitCast.h"

class Extended {
public:
    // The x87 80-bit encoding: sign and biased exponent in 16 bits, the significand with its
    // explicit integer bit in 64.
    struct Bits {
        std::uint16_t signExponent;
        std::uint64_t significand;
        friend constexpr bool operator==(const Bits&, const Bits&) = default;
    };

    static constexpr int MaxExponent = 16383;  // the largest finite value is below 2^16384
    static constexpr int MinExponent = -16382;  // of a normal value; exact results go below it

    constexpr Extended() = default;

    template <std::same_as<float> F>
    constexpr Extended(F value)  // NOLINT: exact, so implicit like float's own promotion
    {
        const auto bits = std::bit_cast<std::uint32_t>(value);
        negative_ = (bits >> 31) != 0;
        const int field = int((bits >> 23) & 0xff);
        const std::uint32_t fraction = bits & 0x7fffff;
        if (field == 0xff)
            kind_ = fraction == 0 ? Kind::Infinite : Kind::NaN;
        else if (field != 0)
            SetFinite(fraction | 0x800000, field - 150);
        else if (fraction != 0)
            SetFinite(fraction, -149);
    }

    template <std::same_as<double> D>
    explicit constexpr Extended(D value)
    {
        const auto bits = std::bit_cast<std::uint64_t>(value);
        negative_ = (bits >> 63) != 0;
        const int field = int((bits >> 52) & 0x7ff);
        const std::uint64_t fraction = bits & ((std::uint64_t(1) << 52) - 1);
        if (field == 0x7ff)
            kind_ = fraction == 0 ? Kind::Infinite : Kind::NaN;
        else if (field != 0)
            SetFinite(fraction | (std::uint64_t(1) << 52), field - 1075);
        else if (fraction != 0)
            SetFinite(fraction, -1074);
    }

    static constexpr Extended Infinity(bool negative = false)
    {
        Extended x;
        x.kind_ = Kind::Infinite;
        x.negative_ = negative;
        return x;
    }
    static constexpr Extended NaN(bool negative = false)
    {
        Extended x;
        x.kind_ = Kind::NaN;
        x.negative_ = negative;
        return x;
    }

    // The value nearest to a decimal such as "0.1", "-4.89" or "25e-3"; ill-formed at compile time
    // (and throws at run time) for anything else or beyond the digits and range above.
    static constexpr Extended Nearest(std::string_view decimal);

    static constexpr Extended FromBits(Bits bits)
    {
        Extended x;
        x.negative_ = (bits.signExponent & 0x8000) != 0;
        const int field = bits.signExponent & 0x7fff;
        const bool integerBit = (bits.significand >> 63) != 0;
        if (field == 0x7fff)
            x.kind_ = integerBit && (bits.significand << 1) == 0 ? Kind::Infinite : Kind::NaN;
        else if (field == 0) {
            // Subnormal (or pseudo-denormal, which the hardware reads the same way).
            if (bits.significand != 0)
                x.SetFinite(bits.significand, MinExponent - 63);
        } else if (!integerBit)
            x.kind_ = Kind::NaN;  // an unnormal: the hardware refuses it as an invalid operand
        else
            x.SetFinite(bits.significand, field - 16383 - 63);
        return x;
    }

    constexpr Bits ToBits() const
    {
        const std::uint16_t sign = negative_ ? 0x8000 : 0;
        switch (kind_) {
        case Kind::Zero:
            return {sign, 0};
        case Kind::Infinite:
            return {std::uint16_t(sign | 0x7fff), std::uint64_t(1) << 63};
        case Kind::NaN:
            return {std::uint16_t(sign | 0x7fff), std::uint64_t(3) << 62};
        case Kind::Finite:
            break;
        }
        if (exponent_ >= MinExponent)
            return {std::uint16_t(sign | (exponent_ + 16383)), significand_};
        // Exact by the invariant above: the bits shifted out are zero.
        return {sign, significand_ >> (MinExponent - exponent_)};
    }

    constexpr bool IsNaN() const { return kind_ == Kind::NaN; }
    constexpr bool IsInfinite() const { return kind_ == Kind::Infinite; }
    constexpr bool IsZero() const { return kind_ == Kind::Zero; }
    constexpr bool IsFinite() const { return kind_ == Kind::Zero || kind_ == Kind::Finite; }
    constexpr bool SignBit() const { return negative_; }
    // A finite non-zero value is Significand() * 2^(Exponent() - 63), the significand in [2^63, 2^64).
    constexpr std::uint64_t Significand() const { return significand_; }
    constexpr int Exponent() const { return exponent_; }

    constexpr Extended operator-() const
    {
        Extended x = *this;
        x.negative_ = !negative_;
        return x;
    }

    friend constexpr Extended operator+(const Extended& a, const Extended& b) { return Add(a, b); }
    // A NaN subtracted keeps its sign, as the unit's subtraction leaves it.
    friend constexpr Extended operator-(const Extended& a, const Extended& b) { return Add(a, b.IsNaN() ? b : -b); }

    explicit constexpr operator float() const;

    friend constexpr std::partial_ordering operator<=>(const Extended& a, const Extended& b)
    {
        if (a.IsNaN() || b.IsNaN())
            return std::partial_ordering::unordered;
        const int sa = a.Signum(), sb = b.Signum();
        if (sa != sb || sa == 0)
            return sa <=> sb;
        const std::strong_ordering magnitude = a.kind_ != b.kind_ ? (a.kind_ == Kind::Infinite) <=> (b.kind_ == Kind::Infinite)
                                               : a.kind_ == Kind::Infinite ? std::strong_ordering::equal
                                               : a.exponent_ != b.exponent_ ? a.exponent_ <=> b.exponent_
                                                                            : a.significand_ <=> b.significand_;
        return sa > 0 ? magnitude : 0 <=> magnitude;
    }
    friend constexpr bool operator==(const Extended& a, const Extended& b) { return (a <=> b) == 0; }

private:
    enum class Kind : std::uint8_t { Zero, Finite, Infinite, NaN };

    Kind kind_ = Kind::Zero;
    bool negative_ = false;
    int exponent_ = 0;
    std::uint64_t significand_ = 0;

    // value = m * 2^q for a non-zero m.
    constexpr void SetFinite(std::uint64_t m, int q)
    {
        const int shift = std::countl_zero(m);
        kind_ = Kind::Finite;
        significand_ = m << shift;
        exponent_ = q - shift + 63;
    }

    constexpr int Signum() const { return kind_ == Kind::Zero ? 0 : negative_ ? -1 : 1; }

    static constexpr Extended Add(Extended a, Extended b);
};

namespace extended_detail {

// Rounds hi:lo (with `sticky` standing for non-zero bits below lo) to the 64 bits of hi, ties to
// even. hi has its top bit set. Returns the rounded significand and whether it carried to 2^64.
struct Rounded {
    std::uint64_t significand;
    bool carry;
};
constexpr Rounded RoundToHigh(std::uint64_t hi, std::uint64_t lo, bool sticky)
{
    const bool roundBit = (lo >> 63) != 0;
    const bool rest = (lo << 1) != 0 || sticky;
    if (roundBit && (rest || (hi & 1))) {
        ++hi;
        if (hi == 0)
            return {std::uint64_t(1) << 63, true};
    }
    return {hi, false};
}

// A fixed-size unsigned big integer for forming decimal constants at compile time.
struct Big {
    static constexpr int Limbs = 40;  // 1280 bits
    std::uint32_t limb[Limbs] = {};

    constexpr void MulAdd(std::uint32_t factor, std::uint32_t addend)
    {
        std::uint64_t carry = addend;
        for (auto& l : limb) {
            const std::uint64_t t = std::uint64_t(l) * factor + carry;
            l = std::uint32_t(t);
            carry = t >> 32;
        }
        if (carry != 0)
            throw "decimal constant out of range";
    }
    constexpr int BitLength() const
    {
        for (int i = Limbs - 1; i >= 0; --i)
            if (limb[i] != 0)
                return i * 32 + 32 - std::countl_zero(limb[i]);
        return 0;
    }
    constexpr Big Shifted(int n) const  // n > 0: left, n < 0: right
    {
        if (n > 0 && BitLength() + n > Limbs * 32)
            throw "decimal constant out of range";
        Big r;
        const int words = (n >= 0 ? n : -n) / 32, bits = (n >= 0 ? n : -n) % 32;
        for (int i = 0; i < Limbs; ++i) {
            std::uint64_t v = 0;
            if (n >= 0) {
                const int j = i - words;
                if (j >= 0)
                    v = std::uint64_t(limb[j]) << bits;
                if (j >= 1 && bits != 0)
                    v |= limb[j - 1] >> (32 - bits);
            } else {
                const int j = i + words;
                if (j < Limbs)
                    v = limb[j] >> bits;
                if (j + 1 < Limbs && bits != 0)
                    v |= std::uint64_t(limb[j + 1]) << (32 - bits);
            }
            r.limb[i] = std::uint32_t(v);
        }
        return r;
    }
    friend constexpr std::strong_ordering operator<=>(const Big& a, const Big& b)
    {
        for (int i = Limbs - 1; i >= 0; --i)
            if (a.limb[i] != b.limb[i])
                return a.limb[i] <=> b.limb[i];
        return std::strong_ordering::equal;
    }
    constexpr void Subtract(const Big& b)
    {
        std::int64_t borrow = 0;
        for (int i = 0; i < Limbs; ++i) {
            const std::int64_t t = std::int64_t(limb[i]) - b.limb[i] - borrow;
            borrow = t < 0;
            limb[i] = std::uint32_t(t + (borrow << 32));
        }
    }
};

}  // namespace extended_detail

constexpr Extended Extended::Nearest(std::string_view decimal)
{
    using extended_detail::Big;
    size_t i = 0;
    const bool negative = !decimal.empty() && decimal[0] == '-';
    i += negative;
    Big n;
    int digits = 0, scale = 0;  // value = n * 10^scale
    bool point = false, any = false;
    for (; i < decimal.size() && decimal[i] != 'e' && decimal[i] != 'E'; ++i) {
        const char c = decimal[i];
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9')
            throw "not a decimal number";
        any = true;
        if (digits == 0 && c == '0') {
            scale -= point;
            continue;
        }
        if (++digits > 40)
            throw "more than 40 significant digits";
        n.MulAdd(10, std::uint32_t(c - '0'));
        scale -= point;
    }
    if (!any)
        throw "not a decimal number";
    if (i < decimal.size()) {
        ++i;
        const bool down = i < decimal.size() && decimal[i] == '-';
        i += i < decimal.size() && (decimal[i] == '-' || decimal[i] == '+');
        int e = 0;
        if (i == decimal.size())
            throw "not a decimal number";
        for (; i < decimal.size(); ++i) {
            if (decimal[i] < '0' || decimal[i] > '9' || e > 10000)
                throw "not a decimal number";
            e = e * 10 + (decimal[i] - '0');
        }
        scale += down ? -e : e;
    }

    Extended x;
    x.negative_ = negative;
    if (digits == 0)
        return x;
    if (scale + digits > 201 || scale + digits < -199)
        throw "decimal constant out of range";

    // value = a / b; find s with 2^63 <= a * 2^s / b < 2^64, then divide bit by bit.
    Big a = n, b;
    b.limb[0] = 1;
    for (; scale > 0; --scale)
        a.MulAdd(10, 0);
    for (; scale < 0; ++scale)
        b.MulAdd(10, 0);
    int s = 64 - (a.BitLength() - b.BitLength());
    const auto scaled = [&](int shift) { return shift >= 0 ? a.Shifted(shift) : a; };
    const auto divisor = [&](int shift) { return shift >= 0 ? b : b.Shifted(-shift); };
    while (scaled(s) >= divisor(s).Shifted(64))
        --s;
    while (scaled(s) < divisor(s).Shifted(63))
        ++s;
    Big remainder = scaled(s);
    const Big d = divisor(s);
    std::uint64_t q = 0;
    for (int bit = 63; bit >= 0; --bit) {
        const Big t = d.Shifted(bit);
        if (remainder >= t) {
            remainder.Subtract(t);
            q |= std::uint64_t(1) << bit;
        }
    }
    const auto twice = remainder.Shifted(1);
    int exponent = 63 - s;
    if (twice > d || ((twice <=> d) == 0 && (q & 1))) {
        if (++q == 0) {
            q = std::uint64_t(1) << 63;
            ++exponent;
        }
    }
    x.kind_ = Kind::Finite;
    x.significand_ = q;
    x.exponent_ = exponent;
    return x;
}

constexpr Extended Extended::Add(Extended a, Extended b)
{
    if (a.IsNaN() || b.IsNaN())
        return NaN((!a.IsNaN() || a.negative_) && (!b.IsNaN() || b.negative_));
    if (a.IsInfinite() || b.IsInfinite()) {
        if (a.IsInfinite() && b.IsInfinite() && a.negative_ != b.negative_)
            return NaN(true);  // the unit's default NaN
        return a.IsInfinite() ? a : b;
    }
    if (a.IsZero() || b.IsZero()) {
        if (!a.IsZero())
            return a;
        if (!b.IsZero())
            return b;
        Extended zero;
        zero.negative_ = a.negative_ && b.negative_;
        return zero;
    }
    // |a| >= |b| from here.
    if (a.exponent_ < b.exponent_ || (a.exponent_ == b.exponent_ && a.significand_ < b.significand_)) {
        const Extended t = a;
        a = b;
        b = t;
    }

    // b aligned to a in a 128-bit window hi:lo whose top word is a's significand; what falls below
    // the window only counts as sticky.
    const int d = a.exponent_ - b.exponent_;
    std::uint64_t bhi = 0, blo = 0;
    bool sticky = false;
    if (d == 0)
        bhi = b.significand_;
    else if (d < 64) {
        bhi = b.significand_ >> d;
        blo = b.significand_ << (64 - d);
    } else if (d == 64)
        blo = b.significand_;
    else if (d < 128) {
        blo = b.significand_ >> (d - 64);
        sticky = (b.significand_ << (128 - d)) != 0;
    } else
        sticky = true;

    Extended r;
    r.kind_ = Kind::Finite;
    r.negative_ = a.negative_;
    int exponent = a.exponent_;
    std::uint64_t hi, lo;
    if (a.negative_ == b.negative_) {
        lo = blo;
        hi = a.significand_ + bhi;
        const bool carry = hi < bhi;
        if (carry) {
            sticky = sticky || (lo & 1);
            lo = (lo >> 1) | (hi << 63);
            hi = (hi >> 1) | (std::uint64_t(1) << 63);
            ++exponent;
        }
    } else {
        // a - b, with b's sticky part taken as one unit below the window borrowed and kept as sticky.
        lo = 0 - blo;
        hi = a.significand_ - bhi - (blo != 0);
        if (sticky) {
            hi -= lo == 0;
            --lo;
        }
        if (hi == 0 && lo == 0 && !sticky) {
            Extended zero;  // exact cancellation gives +0
            return zero;
        }
        // At most one bit to renormalise when bits were lost (d >= 2); any number when exact.
        const int shift = hi != 0 ? std::countl_zero(hi) : 64 + std::countl_zero(lo);
        if (shift >= 64) {
            hi = lo << (shift - 64);
            lo = 0;
        } else if (shift > 0) {
            hi = (hi << shift) | (lo >> (64 - shift));
            lo <<= shift;
        }
        exponent -= shift;
    }
    const auto rounded = extended_detail::RoundToHigh(hi, lo, sticky);
    exponent += rounded.carry;
    if (exponent > MaxExponent)
        return Infinity(r.negative_);
    r.significand_ = rounded.significand;
    r.exponent_ = exponent;
    return r;
}

constexpr Extended::operator float() const
{
    const std::uint32_t sign = negative_ ? 0x80000000u : 0;
    switch (kind_) {
    case Kind::Zero:
        return std::bit_cast<float>(sign);
    case Kind::Infinite:
        return std::bit_cast<float>(sign | 0x7f800000u);
    case Kind::NaN:
        return std::bit_cast<float>(sign | 0x7fc00000u);
    case Kind::Finite:
        break;
    }
    if (exponent_ > 127)
        return std::bit_cast<float>(sign | 0x7f800000u);
    // Keep 24 bits for a normal result, fewer for a subnormal one (quantum 2^-149).
    const int shift = exponent_ >= -126 ? 40 : 40 + (-126 - exponent_);
    std::uint32_t q = 0;
    if (shift < 64) {
        const std::uint64_t kept = significand_ >> shift;
        const std::uint64_t dropped = significand_ << (64 - shift);
        q = std::uint32_t(kept + ((dropped >> 63) && ((dropped << 1) != 0 || (kept & 1))));
    } else if (shift == 64) {
        q = significand_ > (std::uint64_t(1) << 63);  // above half the smallest subnormal
    }
    // For a normal result q holds the integer bit, which adds one to the biased exponent: a carry of
    // the rounding runs on into the exponent field, up to infinity.
    const std::uint32_t bits = exponent_ >= -126 ? (std::uint32_t(exponent_ + 126) << 23) + q : q;
    return std::bit_cast<float>(sign | (bits >= 0x7f800000u ? 0x7f800000u : bits));
}

// 0.1_ext: the Extended nearest to the decimal as written, formed at compile time.
template <char... Digits>
consteval Extended operator""_ext()
{
    constexpr char text[] = {Digits...};
    return Extended::Nearest(std::string_view(text, sizeof...(Digits)));
}
