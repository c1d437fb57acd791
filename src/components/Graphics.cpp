#include "Graphics.h"

#include <cstdlib>

int MulDiv(int a, int b, int c)
{
    const long long p = static_cast<long long>(a) * b;
    const long long q = (std::llabs(p) * 2 + std::llabs(c)) / (2 * std::llabs(c));
    return static_cast<int>(((p < 0) != (c < 0)) ? -q : q);
}

void TFont::SetHeight(int Height, int PixelsPerInch)
{
    // In 64 bits: the magnitude of the lowest int does not fit an int.
    const long long pixels = std::llabs(static_cast<long long>(Height));
    Size = static_cast<int>((pixels * 72 * 2 + PixelsPerInch) / (2LL * PixelsPerInch));
}

int TFont::PixelHeight(int PixelsPerInch) const
{
    return MulDiv(Size, PixelsPerInch, 72);
}
