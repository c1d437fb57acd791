// The control classes a layout may name: a new class adds its line here.
#include "StdCtrls.h"

const std::vector<TControlClass>& ControlClasses()
{
    static const std::vector<TControlClass> classes = {
        ControlClassOf<TLabel>(),
        ControlClassOf<TEdit>(),
        ControlClassOf<TButton>(),
    };
    return classes;
}
