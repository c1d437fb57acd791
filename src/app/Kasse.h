// Kasse: the machine's money as plain arithmetic, without any control. The credit moves in steps of
// 0,10 € between 0 and 5 €, a drink becomes selectable at its threshold, and a purchase gives change.
//
// The credit is held in single precision; each step is summed in extended precision and the sum
// rounded once to single. The change is never narrowed: it is formed and shown at extended precision.
// What it does not do: format amounts (FormatFloat.h), remember anything, or know of a window.
#pragma once

#include <cstdint>

#include "BitCast.h"
#include "Extended.h"

namespace Kasse {

// One insertion step: the extended value nearest to 0.1.
inline constexpr Extended Schritt = 0.1_ext;
static_assert(Schritt.ToBits() == Extended::Bits{0x3ffb, 0xcccc'cccc'cccc'cccd});
inline constexpr float Obergrenze = 5.0f;
inline constexpr float Untergrenze = 0.0f;

struct Getraenk {
    const char* Sorte;  // as the tray shows it
    float Preis;        // the single-precision value nearest to the decimal price
    // Selectable from 0.01 below the price: that absorbs the drift of the repeated single-precision
    // additions, so that a credit shown as the price always buys the drink.
    Extended Schwelle;
};

inline constexpr Getraenk Cola{"Cola", std::bit_cast<float>(std::uint32_t{0x3fa66666}), 1.29_ext};      // 1.30
inline constexpr Getraenk Fanta{"Fanta", std::bit_cast<float>(std::uint32_t{0x3f99999a}), 1.19_ext};    // 1.20
inline constexpr Getraenk Sprite{"Sprite", std::bit_cast<float>(std::uint32_t{0x3fb33333}), 1.39_ext};  // 1.40
inline constexpr Getraenk Wasser{"Wasser", std::bit_cast<float>(std::uint32_t{0x3f800000}), 0.99_ext};  // 1.00
inline constexpr Getraenk Bier{"Bier", std::bit_cast<float>(std::uint32_t{0x409ccccd}), 4.89_ext};      // 4.90
static_assert(Cola.Schwelle.ToBits() == Extended::Bits{0x3fff, 0xa51e'b851'eb85'1eb8});
static_assert(Fanta.Schwelle.ToBits() == Extended::Bits{0x3fff, 0x9851'eb85'1eb8'51ec});
static_assert(Sprite.Schwelle.ToBits() == Extended::Bits{0x3fff, 0xb1eb'851e'b851'eb85});
static_assert(Wasser.Schwelle.ToBits() == Extended::Bits{0x3ffe, 0xfd70'a3d7'0a3d'70a4});
static_assert(Bier.Schwelle.ToBits() == Extended::Bits{0x4001, 0x9c7a'e147'ae14'7ae1});

// In the order the window shows them.
inline constexpr Getraenk Getraenke[] = {Cola, Fanta, Sprite, Wasser, Bier};

// The credit after "+": one step more, at most Obergrenze.
float Plus(float Guthaben);
// The credit after "-": one step less, at least Untergrenze.
float Minus(float Guthaben);
// Whether the credit buys the drink.
bool Waehlbar(float Guthaben, const Getraenk& Ware);
// The change of a purchase at that credit.
Extended Wechselgeld(float Guthaben, float Preis);

}  // namespace Kasse
