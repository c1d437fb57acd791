#include "FakePlatform.h"

void FakeControl::SetParent(Platform::NativeForm* form)
{
    parent_ = static_cast<FakeForm*>(form);
}

void FakeControl::SetFocus()
{
    ++focusAsked;
    // As on every platform, a disabled or hidden control takes no focus, and the control that has
    // it hears of nothing new.
    if (!parent_ || !enabled || !visible || parent_->focus == this)
        return;
    parent_->focus = this;
    events_.FocusEntered(false);
}

bool FakeForm::Press(const Platform::KeyStroke& stroke)
{
    if (!focus)
        return events_.WindowKeyPressed(stroke);
    if (focus->Events().KeyPressed(stroke))
        return true;
    if (stroke.Code == Platform::Key::Space && focus->kind == FakeControl::Kind::Button && focus->enabled)
        focus->Events().Clicked();
    return false;
}

void FakeForm::Click(FakeControl& control)
{
    if (!control.visible)
        return;
    // Reported for a label and a disabled control as well, as some platforms do; the focus is the
    // component layer's to give.
    control.Events().Pressed();
    if (control.kind == FakeControl::Kind::Button && control.enabled)
        control.Events().Clicked();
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

const char* Platform::FolderSeparators()
{
    return "/";
}

std::string Platform::LowerCase(const std::string& text)
{
    std::string lower = text;
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower;
}
