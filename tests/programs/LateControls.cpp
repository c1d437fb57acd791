// A program whose controls change after its window is shown: its one button makes a new button on
// the form and shows a label that the layout hid (tests/layouts/TF_LateControls.json). On Windows a
// control's window is made only as its form shows; these come later, and must show at once.
#include "Application.h"
#include "StandardControls.h"

class TF_LateControls : public TForm {
public:
    using TForm::TForm;
    static const TFormClass Class;

    TButton* B_Add = nullptr;
    TLabel* L_Later = nullptr;
    void B_AddClick(TObject*)
    {
        auto* added = new TButton(this, this);
        added->SetName("B_New");
        added->SetBounds(8, 40, 80, 25);
        added->SetCaption("Neu");
        L_Later->SetVisible(true);
    }
};

const TFormClass TF_LateControls::Class = {
    "TF_LateControls",
    {PublishedField("B_Add", &TF_LateControls::B_Add), PublishedField("L_Later", &TF_LateControls::L_Later)},
    {PublishedMethod("B_AddClick", &TF_LateControls::B_AddClick)},
};

TF_LateControls* F_LateControls = nullptr;

int main()
{
    StartProgram();
    Application->Initialize();
    Application->CreateForm(F_LateControls);
    Application->Run();
    EndProgram();
}
