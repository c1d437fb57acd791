// A program whose one button fails in its handler, started as the machine is, with a window of one
// button (tests/layouts/TF_Throwing.json): the error display of a click, on Windows and in the
// browser. Each click's message counts, so that a test tells a second box from the first.
#include <stdexcept>

#include "Application.h"
#include "StandardControls.h"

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
