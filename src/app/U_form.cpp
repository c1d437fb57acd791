#include "U_form.h"

#include <bit>
#include <cstdint>

#include "FormatFloat.h"
#include "FormatSettings.h"

TF_Molvendra* F_Molvendra = nullptr;

namespace {

// One insertion step: the extended value nearest to 0.1.
constexpr Extended Schritt = 0.1_ext;
static_assert(Schritt.ToBits() == Extended::Bits{0x3ffb, 0xcccc'cccc'cccc'cccd});
constexpr float Obergrenze = 5.0f;
constexpr float Untergrenze = 0.0f;

// Prices are the single-precision values nearest to the decimal prices.
constexpr float PreisCola = std::bit_cast<float>(std::uint32_t{0x3fa66666});    // 1.30
constexpr float PreisFanta = std::bit_cast<float>(std::uint32_t{0x3f99999a});   // 1.20
constexpr float PreisSprite = std::bit_cast<float>(std::uint32_t{0x3fb33333});  // 1.40
constexpr float PreisWasser = std::bit_cast<float>(std::uint32_t{0x3f800000});  // 1.00
constexpr float PreisBier = std::bit_cast<float>(std::uint32_t{0x409ccccd});    // 4.90

// A drink is selectable from 0.01 below its price: that absorbs the drift of the repeated
// single-precision additions, so that a credit shown as the price always buys the drink.
constexpr Extended SchwelleCola = 1.29_ext;
constexpr Extended SchwelleFanta = 1.19_ext;
constexpr Extended SchwelleSprite = 1.39_ext;
constexpr Extended SchwelleWasser = 0.99_ext;
constexpr Extended SchwelleBier = 4.89_ext;
static_assert(SchwelleCola.ToBits() == Extended::Bits{0x3fff, 0xa51e'b851'eb85'1eb8});
static_assert(SchwelleFanta.ToBits() == Extended::Bits{0x3fff, 0x9851'eb85'1eb8'51ec});
static_assert(SchwelleSprite.ToBits() == Extended::Bits{0x3fff, 0xb1eb'851e'b851'eb85});
static_assert(SchwelleWasser.ToBits() == Extended::Bits{0x3ffe, 0xfd70'a3d7'0a3d'70a4});
static_assert(SchwelleBier.ToBits() == Extended::Bits{0x4001, 0x9c7a'e147'ae14'7ae1});

const std::string LeeresFach = "-----------";

// "1,30 €": two decimals, the user's decimal separator, a space and the euro sign.
std::string Betragstext(Extended Betrag)
{
    return FormatFixed(Betrag, 2, FormatSettings::DecimalSeparator()) + " €";
}

}  // namespace

const TFormClass TF_Molvendra::Class = {
    "TF_Molvendra",
    {
        PublishedField("Label1", &TF_Molvendra::Label1),
        PublishedField("E_Geldeinwurf", &TF_Molvendra::E_Geldeinwurf),
        PublishedField("Label2", &TF_Molvendra::Label2),
        PublishedField("B_Plus", &TF_Molvendra::B_Plus),
        PublishedField("B_Minus", &TF_Molvendra::B_Minus),
        PublishedField("B_Cola", &TF_Molvendra::B_Cola),
        PublishedField("B_Fanta", &TF_Molvendra::B_Fanta),
        PublishedField("B_Sprite", &TF_Molvendra::B_Sprite),
        PublishedField("B_Wasser", &TF_Molvendra::B_Wasser),
        PublishedField("B_Bier", &TF_Molvendra::B_Bier),
        PublishedField("L_Warensorte", &TF_Molvendra::L_Warensorte),
        PublishedField("Label4", &TF_Molvendra::Label4),
        PublishedField("Label3", &TF_Molvendra::Label3),
        PublishedField("Label5", &TF_Molvendra::Label5),
        PublishedField("L_Preis", &TF_Molvendra::L_Preis),
        PublishedField("B_Entnehmen", &TF_Molvendra::B_Entnehmen),
        PublishedField("Label6", &TF_Molvendra::Label6),
        PublishedField("L_Wechselgeld", &TF_Molvendra::L_Wechselgeld),
    },
    {
        PublishedMethod("B_PlusClick", &TF_Molvendra::B_PlusClick),
        PublishedMethod("B_MinusClick", &TF_Molvendra::B_MinusClick),
        PublishedMethod("B_ColaClick", &TF_Molvendra::B_ColaClick),
        PublishedMethod("B_EntnehmenClick", &TF_Molvendra::B_EntnehmenClick),
        PublishedMethod("B_FantaClick", &TF_Molvendra::B_FantaClick),
        PublishedMethod("B_SpriteClick", &TF_Molvendra::B_SpriteClick),
        PublishedMethod("B_WasserClick", &TF_Molvendra::B_WasserClick),
        PublishedMethod("B_BierClick", &TF_Molvendra::B_BierClick),
    },
};

void TF_Molvendra::AnzeigeAktualisieren()
{
    E_Geldeinwurf->SetText(Betragstext(Guthaben));
    B_Cola->SetEnabled(SchwelleCola <= Guthaben);
    B_Fanta->SetEnabled(SchwelleFanta <= Guthaben);
    B_Sprite->SetEnabled(SchwelleSprite <= Guthaben);
    B_Wasser->SetEnabled(SchwelleWasser <= Guthaben);
    B_Bier->SetEnabled(SchwelleBier <= Guthaben);
}

void TF_Molvendra::B_PlusClick(TObject*)
{
    // Summed in extended precision, stored in single precision; the bound is tested on what is stored.
    Guthaben = static_cast<float>(Extended(Guthaben) + Schritt);
    if (Guthaben > Obergrenze)
        Guthaben = Obergrenze;
    AnzeigeAktualisieren();
}

void TF_Molvendra::B_MinusClick(TObject*)
{
    Guthaben = static_cast<float>(Extended(Guthaben) - Schritt);
    if (!(Guthaben >= Untergrenze))
        Guthaben = Untergrenze;
    AnzeigeAktualisieren();
}

void TF_Molvendra::WareAusgeben(std::string Sorte, float Preis)
{
    B_Minus->SetEnabled(false);
    B_Plus->SetEnabled(false);
    L_Warensorte->SetCaption(Sorte);
    L_Preis->SetCaption(Betragstext(Preis));
    // The change is only shown: formatted at extended precision, never narrowed to single.
    L_Wechselgeld->SetCaption(Betragstext(Extended(Guthaben) - Extended(Preis)));
    Guthaben = 0.0f;
    AnzeigeAktualisieren();
    B_Entnehmen->SetEnabled(true);
}

void TF_Molvendra::B_ColaClick(TObject*)
{
    WareAusgeben("Cola", PreisCola);
}

void TF_Molvendra::B_FantaClick(TObject*)
{
    WareAusgeben("Fanta", PreisFanta);
}

void TF_Molvendra::B_SpriteClick(TObject*)
{
    WareAusgeben("Sprite", PreisSprite);
}

void TF_Molvendra::B_WasserClick(TObject*)
{
    WareAusgeben("Wasser", PreisWasser);
}

void TF_Molvendra::B_BierClick(TObject*)
{
    WareAusgeben("Bier", PreisBier);
}

void TF_Molvendra::B_EntnehmenClick(TObject*)
{
    B_Entnehmen->SetEnabled(false);
    L_Warensorte->SetCaption(LeeresFach);
    L_Preis->SetCaption(LeeresFach);
    L_Wechselgeld->SetCaption(LeeresFach);
    B_Plus->SetEnabled(true);
    B_Minus->SetEnabled(true);
}
