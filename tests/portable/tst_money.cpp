// The money path without Qt, as every target computes it: the machine's arithmetic (Kasse.h) at
// every reachable credit, text and change, and around them, against the integer oracles; Extended
// against the x87 unit where there is one; the amount text against its exact oracle. Built natively
// and, by tests/portable/CMakeLists.txt, for i386 and aarch64, and by the Windows and web builds.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <string>
#include <string_view>

#include "../support/AmountOracle.h"
#include "../support/CreditOracle.h"
#include "Extended.h"
#include "FormatFloat.h"
#include "Kasse.h"
#include "FloatingPointUnit.h"

#if defined(__i386__) || defined(__x86_64__)
#define HAVE_X87 1
#else
#define HAVE_X87 0
#endif

// Bits in failure messages as the unit's encoding: sign and exponent, significand.
void PrintTo(const Extended::Bits& b, std::ostream* out)
{
    *out << std::hex << "[" << b.signExponent << " " << b.significand << "]" << std::dec;
}

namespace {

// The machine's arithmetic, as the window class computes it.
using Kasse::Minus;
using Kasse::Plus;

std::string AmountText(Extended value) { return FormatFixed(value, 2, ",") + " €"; }

amount_oracle::Bits OracleBits(Extended v)
{
    const Extended::Bits b = v.ToBits();
    return {b.significand, b.signExponent};
}

std::uint32_t BitsOf(float f) { return std::bit_cast<std::uint32_t>(f); }

// (2^64 - 1) * 2^16320 in decimal, by schoolbook doubling: 4933 digits and ",00".
std::string LargestFinite()
{
    std::string digits = "18446744073709551615";  // little-endian arithmetic on a reversed copy
    std::reverse(digits.begin(), digits.end());
    for (int i = 0; i < 16320; ++i) {
        int carry = 0;
        for (char& c : digits) {
            const int d = (c - '0') * 2 + carry;
            c = char('0' + d % 10);
            carry = d / 10;
        }
        if (carry)
            digits += char('0' + carry);
    }
    std::reverse(digits.begin(), digits.end());
    return digits + ",00";
}

// ---- every credit that can occur

// The machine's "+" and "-" are the oracle's at every credit the oracle reaches, so the machine
// reaches the same credits.
void WalkEveryCredit()
{
    const std::map<Fixed, CreditArrival> credits = ReachableCredits();
    std::set<std::string> texts;
    int changes = 0;
    for (const auto& [exact, arrival] : credits) {
        const float credit = ToFloat(exact);
        ASSERT_EQ(BitsOf(Plus(credit)), BitsOf(ToFloat(OraclePlus(exact)))) << "+ at " << credit;
        ASSERT_EQ(BitsOf(Minus(credit)), BitsOf(ToFloat(OracleMinus(exact)))) << "- at " << credit;

        const std::string text = AmountText(credit);
        ASSERT_EQ(text, OracleTextUtf8(exact));
        texts.insert(text);
        for (int d = 0; d < 5; ++d) {
            const Drink& drink = Drinks[d];
            const Kasse::Getraenk& ware = Kasse::Getraenke[d];
            const bool enabled = Kasse::Waehlbar(credit, ware);
            ASSERT_EQ(enabled, OracleEnabled(exact, drink)) << drink.name << " at " << text;
            if (!enabled)
                continue;
            const float price = ware.Preis;
            const std::string change = AmountText(Kasse::Wechselgeld(credit, price));
            ASSERT_EQ(change, OracleTextUtf8(exact - FromFloat(price))) << drink.name << " at " << text;
            // The change is the credit text less the price text, in exact decimals.
            ASSERT_EQ(change, CentsTextUtf8(Cents(exact) - drink.priceCents, false)) << drink.name << " at " << text;
            ++changes;
        }
    }
    EXPECT_EQ(credits.size(), ReachableCreditCount);
    EXPECT_EQ(texts.size(), ReachableCreditTextCount);
    EXPECT_EQ(changes, PurchasesAtReachableCredits);
}

// The machine's drinks are the ones its user is offered, at the prices shown.
TEST(Credits, TheMachinesDrinks)
{
    ASSERT_EQ(std::size(Kasse::Getraenke), std::size(Drinks));
    for (std::size_t d = 0; d < std::size(Drinks); ++d) {
        const Kasse::Getraenk& ware = Kasse::Getraenke[d];
        EXPECT_STREQ(ware.Sorte, Drinks[d].name);
        EXPECT_EQ(BitsOf(ware.Preis), Drinks[d].priceBits) << ware.Sorte;
        EXPECT_EQ(Cents(FromFloat(ware.Preis)), Drinks[d].priceCents) << ware.Sorte;
    }
}

TEST(Credits, EveryReachableCreditTextAndChange)
{
    WalkEveryCredit();
}

// The rules hold at any credit, not only at those the buttons reach: a rounding that agrees with
// the step rule on the reachable credits (the sum rounded in single precision does) differs near
// them, a threshold moved by less than a cent passes every reachable credit, and so does a change
// narrowed to single precision.
TEST(Credits, TheRulesAtCreditsTheButtonsDoNotReach)
{
    long checked = 0;
    const auto checkSteps = [&](float credit) {
        const Fixed exact = FromFloat(credit);
        ASSERT_EQ(BitsOf(Plus(credit)), BitsOf(ToFloat(OraclePlus(exact)))) << "+ at " << BitsOf(credit);
        ASSERT_EQ(BitsOf(Minus(credit)), BitsOf(ToFloat(OracleMinus(exact)))) << "- at " << BitsOf(credit);
        ++checked;
    };
    std::set<std::uint32_t> reachable;
    for (const auto& [exact, arrival] : ReachableCredits())
        reachable.insert(BitsOf(ToFloat(exact)));
    // 2^-31 is the finest credit the oracle's grid holds.
    const float finest = std::bit_cast<float>(std::uint32_t{0x30000000});
    for (const std::uint32_t bits : reachable) {
        float down = std::bit_cast<float>(bits), up = down;
        for (int ulp = 0; ulp < 256 && !HasFatalFailure(); ++ulp) {
            for (const float credit : {down, up})
                if (credit >= finest)
                    checkSteps(credit);
            down = std::nextafter(down, 0.0f);
            up = std::nextafter(up, 6.0f);
        }
    }
    for (std::uint32_t bits = BitsOf(finest); bits <= BitsOf(5.5f) && !HasFatalFailure(); bits += 997)
        checkSteps(std::bit_cast<float>(bits));
    EXPECT_GT(checked, 300000);

    // The change is the exact difference: with the price added back it is the credit again, which
    // a change narrowed to single precision is not (its text would hide that at every credit).
    for (const std::uint32_t bits : reachable)
        for (const Kasse::Getraenk& ware : Kasse::Getraenke) {
            const float credit = std::bit_cast<float>(bits);
            ASSERT_TRUE(Kasse::Wechselgeld(credit, ware.Preis) + Extended(ware.Preis) == Extended(credit))
                << ware.Sorte << " at " << bits;
        }

    // Every few credits within two cents of each price.
    for (std::size_t d = 0; d < std::size(Drinks); ++d) {
        const Kasse::Getraenk& ware = Kasse::Getraenke[d];
        const float from = ware.Preis - 0.02f, to = ware.Preis + 0.02f;
        for (std::uint32_t bits = BitsOf(from); bits <= BitsOf(to); bits += 7) {
            const float credit = std::bit_cast<float>(bits);
            ASSERT_EQ(Kasse::Waehlbar(credit, ware), OracleEnabled(FromFloat(credit), Drinks[d]))
                << ware.Sorte << " at " << BitsOf(credit);
        }
    }
}

// The program loads its control word at start (on x86: overflow, zero-divide and invalid trap); the
// money must come out the same under it, as it computes nothing on the x87 unit.
TEST(Credits, TheSameUnderTheStartupControlWord)
{
    FloatingPointUnit::Start();
    WalkEveryCredit();
    std::fesetenv(FE_DFL_ENV);
}

TEST(Credits, StatedSequences)
{
    float c = 0.0f;
    for (int i = 0; i < 10; ++i)
        c = Plus(c);
    EXPECT_EQ(BitsOf(c), 0x3f800001u);
    for (int i = 10; i < 49; ++i)
        c = Plus(c);
    EXPECT_EQ(BitsOf(c), 0x409cccc8u);
    EXPECT_EQ(AmountText(Kasse::Wechselgeld(c, Kasse::Bier.Preis)), "0,00 €");
    c = Plus(c);
    EXPECT_EQ(BitsOf(c), 0x409ffffbu);
    EXPECT_EQ(BitsOf(Plus(c)), BitsOf(5.0f));
    EXPECT_EQ(BitsOf(Minus(Plus(0.0f))), 0x30cccccdu);
}

// ---- the constants and the decimal constructor

TEST(Extended, ConstantsAreTheNearestValues)
{
    // The same bits as the machine pins, and as the x87 reads the decimal literals.
    EXPECT_EQ(Kasse::Schritt.ToBits(), (Extended::Bits{0x3ffb, 0xcccc'cccc'cccc'cccd}));
    EXPECT_EQ(Kasse::Bier.Schwelle.ToBits(), (Extended::Bits{0x4001, 0x9c7a'e147'ae14'7ae1}));
    // Ties and carries of the decimal rounding: 2^64 + 1 is a tie to even, 2^65 - 1 carries.
    EXPECT_EQ(Extended::Nearest("18446744073709551617").ToBits(), (Extended::Bits{0x403f, 0x8000'0000'0000'0000}));
    EXPECT_EQ(Extended::Nearest("18446744073709551619").ToBits(), (Extended::Bits{0x403f, 0x8000'0000'0000'0002}));
    EXPECT_EQ(Extended::Nearest("36893488147419103231").ToBits(), (Extended::Bits{0x4040, 0x8000'0000'0000'0000}));
    EXPECT_EQ(Extended::Nearest("-0.0").ToBits(), (Extended::Bits{0x8000, 0}));
    EXPECT_EQ(Extended::Nearest("125e-3"), Extended(0.125f));
    for (const char* bad : {"", ".", "1.2.3", "1e", "0x10", "1,5"})
        EXPECT_THROW(Extended::Nearest(bad), const char*) << bad;
}

// ---- Extended against the x87 unit

#if HAVE_X87
long double ToX87(Extended v)
{
    const Extended::Bits b = v.ToBits();
    long double x = 0;
    std::memcpy(&x, &b.significand, 8);
    std::memcpy(reinterpret_cast<char*>(&x) + 8, &b.signExponent, 2);
    return x;
}

Extended::Bits X87Bits(long double x)
{
    Extended::Bits b{};
    std::memcpy(&b.significand, &x, 8);
    std::memcpy(&b.signExponent, reinterpret_cast<const char*>(&x) + 8, 2);
    return b;
}
#endif

#if HAVE_X87
// The compiler's and the C library's readings of decimals on the x87 format: correctly rounded both.
TEST(Extended, DecimalsAsTheX87ReadsThem)
{
    EXPECT_EQ(Kasse::Schritt.ToBits(), X87Bits(0.1L));
    const long double thresholds[5] = {1.29L, 1.19L, 1.39L, 0.99L, 4.89L};
    for (int d = 0; d < 5; ++d)
        EXPECT_EQ(Kasse::Getraenke[d].Schwelle.ToBits(), X87Bits(thresholds[d])) << d;
    std::mt19937_64 random(99);
    for (int i = 0; i < 5000; ++i) {
        std::string text;
        if (random() % 2)
            text += '-';
        const int digits = 1 + int(random() % 25);
        for (int k = 0; k < digits; ++k)
            text += char('0' + random() % 10);
        text.insert(text.end() - std::ptrdiff_t(random() % digits), '.');
        text += 'e';
        text += std::to_string(int(random() % 81) - 40);
        ASSERT_EQ(Extended::Nearest(text).ToBits(), X87Bits(std::strtold(text.c_str(), nullptr))) << text;
    }
}
#endif

// Random finite values of a moderate range, with many ties and near-ties of additions.
struct Cases {
    std::mt19937_64 random{20261222};
    Extended Value()
    {
        const std::uint64_t r = random();
        const std::uint16_t sign = (r & 1) ? 0x8000 : 0;
        const int exponent = 16383 + int(r >> 1) % 400 - 200;
        std::uint64_t s = random() | (std::uint64_t(1) << 63);
        if ((r >> 20) % 4 == 0)
            s &= ~((std::uint64_t(1) << ((r >> 24) % 64)) - 1);  // few significant bits: exact sums
        return Extended::FromBits({std::uint16_t(sign | exponent), s});
    }
    // b close enough to a that the sum is rounded, and often a tie: the dropped bits are 100...0.
    Extended Partner(Extended a)
    {
        const std::uint64_t r = random();
        const int d = int(r % 70);
        const std::uint16_t sign = (r >> 8) & 1 ? 0x8000 : 0;
        std::uint64_t s = random() | (std::uint64_t(1) << 63);
        if ((r >> 9) % 2 == 0 && d > 0 && d < 64)
            s = (s & ~((std::uint64_t(1) << d) - 1)) | (std::uint64_t(1) << (d - 1));
        const int field = (a.ToBits().signExponent & 0x7fff) - d;
        return Extended::FromBits({std::uint16_t(sign | field), s});
    }
    float Single()
    {
        std::uint32_t bits = std::uint32_t(random());
        if ((bits >> 23 & 0xff) == 0xff)
            bits &= 0xbfffffffu;  // finite
        return std::bit_cast<float>(bits);
    }
};

// Folds result bits into one number: the same cases must give the same results on every target.
struct Digest {
    std::uint64_t h = 14695981039346656037u;
    void Add(std::uint64_t v)
    {
        for (int i = 0; i < 8; ++i) {
            h ^= (v >> (8 * i)) & 0xff;
            h *= 1099511628211u;
        }
    }
    void Add(Extended x)
    {
        const Extended::Bits b = x.ToBits();
        Add(b.significand);
        Add(b.signExponent);
    }
};

TEST(Extended, AgreesWithX87OnAMillionCases)
{
    Cases cases;
    Digest digest;
    long differences = 0, checked = 0;
    [[maybe_unused]] const auto report = [&](const char* what, Extended a, Extended b, Extended got, Extended::Bits want) {
        ++checked;
        if (got.ToBits() == want)
            return;
        if (++differences <= 10) {
            const auto ab = a.ToBits(), bb = b.ToBits(), gb = got.ToBits();
            ADD_FAILURE() << what << " [" << std::hex << ab.signExponent << " " << ab.significand << "] ["
                          << bb.signExponent << " " << bb.significand << "]: " << gb.signExponent << " "
                          << gb.significand << ", x87 " << want.signExponent << " " << want.significand;
        }
    };
    for (int i = 0; i < 400000; ++i) {
        const Extended a = cases.Value();
        const Extended b = i % 2 ? cases.Partner(a) : cases.Value();
        const Extended sum = a + b, difference = a - b;
        const float narrowed = static_cast<float>(sum);
        digest.Add(sum);
        digest.Add(difference);
        digest.Add(BitsOf(narrowed));
        digest.Add(std::uint64_t((a < b) | (a == b) << 1 | (a > b) << 2));
#if HAVE_X87
        const long double x = ToX87(a), y = ToX87(b);
        report("+", a, b, sum, X87Bits(x + y));
        report("-", a, b, difference, X87Bits(x - y));
        ASSERT_EQ(BitsOf(narrowed), BitsOf(static_cast<float>(x + y)));
        ASSERT_EQ(a < b, x < y);
        ASSERT_EQ(a == b, x == y);
#endif
    }
    // Sums of floats, as the credit arithmetic forms them, then narrowed: subnormals and overflow.
    for (int i = 0; i < 300000; ++i) {
        const float f = cases.Single(), g = cases.Single();
        const Extended sum = Extended(f) + Extended(g);
        const Extended difference = Extended(f) - Extended(g);
        digest.Add(sum);
        digest.Add(BitsOf(static_cast<float>(difference)));
#if HAVE_X87
        report("float +", f, g, sum, X87Bits(static_cast<long double>(f) + g));
        ASSERT_EQ(BitsOf(static_cast<float>(difference)), BitsOf(static_cast<float>(static_cast<long double>(f) - g)));
#endif
    }
    // Narrowing ties and near-ties to single precision, near 1 and at the subnormal end.
    for (int i = 0; i < 300000; ++i) {
        const std::uint64_t r = cases.random();
        const int field = i % 2 ? 16383 + int(r % 8) : 16383 - 120 - int(r % 40);
        std::uint64_t s = (cases.random() | (std::uint64_t(1) << 63)) & ~((std::uint64_t(1) << 40) - 1);
        s |= (r >> 8) % 3 == 0 ? std::uint64_t(1) << 39 : (r >> 8) % 3 == 1 ? (std::uint64_t(1) << 39) + 1 : (std::uint64_t(1) << 39) - 1;
        const Extended v = Extended::FromBits({std::uint16_t(field | (r & 0x8000)), s});
        digest.Add(BitsOf(static_cast<float>(v)));
#if HAVE_X87
        ++checked;
        ASSERT_EQ(BitsOf(static_cast<float>(v)), BitsOf(static_cast<float>(ToX87(v))));
#endif
    }
    EXPECT_EQ(differences, 0);
#if HAVE_X87
    EXPECT_GE(checked, 1000000);
#endif
    // Recorded on x86, where every one of these results agrees with the x87 unit.
    EXPECT_EQ(digest.h, 0x2644'3230'7ead'8a7au) << std::hex << digest.h;
}

TEST(Extended, SpecialValues)
{
    const Extended inf = Extended::Infinity(), nan = Extended::NaN(), zero, negativeZero = -zero;
    const Extended largest = Extended::FromBits({0x7ffe, ~std::uint64_t(0)});
    EXPECT_TRUE((inf - inf).IsNaN());
    EXPECT_TRUE((nan + Extended(1.0f)).IsNaN());
    EXPECT_FALSE(nan == nan);
    EXPECT_FALSE(nan <= Extended(1.0f));
    EXPECT_TRUE(zero == negativeZero);
    EXPECT_TRUE((negativeZero + negativeZero).SignBit());
    EXPECT_FALSE((Extended(1.5f) - Extended(1.5f)).SignBit());
    EXPECT_EQ((largest + Extended::FromBits({0x7fbe, std::uint64_t(1) << 63})).ToBits(), inf.ToBits());  // half an ulp: overflows
    EXPECT_EQ((largest + Extended::FromBits({0x7fbd, ~std::uint64_t(0)})).ToBits(), largest.ToBits());
    EXPECT_EQ(BitsOf(static_cast<float>(Extended(3.4028235e38f) + Extended(1.0141205e31f))), 0x7f800000u);
    EXPECT_EQ(BitsOf(static_cast<float>(Extended::FromBits({0x3f69, std::uint64_t(1) << 63}))), 0u);  // 2^-150, half the smallest: tie to 0
    EXPECT_EQ(BitsOf(static_cast<float>(Extended::FromBits({0x3f69, (std::uint64_t(1) << 63) + 1}))), 1u);
    // Gradual underflow: a difference below the normal range is exact, and keeps its bits.
    const Extended smallNormal = Extended::FromBits({0x0001, (std::uint64_t(1) << 63) + 5});
    EXPECT_EQ((smallNormal - Extended::FromBits({0x0001, std::uint64_t(1) << 63})).ToBits(), (Extended::Bits{0, 5}));
}

// NaNs as the x87 unit gives them, whatever the target: the unit's bits, stated.
TEST(Extended, NaNsAsTheX87GivesThem)
{
    const Extended inf = Extended::Infinity(), nan = Extended::NaN(), one(1.0f);
    constexpr Extended::Bits Positive{0x7fff, 0xc000'0000'0000'0000}, Negative{0xffff, 0xc000'0000'0000'0000};
    const struct {
        const char* what;
        Extended result;
        Extended::Bits bits;
    } cases[] = {
        {"inf - inf", inf - inf, Negative},
        {"-inf + inf", -inf + inf, Negative},
        {"inf + -inf", inf + -inf, Negative},
        {"-inf - -inf", -inf - -inf, Negative},
        {"NaN + 1", nan + one, Positive},
        {"-NaN + 1", -nan + one, Negative},
        {"1 - NaN", one - nan, Positive},
        {"1 - -NaN", one - -nan, Negative},
        {"-NaN - 1", -nan - one, Negative},
        {"inf - NaN", inf - nan, Positive},
        {"NaN + -NaN", nan + -nan, Positive},
        {"-NaN + NaN", -nan + nan, Positive},
        {"-NaN - NaN", -nan - nan, Positive},
        {"-NaN + -NaN", -nan + -nan, Negative},
        {"-NaN - -NaN", -nan - -nan, Negative},
        {"-(inf - inf)", -(inf - inf), Positive},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.result.ToBits(), c.bits) << c.what;
    EXPECT_EQ(BitsOf(static_cast<float>(inf - inf)), 0xffc0'0000u);
    EXPECT_EQ(Extended(std::bit_cast<float>(0xffc0'0000u)).ToBits(), Negative);
}

#if HAVE_X87
// Every sum and difference of the special operands, bit for bit as the unit forms it.
TEST(Extended, SpecialOperandsAgreeWithX87)
{
    const Extended zero;
    const Extended operands[] = {zero, -zero, Extended(1.0f), Extended(-1.0f), Extended::Infinity(),
                                 Extended::Infinity(true), Extended::NaN(), -Extended::NaN(),
                                 Extended::FromBits({0x7ffe, ~std::uint64_t(0)}), Extended::FromBits({0x8000, 1}),
                                 Extended::FromBits({0, 1})};
    for (const Extended a : operands)
        for (const Extended b : operands) {
            const long double x = ToX87(a), y = ToX87(b);
            const auto ab = a.ToBits(), bb = b.ToBits();
            EXPECT_EQ((a + b).ToBits(), X87Bits(x + y)) << std::hex << ab.signExponent << " + " << bb.signExponent;
            EXPECT_EQ((a - b).ToBits(), X87Bits(x - y)) << std::hex << ab.signExponent << " - " << bb.signExponent;
            EXPECT_EQ(BitsOf(static_cast<float>(a + b)), BitsOf(static_cast<float>(x + y)));
        }
}
#endif

// ---- the amount text against its exact oracle

TEST(AmountText, AgreesWithTheExactOracle)
{
    std::mt19937_64 random(4711);
    long checked = 0;
    const auto check = [&](Extended v) {
        // The separators one byte long and one of two bytes (the Arabic decimal sign).
        const std::string_view separator = std::array<std::string_view, 3>{",", ".", "\u066b"}[size_t(checked++ % 3)];
        const std::string got = FormatFixed(v, 2, separator);
        const amount_oracle::Bits bits = OracleBits(v);
        const auto expected = amount_oracle::Text(bits, separator);
        if (expected)
            ASSERT_EQ(got, *expected) << std::hex << bits.signExponent << " " << bits.significand;
        else
            ASSERT_TRUE(amount_oracle::PlausibleOutsideCover(bits, got, separator)) << got;
    };
    for (int k = 0; k < 2000; ++k) {  // every half cent below 20, +- 8 ulps, as extended and as single values
        const Extended half = Extended::Nearest(std::to_string(5 * (2 * k + 1)) + "e-3");
        amount_oracle::Bits down = OracleBits(half), up = down;
        float downSingle = static_cast<float>(half), upSingle = downSingle;
        for (int ulp = 0; ulp < 8; ++ulp) {
            check(Extended::FromBits({down.signExponent, down.significand}));
            check(-Extended::FromBits({up.signExponent, up.significand}));
            check(downSingle);
            check(-upSingle);
            down = amount_oracle::Next(down, false);
            up = amount_oracle::Next(up, true);
            downSingle = std::nextafter(downSingle, 0.0f);
            upSingle = std::nextafter(upSingle, 100.0f);
        }
    }
    // Changes as a purchase forms them: a credit near a multiple of 0.1 less a price.
    for (int i = 0; i < 100000; ++i) {
        float credit = static_cast<float>(int(random() % 51) / 10.0);
        for (int n = int(random() % 33) - 16; n != 0; n += n < 0 ? 1 : -1)
            credit = std::nextafter(credit, n < 0 ? 0.0f : 10.0f);
        check(Kasse::Wechselgeld(credit, Kasse::Getraenke[random() % 5].Preis));
    }
    for (int i = 0; i < 100000; ++i) {  // tiny and subnormal
        const amount_oracle::Bits b = amount_oracle::Canonical(random(), std::uint16_t(random() % 300 | (random() & 0x8000)));
        check(Extended::FromBits({b.signExponent, b.significand}));
    }
    for (int i = 0; i < 400000; ++i) {  // anything, most of it below 2^70
        const std::uint64_t r = random();
        const int field = i % 256 == 0 ? int(r % 0x8000) : 16383 + 70 - int(r % 140);
        const amount_oracle::Bits b = amount_oracle::Canonical(random(), std::uint16_t(field | (r >> 32 & 0x8000)));
        check(Extended::FromBits({b.signExponent, b.significand}));
    }
    for (const Extended v : {Extended(), -Extended(), Extended::Infinity(), Extended::Infinity(true), Extended::NaN(),
                             Extended::FromBits({0, 1}), Extended::FromBits({0x7ffe, ~std::uint64_t(0)}), 0.005_ext,
                             9.995_ext, 9.999999_ext, 0.004999999999_ext, 1e19_ext, 1e200_ext})
        check(v);
    EXPECT_GT(checked, 600000);
}

// The oracle itself on the cases whose answer the rounding rule states outright.
// The amount text and its oracle on stated cases; the program's own control word changes nothing.
TEST(AmountText, StatedCases)
{
    const auto f = [](std::uint32_t bits) { return Extended(std::bit_cast<float>(bits)); };
    const struct {
        const char* name;
        Extended value;
        const char* separator;
        std::string text;
        bool covered = true;  // by the oracle: finite, below 2^64
    } cases[] = {
        {"zero", Extended(), ",", "0,00"},
        {"negative zero has no sign", -Extended(), ",", "0,00"},
        {"50 steps: 4.9999976", f(0x409ffffb), ",", "5,00"},
        {"49 steps: 4.8999977", f(0x409cccc8), ",", "4,90"},
        {"ten steps: 1.0000001", f(0x3f800001), ",", "1,00"},
        {"residue 1.5e-9", f(0x30cccccd), ",", "0,00"},
        {"exact half rounds away from zero", Extended(0.125f), ",", "0,13"},
        {"negative exact half", Extended(-0.125f), ",", "-0,13"},
        {"exact half 0.375", Extended(0.375f), ",", "0,38"},
        {"change -5 * 2^-21 has no sign", Extended(-5.0f / (1 << 21)), ",", "0,00"},
        {"-0.0000024", -0.0000024_ext, ",", "0,00"},
        {"double -0.0000024 has no sign", Extended(-0.0000024), ",", "0,00"},
        {"double -0.005 lies beyond the half", Extended(-0.005), ",", "-0,01"},
        {"extended -0.005 lies short of the half", -0.005_ext, ",", "0,00"},
        {"just below half: 0.0049999", 0.0049999_ext, ",", "0,00"},
        {"double 2.675 lies below the half", Extended(2.675), ",", "2,67"},
        {"double 1.005 lies below the half", Extended(1.005), ",", "1,00"},
        {"double 9.995 lies below the half", Extended(9.995), ",", "9,99"},
        {"double 9.875 is an exact half", Extended(9.875), ",", "9,88"},
        {"float 0.045 lies above the half", Extended(0.045f), ",", "0,05"},
        {"carry into the integer part", 9.999_ext, ",", "10,00"},
        {"carry from 0.995", 0.995_ext, ",", "1,00"},
        {"next below an exact half", Extended::FromBits({0x3ffb, 0xffff'ffff'ffff'ffff}), ",", "0,12"},
        {"next above an exact half", Extended::FromBits({0x3ffc, 0x8000'0000'0000'0001}), ",", "0,13"},
        {"smallest double subnormal", Extended(std::numeric_limits<double>::denorm_min()), ",", "0,00"},
        {"price Bier", f(0x409ccccd), ",", "4,90"},
        {"point separator", Extended(1.3f), ".", "1.30"},
        {"separator of two bytes", -0.125_ext, "\u066b", "-0\u066b13"},
        {"separator of two bytes, -1.25", Extended(-1.25f), "\u066b", "-1\u066b25"},
        {"infinity", Extended::Infinity(), ",", "INF", false},
        {"negative infinity", Extended::Infinity(true), ",", "-INF", false},
        {"NaN", Extended::NaN(), ",", "NAN", false},
        {"2^64 exactly", Extended(18446744073709551616.0f), ",", "18446744073709551616,00", false},
        {"largest finite", Extended::FromBits({0x7ffe, 0xffff'ffff'ffff'ffff}), ",", LargestFinite(), false},
    };
    for (const bool startup : {false, true}) {
        if (startup)
            FloatingPointUnit::Start();
        for (const auto& c : cases) {
            EXPECT_EQ(FormatFixed(c.value, 2, c.separator), c.text) << c.name;
            const auto oracle = amount_oracle::Text(OracleBits(c.value), c.separator);
            EXPECT_EQ(oracle.has_value(), c.covered) << c.name;
            if (oracle) {
                EXPECT_EQ(*oracle, c.text) << c.name;
            }
        }
    }
    std::fesetenv(FE_DFL_ENV);
}

// Digit counts other than the amounts' two.
TEST(AmountText, OtherDigitCounts)
{
    EXPECT_EQ(FormatFixed(1.25f, 1, ","), "1,3");
    EXPECT_EQ(FormatFixed(2.5f, 0, ","), "3");
    EXPECT_EQ(FormatFixed(0.5f, 20, ","), "0,50000000000000000000");
    EXPECT_EQ(FormatFixed(Extended::FromBits({0x3fff - 70, std::uint64_t(1) << 63}), 25, ","),
              "0,0000000000000000000008470");  // 2^-70 = 8.470329...e-22
}

}  // namespace
