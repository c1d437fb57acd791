// libFuzzer target: FormatFixed(value, 2, separator) on Extended against the integer oracle, under
// the x87 control word the program runs with (which the formatting must not depend on). Built by the preset fuzz, run by scripts/fuzz.sh. Any difference aborts with
// the value, its bits and both texts.
//
// Input: byte 0 picks the separator (bits 0 and 3: ",", ".", or one of two bytes in UTF-8, the Arabic
// decimal sign U+066B or the middle dot U+00B7) and how the remaining bytes become a value (bits 1-2):
//   0  any canonical 80-bit encoding from ten raw bytes (NaNs, infinities and huge values included)
//   1  magnitude below 16: raw significand and sign, exponent from 2^-92 to 2^3
//   2  a cent boundary (2k+1)/200 for k < 1000, moved by -8 to +8 ulps, either sign
//   3  subnormal and tiny: biased exponent 0 to 255
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "AmountOracle.h"
#include "FormatFloat.h"
#include "FloatingPointUnit.h"

namespace {

std::uint64_t Read64(const std::uint8_t* p)
{
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}

std::uint16_t Read16(const std::uint8_t* p)
{
    std::uint16_t v;
    std::memcpy(&v, p, 2);
    return v;
}

amount_oracle::Bits ValueFrom(int mode, const std::uint8_t* p)
{
    const std::uint64_t significand = Read64(p);
    const std::uint16_t high = Read16(p + 8);
    const std::uint16_t sign = high & 0x8000;
    switch (mode) {
    case 0:
        return amount_oracle::Canonical(significand, high);
    case 1:
        return amount_oracle::Canonical(significand, std::uint16_t(sign | (16383 + 3 - (high & 0x7fff) % 96)));
    case 2: {
        const int k = int(significand % 1000);
        const int ulps = int((significand >> 16) % 17) - 8;
        static const std::vector<Extended> halves = [] {
            std::vector<Extended> v;
            for (int i = 0; i < 1000; ++i)
                v.push_back(Extended::Nearest(std::to_string(5 * (2 * i + 1)) + "e-3"));
            return v;
        }();
        const Extended half = halves[size_t(k)];
        amount_oracle::Bits v{half.ToBits().significand, std::uint16_t(half.ToBits().signExponent | sign)};
        for (int i = 0; i < (ulps < 0 ? -ulps : ulps); ++i)
            v = amount_oracle::Next(v, ulps > 0);
        return v;
    }
    default:
        return amount_oracle::Canonical(significand, std::uint16_t(sign | (high & 0xff)));
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FloatingPointUnit::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    if (size < 11)
        return 0;
    static constexpr const char* separators[] = {",", ".", "\u066b", "\u00b7"};
    const std::string_view separator = separators[(data[0] & 1) | ((data[0] >> 2) & 2)];
    const amount_oracle::Bits bits = ValueFrom((data[0] >> 1) & 3, data + 1);
    const std::string text = FormatFixed(Extended::FromBits({bits.signExponent, bits.significand}), 2, separator);
    const auto expected = amount_oracle::Text(bits, separator);
    const bool ok = expected ? text == *expected : amount_oracle::PlausibleOutsideCover(bits, text, separator);
    if (!ok) {
        std::fprintf(stderr, "FormatFixed([%04x %016llx], 2, \"%.*s\") gave \"%s\", expected \"%s\"\n",
                     unsigned(bits.signExponent), static_cast<unsigned long long>(bits.significand),
                     int(separator.size()), separator.data(),
                     text.c_str(), expected ? expected->c_str() : "(INF, NAN or a fixed-point text)");
        std::abort();
    }
    return 0;
}
