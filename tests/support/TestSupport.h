// What the QTest suites share: the application set up as the program sets it up, access to the
// machine's credit, and the driver of its window.
#pragma once

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <bit>
#include <cstdint>
#include <memory>

#include "Application.h"
#include "MachineDriver.h"
#include "U_form.h"

// Reads and places the credit, which the window keeps private.
struct TF_MolvendraProbe {
    static float Guthaben(const TF_Molvendra& form) { return form.Guthaben; }
    static std::uint32_t Bits(const TF_Molvendra& form) { return std::bit_cast<std::uint32_t>(form.Guthaben); }
    static void SetGuthaben(TF_Molvendra& form, float value) { form.Guthaben = value; }
};

inline std::unique_ptr<TF_Molvendra> NewMachine()
{
    return std::unique_ptr<TF_Molvendra>(TForm::Create<TF_Molvendra>(nullptr));
}

// Runs a QTest object with the program started as the program starts, under the installed
// program's name.
#define MOLVENDRA_TEST_MAIN(TestObject)                                             \
    int main(int argc, char** argv)                                                 \
    {                                                                               \
        StartProgram("/usr/bin/Molvendra");                                         \
        int result;                                                                 \
        {                                                                           \
            TestObject test;                                                        \
            result = QTest::qExec(&test, argc, argv);                               \
        }                                                                           \
        delete Application;                                                         \
        return result;                                                              \
    }
