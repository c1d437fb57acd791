// The vending machine's window: its controls, the credit and the rules of the machine.
#pragma once

#include <string>

#include "Forms.h"
#include "Numerics.h"
#include "StdCtrls.h"

class TF_Molvendra : public TForm {
public:
    using TForm::TForm;
    // The members and handlers its layout may name.
    static const TFormClass Class;

    TLabel* Label1;
    TEdit* E_Geldeinwurf;
    TLabel* Label2;
    TButton* B_Plus;
    TButton* B_Minus;
    TButton* B_Cola;
    TButton* B_Fanta;
    TButton* B_Sprite;
    TButton* B_Wasser;
    TButton* B_Bier;
    TLabel* L_Warensorte;
    TLabel* Label4;
    TLabel* Label3;
    TLabel* Label5;
    TLabel* L_Preis;
    TButton* B_Entnehmen;
    TLabel* Label6;
    TLabel* L_Wechselgeld;

    void B_PlusClick(TObject* Sender);
    void B_MinusClick(TObject* Sender);
    void B_ColaClick(TObject* Sender);
    void B_EntnehmenClick(TObject* Sender);
    void B_FantaClick(TObject* Sender);
    void B_SpriteClick(TObject* Sender);
    void B_WasserClick(TObject* Sender);
    void B_BierClick(TObject* Sender);

private:
    // Euros inserted, in single precision as the machine holds them.
    float Guthaben = 0.0f;

    void AnzeigeAktualisieren();
    void WareAusgeben(std::string Sorte, float Preis);

    // Tests read and place the credit.
    friend struct TF_MolvendraProbe;
};

extern TF_Molvendra* F_Molvendra;
