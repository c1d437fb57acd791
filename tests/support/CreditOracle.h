// The machine's money computed independently of the program: amounts as whole multiples of 2^-54
// euro, every rounding done on 64-bit integers (no wider type, so it compiles for every target),
// and every credit the buttons reach under it. Shared by the suites that check the machine's arithmetic; the texts come as QString where Qt is
// there and as std::string for the Qt-free runtime test.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <queue>
#include <string>

#include "Drinks.h"

#ifdef QT_CORE_LIB
#include <QString>
#endif

// 2^-54 is finer than every credit that can occur: the smallest, about 1.5e-9, is a multiple of
// 2^-53. Five euros times 100 at this scale still fits 63 bits.
constexpr int K = 54;
using Fixed = std::int64_t;  // euros * 2^K
constexpr Fixed One = Fixed(1) << K;
constexpr Fixed Five = 5 * One;

[[noreturn]] inline void OracleFailure(const char* why)
{
    std::fprintf(stderr, "credit oracle: %s\n", why);
    std::abort();
}

// The exact value of a single-precision number, as a multiple of 2^-K (fails if it is finer).
inline Fixed FromFloat(float f)
{
    int e;
    const double m = std::frexp(double(f), &e);  // f = m * 2^e, 0.5 <= m < 1
    const auto s = static_cast<Fixed>(std::ldexp(m, 24));  // 24-bit significand: f = s * 2^(e-24)
    const int shift = K + e - 24;
    if (shift < 0)
        OracleFailure("a credit finer than 2^-54 euro: the oracle's grid is too coarse");
    return s << shift;
}

// Rounds the positive rational P / (10 * 2^K) once to single precision, ties to even.
inline Fixed RoundToSingle(std::uint64_t P)
{
    // The significand must fit 24 bits: find the smallest scale 2^d at which it does.
    for (int d = 0; d < 60; ++d) {
        const std::uint64_t den = std::uint64_t(10) << d;  // q * 2^d / 2^K is the value, q the 24-bit significand
        std::uint64_t q = P / den;
        if (q >= (std::uint64_t(1) << 24))
            continue;
        if (d == 0 && q < (std::uint64_t(1) << 23))
            OracleFailure("a credit finer than 2^-54 euro: the oracle's grid is too coarse");
        const std::uint64_t twiceRemainder = 2 * (P - q * den);
        if (twiceRemainder > den || (twiceRemainder == den && (q & 1)))
            ++q;
        return static_cast<Fixed>(q << d);
    }
    OracleFailure("out of range");
}

inline Fixed OraclePlus(Fixed credit)
{
    const Fixed next = RoundToSingle(std::uint64_t(10) * std::uint64_t(credit) + (std::uint64_t(1) << K));
    return next > Five ? Five : next;
}

inline Fixed OracleMinus(Fixed credit)
{
    const std::uint64_t tenCredit = std::uint64_t(10) * std::uint64_t(credit);
    if (tenCredit <= (std::uint64_t(1) << K))
        return 0;  // below the step, the difference is negative and the credit becomes 0
    return RoundToSingle(tenCredit - (std::uint64_t(1) << K));
}

// Whole cents of |x|, rounded half away from zero.
inline std::int64_t Cents(Fixed x)
{
    const std::uint64_t magnitude = x < 0 ? std::uint64_t(-x) : std::uint64_t(x);
    return static_cast<std::int64_t>((100 * magnitude + (std::uint64_t(1) << (K - 1))) >> K);
}

// "1,30 €" in UTF-8.
inline std::string CentsTextUtf8(std::int64_t cents, bool negative)
{
    std::string text = negative && cents != 0 ? "-" : "";
    text += std::to_string(cents / 100);
    text += ',';
    text += char('0' + cents % 100 / 10);
    text += char('0' + cents % 10);
    text += " €";
    return text;
}

inline std::string OracleTextUtf8(Fixed x) { return CentsTextUtf8(Cents(x), x < 0); }

#ifdef QT_CORE_LIB
inline QString CentsText(std::int64_t cents, bool negative) { return QString::fromStdString(CentsTextUtf8(cents, negative)); }

inline QString OracleText(Fixed x) { return CentsText(Cents(x), x < 0); }
#endif

// Enabled exactly when the credit reaches the price less one cent, in exact decimals.
inline bool OracleEnabled(Fixed credit, const Drink& drink)
{
    return std::uint64_t(100) * std::uint64_t(credit) >= std::uint64_t(drink.priceCents - 1) << K;
}

inline float ToFloat(Fixed x)
{
    return static_cast<float>(std::ldexp(static_cast<double>(x), -K));  // exact: x has at most 24 bits
}

// ---- every credit that "+" and "-" reach from 0

// How a reachable credit is first reached: the credit before and the button pressed there ("+" or
// "-"). 0 counts as reached by "-" at 0, so every credit, 0 too, is one press from another.
struct CreditArrival {
    Fixed from;
    bool plus;
};

// Every credit the oracle's "+" and "-" reach from 0, breadth first, each with how it is first
// reached; in ascending order.
inline std::map<Fixed, CreditArrival> ReachableCredits()
{
    std::map<Fixed, CreditArrival> reached{{0, {0, false}}};
    std::queue<Fixed> open;
    open.push(0);
    while (!open.empty()) {
        const Fixed credit = open.front();
        open.pop();
        for (const bool plus : {true, false}) {
            const Fixed next = plus ? OraclePlus(credit) : OracleMinus(credit);
            if (reached.emplace(next, CreditArrival{credit, plus}).second)
                open.push(next);
        }
    }
    return reached;
}

// What the walk finds: the credits, the amount texts they show, and the purchases the drinks'
// prices allow over all of them.
constexpr std::size_t ReachableCreditCount = 166;
constexpr std::size_t ReachableCreditTextCount = 51;
constexpr int PurchasesAtReachableCredits = 460;
