// The vending machine's window: its controls, the credit and the rules of the machine.
#pragma once

#include <string>

#include "Form.h"
#include "StandardControls.h"

class TF_Molvendra : public TForm {
public:
    using TForm::TForm;
    // The members and handlers its layout may name.
    static const TFormClass Class;

    TLabel* Label1 = nullptr;
    TEdit* E_Geldeinwurf = nullptr;
    TLabel* Label2 = nullptr;
    TButton* B_Plus = nullptr;
    TButton* B_Minus = nullptr;
    TButton* B_Cola = nullptr;
    TButton* B_Fanta = nullptr;
    TButton* B_Sprite = nullptr;
    TButton* B_Wasser = nullptr;
    TButton* B_Bier = nullptr;
    TLabel* L_Warensorte = nullptr;
    TLabel* Label4 = nullptr;
    TLabel* Label3 = nullptr;
    TLabel* Label5 = nullptr;
    TLabel* L_Preis = nullptr;
    TButton* B_Entnehmen = nullptr;
    TLabel* Label6 = nullptr;
    TLabel* L_Wechselgeld = nullptr;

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
