#include "ControlRegistry.h"

#include "StandardControls.h"

const std::vector<TControlClass>& ControlClasses()
{
    static const std::vector<TControlClass> classes = {
        ControlClassOf<TLabel>(),
        ControlClassOf<TEdit>(),
        ControlClassOf<TButton>(),
    };
    return classes;
}
