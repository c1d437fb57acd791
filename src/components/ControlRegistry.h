// The control classes a layout may name, by their class names.
#pragma once

#include <functional>
#include <string>
#include <vector>

class TComponent;
class TControl;
class TWinControl;

// One control class: its name and how to create one placed on a container.
struct TControlClass {
    std::string ClassName;
    std::function<TControl*(TComponent* AOwner, TWinControl* AParent)> Create;
};

template <class C>
TControlClass ControlClassOf()
{
    return {C::ClassName, [](TComponent* AOwner, TWinControl* AParent) -> TControl* { return new C(AOwner, AParent); }};
}

// Every control class a layout may name; a new class adds its line in ControlRegistry.cpp.
const std::vector<TControlClass>& ControlClasses();
