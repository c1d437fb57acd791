#include "Kasse.h"

namespace Kasse {

float Plus(float Guthaben)
{
    // The bound is tested on what is stored, after the rounding to single.
    const float Summe = static_cast<float>(Extended(Guthaben) + Schritt);
    return Summe > Obergrenze ? Obergrenze : Summe;
}

float Minus(float Guthaben)
{
    const float Differenz = static_cast<float>(Extended(Guthaben) - Schritt);
    return Differenz >= Untergrenze ? Differenz : Untergrenze;
}

bool Waehlbar(float Guthaben, const Getraenk& Ware)
{
    return Ware.Schwelle <= Guthaben;
}

Extended Wechselgeld(float Guthaben, float Preis)
{
    return Extended(Guthaben) - Extended(Preis);
}

}  // namespace Kasse
