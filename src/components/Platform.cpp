#include "Platform.h"

#include "Classes.h"

namespace {
Platform::NativeApplication* current = nullptr;
}

Platform::NativeApplication& Platform::Current()
{
    if (!current)
        throw EComponentError("No application object exists yet");
    return *current;
}

void Platform::SetCurrent(NativeApplication* application)
{
    current = application;
}
