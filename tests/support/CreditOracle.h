// The machine's money computed independently of the program: amounts as whole multiples of 2^-60
// euro, every rounding done on integers. Shared by the suites that check the machine's arithmetic.
#pragma once

#include <QString>
#include <QtGlobal>

#include <cmath>
#include <cstdint>

#include "Drinks.h"

constexpr int K = 60;
using u128 = unsigned __int128;
using Fixed = std::int64_t;  // euros * 2^K
constexpr Fixed One = Fixed(1) << K;
constexpr Fixed Five = 5 * One;

// The exact value of a single-precision number, as a multiple of 2^-K (fails if it is finer).
inline Fixed FromFloat(float f)
{
    int e;
    const double m = std::frexp(double(f), &e);  // f = m * 2^e, 0.5 <= m < 1
    const auto s = static_cast<Fixed>(std::ldexp(m, 24));  // 24-bit significand: f = s * 2^(e-24)
    const int shift = K + e - 24;
    if (shift < 0)
        qFatal("a credit finer than 2^-60 euro: the oracle's grid is too coarse");
    return s << shift;
}

// Rounds the positive rational P / (10 * 2^K) once to single precision, ties to even.
inline Fixed RoundToSingle(u128 P)
{
    // The significand must fit 24 bits: find the smallest scale 2^d at which it does.
    for (int d = 0; d < 64; ++d) {
        const u128 den = u128(10) << d;  // q * 2^d / 2^K is the value, q the 24-bit significand
        u128 q = P / den;
        if (q >= (u128(1) << 24))
            continue;
        if (d == 0 && q < (u128(1) << 23))
            qFatal("a credit finer than 2^-60 euro: the oracle's grid is too coarse");
        const u128 twiceRemainder = 2 * (P - q * den);
        if (twiceRemainder > den || (twiceRemainder == den && (q & 1)))
            ++q;
        return static_cast<Fixed>(q << d);
    }
    qFatal("out of range");
}

inline Fixed OraclePlus(Fixed credit)
{
    const Fixed next = RoundToSingle(u128(10) * u128(credit) + (u128(1) << K));
    return next > Five ? Five : next;
}

inline Fixed OracleMinus(Fixed credit)
{
    const u128 tenCredit = u128(10) * u128(credit);
    if (tenCredit <= (u128(1) << K))
        return 0;  // below the step, the difference is negative and the credit becomes 0
    return RoundToSingle(tenCredit - (u128(1) << K));
}

// Whole cents of |x|, rounded half away from zero.
inline std::int64_t Cents(Fixed x)
{
    const u128 magnitude = x < 0 ? u128(-x) : u128(x);
    return static_cast<std::int64_t>((100 * magnitude + (u128(1) << (K - 1))) >> K);
}

inline QString CentsText(std::int64_t cents, bool negative)
{
    return QString("%1%2,%3 €").arg(negative && cents != 0 ? "-" : "").arg(cents / 100).arg(cents % 100, 2, 10, QChar('0'));
}

inline QString OracleText(Fixed x) { return CentsText(Cents(x), x < 0); }

// Enabled exactly when the credit reaches the price less one cent, in exact decimals.
inline bool OracleEnabled(Fixed credit, const Drink& drink)
{
    return u128(100) * u128(credit) >= u128(drink.priceCents - 1) << K;
}

inline float ToFloat(Fixed x)
{
    return static_cast<float>(std::ldexp(static_cast<double>(x), -K));  // exact: x has at most 24 bits
}
