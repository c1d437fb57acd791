// The values that controls and their platform share: colours by role, fonts, alignment.
#pragma once

#include <string>

// The desktop's colours by role; each platform gives them its classic desktop's values.
enum class TColor { clBtnFace, clWindowText, clWindow, clAppWorkSpace, cl3DLight };

// A font as the layout gives it: face, size in points, weight and colour.
struct TFont {
    std::string Name = "Arial";
    int Size = 8;  // points
    bool Bold = false;
    TColor Color = TColor::clWindowText;

    // A negative height is the character height in pixels; on a screen of PixelsPerInch that is
    // Height x 72 / PixelsPerInch points, to the nearest point.
    void SetHeight(int Height, int PixelsPerInch = 96);
    // The character height in pixels on a screen of PixelsPerInch: Size x PixelsPerInch / 72, to
    // the nearest pixel, halves away from zero. Where a platform sizes its fonts in pixels.
    int PixelHeight(int PixelsPerInch) const;
    bool operator==(const TFont&) const = default;
};

enum class TAlign { alNone, alTop };
enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

// Integer a * b / c rounded half away from zero, as edges and font sizes are scaled; a result
// beyond int is held at int's nearest end.
int MulDiv(int a, int b, int c);

// What a window system can place (X11's coordinates are 16 bits): a layout's positions and sizes
// are checked against these ranges, and computed bounds are held within them, so that an edge plus
// a size never overflows.
inline constexpr int MinPosition = -32768;
inline constexpr int MaxPosition = 32767;
inline constexpr int MaxSize = 32767;
// The largest font, in pixels and in points.
inline constexpr int MaxFontHeight = MaxSize;
inline constexpr int MaxFontSize = MaxSize;
// The highest tab order a layout may give; -1 is none given.
inline constexpr int MaxTabOrder = MaxSize;

// `value` held within the range of a position, a size or a font size.
int BoundedPosition(long long value);
int BoundedSize(long long value);
int BoundedFontSize(long long value);
