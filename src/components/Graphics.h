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

// Integer a * b / c rounded half away from zero, as edges and font sizes are scaled.
int MulDiv(int a, int b, int c);
