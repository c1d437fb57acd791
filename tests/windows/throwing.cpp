// A program whose one button's handler raises an error, for the error display of a click: the same
// entry as the vending machine's, a window of one button (tests/layouts/TF_Throwing.json).
#include <stdexcept>

#include "Application.h"
#include "StdCtrls.h"

class TF_Throwing : public TForm {
public:
    using TForm::TForm;
    static const TFormClass Class;
    TButton* B_Go = nullptr;

    void B_GoClick(TObject*) { throw std::runtime_error("Der Automat klemmt"); }
};

const TFormClass TF_Throwing::Class = {
    "TF_Throwing",
    {PublishedField("B_Go", &TF_Throwing::B_Go)},
    {PublishedMethod("B_GoClick", &TF_Throwing::B_GoClick)},
};

TF_Throwing* F_Throwing = nullptr;

int main()
{
    StartProgram();
    Application->Initialize();
    Application->CreateForm(F_Throwing);
    Application->Run();
    EndProgram();
}
