#include "FakePlatform.h"

void FakeControl::SetParent(Platform::NativeForm* form)
{
    parent_ = static_cast<FakeForm*>(form);
}

void FakeControl::SetFocus(Platform::FocusReason reason)
{
    // As on every platform, a disabled or hidden control takes no focus.
    if (!parent_ || !enabled || !visible)
        return;
    parent_->focus = this;
    events_.FocusEntered(reason);
}

bool FakeControl::IsFocusControl() const
{
    return parent_ && parent_->focus == this;
}

std::unique_ptr<Platform::NativeApplication> Platform::CreateApplication(const std::string&)
{
    return std::make_unique<FakeApplication>();
}

std::string Platform::ProgramPath()
{
    return "/usr/bin/Molvendra";
}

std::string Platform::LowerCase(const std::string& text)
{
    std::string lower = text;
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower;
}
