#include "ControlValues.h"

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
    // Rounded by the remainder: twice the largest product would not fit in 64 bits.
    const long long p = static_cast<long long>(a) * b;
    const long long magnitude = std::llabs(p), divisor = std::llabs(static_cast<long long>(c));
    long long q = magnitude / divisor;
    if (2 * (magnitude % divisor) >= divisor)
        ++q;
    return Bounded(((p < 0) != (c < 0)) ? -q : q, INT_MIN, INT_MAX);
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

int TFont::PixelHeight(int PixelsPerInch) const
{
    return MulDiv(Size, PixelsPerInch, 72);
}
