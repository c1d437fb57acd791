#include "FormatFloat.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

using std::uint32_t;
using std::uint64_t;

struct U128 {
    uint64_t hi, lo;
};

U128 Multiply(uint64_t a, uint64_t b)
{
    const uint64_t a0 = uint32_t(a), a1 = a >> 32, b0 = uint32_t(b), b1 = b >> 32;
    const uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    const uint64_t middle = (p00 >> 32) + uint32_t(p01) + uint32_t(p10);
    return {p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), (middle << 32) | uint32_t(p00)};
}

// The scaled value |x| * 10^decimals rounded half away from zero, in decimal digits; the fast case
// for whatever fits 64 bits once scaled with decimals up to 18, which holds every amount of money.
bool ScaledFits(uint64_t significand, int exponent, int decimals, uint64_t& scaled)
{
    if (decimals > 18 || exponent >= 63)
        return false;
    uint64_t power = 1;
    for (int i = 0; i < decimals; ++i)
        power *= 10;
    // |x| * 10^d = significand * power / 2^k, k >= 1; the product is below 2^124.
    const int k = 63 - exponent;
    if (k > 125) {
        scaled = 0;  // |x| < 2^-62, so |x| * 10^d < 2^-2: rounds to 0
        return true;
    }
    U128 p = Multiply(significand, power);
    // Add half a unit, 2^(k-1), then shift right by k.
    const int h = k - 1;
    if (h < 64) {
        const uint64_t half = uint64_t(1) << h;
        p.lo += half;
        p.hi += p.lo < half;
    } else {
        p.hi += uint64_t(1) << (h - 64);
    }
    if (k < 64) {
        if ((p.hi >> k) != 0)
            return false;
        scaled = (p.lo >> k) | (p.hi << (64 - k));
    } else {
        scaled = k == 64 ? p.hi : p.hi >> (k - 64);
    }
    return true;
}

// Every other finite value: the same on a big integer of 32-bit limbs, least significant first.
std::string ScaledDigits(uint64_t significand, int exponent, int decimals)
{
    std::vector<uint32_t> n = {uint32_t(significand), uint32_t(significand >> 32)};
    const auto mulAdd = [&n](uint32_t factor, uint32_t addend) {
        uint64_t carry = addend;
        for (auto& limb : n) {
            const uint64_t t = uint64_t(limb) * factor + carry;
            limb = uint32_t(t);
            carry = t >> 32;
        }
        if (carry != 0)
            n.push_back(uint32_t(carry));
    };
    for (int i = 0; i < decimals; ++i)
        mulAdd(10, 0);
    const int shift = exponent - 63;  // value = n * 2^shift
    if (shift > 0) {
        n.insert(n.begin(), size_t(shift / 32), 0);
        n.push_back(0);
        for (size_t i = n.size() - 1; i > 0 && shift % 32 != 0; --i)
            n[i] = (n[i] << (shift % 32)) | (n[i - 1] >> (32 - shift % 32));
        if (shift % 32 != 0)
            n[0] <<= shift % 32;
    } else if (shift < 0) {
        const int k = -shift;
        // Add half a unit, 2^(k-1), and drop k bits.
        const size_t halfLimb = size_t(k - 1) / 32;
        if (halfLimb >= n.size())
            return std::string(1, '0');
        uint64_t carry = uint64_t(1) << ((k - 1) % 32);
        for (size_t i = halfLimb; i < n.size() && carry != 0; ++i) {
            const uint64_t t = uint64_t(n[i]) + carry;
            n[i] = uint32_t(t);
            carry = t >> 32;
        }
        if (carry != 0)
            n.push_back(uint32_t(carry));
        const size_t words = size_t(k / 32);
        const int bits = k % 32;
        if (words >= n.size())
            return std::string(1, '0');
        n.erase(n.begin(), n.begin() + std::ptrdiff_t(words));
        if (bits != 0) {
            for (size_t i = 0; i + 1 < n.size(); ++i)
                n[i] = (n[i] >> bits) | (n[i + 1] << (32 - bits));
            n.back() >>= bits;
        }
    }
    // Decimal digits, nine at a time.
    std::string digits;
    while (std::any_of(n.begin(), n.end(), [](uint32_t l) { return l != 0; })) {
        uint64_t remainder = 0;
        for (size_t i = n.size(); i-- > 0;) {
            const uint64_t t = (remainder << 32) | n[i];
            n[i] = uint32_t(t / 1000000000);
            remainder = t % 1000000000;
        }
        for (int i = 0; i < 9; ++i) {
            digits += char('0' + remainder % 10);
            remainder /= 10;
        }
    }
    if (digits.empty())
        return std::string(1, '0');
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    std::reverse(digits.begin(), digits.end());
    return digits;
}

}  // namespace

std::string FormatFixed(Extended value, int decimals, std::string_view separator)
{
    if (value.IsNaN())
        return "NAN";
    if (value.IsInfinite())
        return value.SignBit() ? "-INF" : "INF";
    if (decimals < 0)
        decimals = 0;

    // The rounded value in units of 10^-decimals, as decimal digits.
    char buffer[24];
    char* const end = buffer + sizeof buffer;
    char* first = end;
    std::string slow;
    uint64_t scaled = 0;
    if (value.IsZero() || ScaledFits(value.Significand(), value.Exponent(), decimals, scaled)) {
        do {
            *--first = char('0' + scaled % 10);
            scaled /= 10;
        } while (scaled != 0);
    } else {
        slow = ScaledDigits(value.Significand(), value.Exponent(), decimals);
    }
    const char* digits = slow.empty() ? first : slow.data();
    const size_t count = slow.empty() ? size_t(end - first) : slow.size();
    const bool zero = count == 1 && digits[0] == '0';

    std::string out;
    out.reserve(count + size_t(decimals) + separator.size() + 2);
    if (value.SignBit() && !zero)
        out += '-';
    // At least one integer digit: pad with zeros in front.
    const size_t width = std::max(count, size_t(decimals) + 1);
    out.append(width - count, '0');
    out.append(digits, count);
    if (decimals > 0)
        out.insert(out.size() - size_t(decimals), separator);
    return out;
}
