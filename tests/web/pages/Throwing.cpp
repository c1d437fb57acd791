// A program whose one button fails in its handler, started as the machine is: the page shows the
// error in a modal box captioned with the application's title, and goes on.
#include <stdexcept>

#include "Application.h"
#include "StdCtrls.h"

class TF_Throwing : public TForm {
public:
    using TForm::TForm;
    static const TFormClass Class;

    TButton* B_Go = nullptr;
    int clicks = 0;
    void B_GoClick(TObject*)
    {
        ++clicks;
        throw std::runtime_error("Der Automat klemmt, Versuch " + std::to_string(clicks));
    }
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
