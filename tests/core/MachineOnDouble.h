// The machine's own window on the platform double, as at a fresh start: shown, active, 0,00 €
// inserted and the focus in the credit box. The tables' runners of the core suite start from it.
#pragma once

#include <memory>
#include <string>

#include "FakePlatform.h"
#include "FormatSettings.h"
#include "SuiteFiles.h"
#include "U_form.h"

class MachineOnDouble {
protected:
    void Start()
    {
        Platform::SetCurrent(&platform);
        FormatSettings::SetDecimalSeparatorFrom(",");
        platform.layouts["TF_Molvendra"] = SuiteFiles::MachineLayout;
        form.reset(TForm::Create<TF_Molvendra>(nullptr));
        form->Show();
        Window().Events().Activated();
    }
    void Stop()
    {
        form.reset();
        Platform::SetCurrent(nullptr);
    }
    FakeForm& Window() { return *static_cast<FakeForm*>(form->ClientNative()); }
    // The control that holds the focus, or "(window)" where the window itself holds it.
    std::string Focus() const
    {
        const TControl* focused = form->ActiveControl();
        return focused ? focused->Name() : "(window)";
    }

    FakeApplication platform;
    std::unique_ptr<TF_Molvendra> form;
};
