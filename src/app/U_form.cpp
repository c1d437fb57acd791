#include "U_form.h"

#include "FormatFloat.h"
#include "FormatSettings.h"
#include "Kasse.h"

TF_Molvendra* F_Molvendra = nullptr;

namespace {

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
    B_Cola->SetEnabled(Kasse::Waehlbar(Guthaben, Kasse::Cola));
    B_Fanta->SetEnabled(Kasse::Waehlbar(Guthaben, Kasse::Fanta));
    B_Sprite->SetEnabled(Kasse::Waehlbar(Guthaben, Kasse::Sprite));
    B_Wasser->SetEnabled(Kasse::Waehlbar(Guthaben, Kasse::Wasser));
    B_Bier->SetEnabled(Kasse::Waehlbar(Guthaben, Kasse::Bier));
}

void TF_Molvendra::B_PlusClick(TObject*)
{
    Guthaben = Kasse::Plus(Guthaben);
    AnzeigeAktualisieren();
}

void TF_Molvendra::B_MinusClick(TObject*)
{
    Guthaben = Kasse::Minus(Guthaben);
    AnzeigeAktualisieren();
}

void TF_Molvendra::WareAusgeben(std::string Sorte, float Preis)
{
    B_Minus->SetEnabled(false);
    B_Plus->SetEnabled(false);
    L_Warensorte->SetCaption(Sorte);
    L_Preis->SetCaption(Betragstext(Preis));
    L_Wechselgeld->SetCaption(Betragstext(Kasse::Wechselgeld(Guthaben, Preis)));
    Guthaben = 0.0f;
    AnzeigeAktualisieren();
    B_Entnehmen->SetEnabled(true);
}

void TF_Molvendra::B_ColaClick(TObject*)
{
    WareAusgeben(Kasse::Cola.Sorte, Kasse::Cola.Preis);
}

void TF_Molvendra::B_FantaClick(TObject*)
{
    WareAusgeben(Kasse::Fanta.Sorte, Kasse::Fanta.Preis);
}

void TF_Molvendra::B_SpriteClick(TObject*)
{
    WareAusgeben(Kasse::Sprite.Sorte, Kasse::Sprite.Preis);
}

void TF_Molvendra::B_WasserClick(TObject*)
{
    WareAusgeben(Kasse::Wasser.Sorte, Kasse::Wasser.Preis);
}

void TF_Molvendra::B_BierClick(TObject*)
{
    WareAusgeben(Kasse::Bier.Sorte, Kasse::Bier.Preis);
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
