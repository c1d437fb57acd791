#include "Graphics.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace {

int Bounded(long long value, int low, int high)
{
    return static_cast<int>(std::clamp<long long>(value, low, high));
}

}  // namespace

int MulDiv(int a, int b, int c)
{
    // The magnitudes unsigned: twice INT_MIN squared does not fit a long long.
    const long long p = static_cast<long long>(a) * b;
    const unsigned long long magnitude = p < 0 ? 0ULL - static_cast<unsigned long long>(p) : static_cast<unsigned long long>(p);
    const unsigned long long divisor = c < 0 ? 0ULL - static_cast<unsigned long long>(c) : static_cast<unsigned long long>(c);
    const unsigned long long q = (magnitude * 2 + divisor) / (2 * divisor);
    const long long limit = ((p < 0) != (c < 0)) ? -static_cast<long long>(INT_MIN) : INT_MAX;
    const long long bounded = static_cast<long long>(std::min<unsigned long long>(q, static_cast<unsigned long long>(limit)));
    return static_cast<int>(((p < 0) != (c < 0)) ? -bounded : bounded);
}

int BoundedPosition(long long value)
{
    return Bounded(value, MinPosition, MaxPosition);
}

int BoundedSize(long long value)
{
    return Bounded(value, 0, MaxSize);
}

int BoundedFontSize(long long value)
{
    return Bounded(value, 0, MaxFontSize);
}

void TFont::SetHeight(int Height, int PixelsPerInch)
{
    // In 64 bits: the magnitude of the lowest int does not fit an int.
    const long long pixels = std::llabs(static_cast<long long>(Height));
    Size = BoundedFontSize((pixels * 72 * 2 + PixelsPerInch) / (2LL * PixelsPerInch));
}
