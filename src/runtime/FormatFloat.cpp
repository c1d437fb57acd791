#include "FormatFloat.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// Enough fractional digits to hold the exact expansion of every value whose rounding to two decimals
// can be non-zero: below 2^-10 it is 0, and from there a 64-bit significand reaches down to 2^-73,
// which has 73 decimals.
constexpr int ExactFractionDigits = 80;
constexpr Extended BelowEveryRounding = 1.0L / 1024;

}  // namespace

std::string FormatFixed(Extended value, int decimals, char separator)
{
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";
    if (decimals < 0)
        decimals = 0;

    const bool negative = std::signbit(value);
    const Extended magnitude = std::fabs(value);

    // Integer digits, then the exact fraction, as plain ASCII from to_chars (no locale involved).
    std::string digits;
    size_t point;
    if (decimals <= 2 && magnitude < BelowEveryRounding) {
        digits = "0";
        point = 1;
        digits.append(decimals + 1, '0');
    } else {
        const int fraction = std::max(ExactFractionDigits, decimals + 1);
        std::vector<char> buffer(std::numeric_limits<Extended>::max_exponent10 + 3 + fraction);
        const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                          std::chars_format::fixed, fraction);
        std::string text(buffer.data(), result.ptr);
        point = text.find('.');
        digits = text.substr(0, point) + text.substr(point + 1);
    }

    // Keep `decimals` fraction digits; the first dropped digit decides, half away from zero.
    std::string kept = digits.substr(0, point + decimals);
    if (digits[point + decimals] >= '5') {
        size_t i = kept.size();
        while (i > 0 && kept[i - 1] == '9')
            kept[--i] = '0';
        if (i == 0) {
            kept.insert(kept.begin(), '1');
            ++point;
        } else {
            ++kept[i - 1];
        }
    }

    const bool zero = kept.find_first_not_of('0') == std::string::npos;
    std::string out;
    if (negative && !zero)
        out += '-';
    out.append(kept, 0, point);
    if (decimals > 0) {
        out += separator;
        out.append(kept, point, decimals);
    }
    return out;
}
