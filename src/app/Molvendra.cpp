// The vending machine program: one window, run until it is closed.
#include "Application.h"
#include "U_form.h"

int main()
{
    StartProgram();
    Application->Initialize();
    Application->CreateForm(F_Molvendra);
    Application->Run();
    EndProgram();
}
