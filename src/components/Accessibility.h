// What a screen reader hears of a click: whatever the click changed that a sighted user sees (texts,
// enabled states), said in one message once the click is done. The controls report each change with
// its value before and after; a click that changes nothing says nothing. Plain data: this file calls
// no control, and the platform speaks the message (NativeForm::Announce). The words that head the
// lists of controls are the program's (its layout's), not this layer's.
#pragma once

#include <string>

namespace Accessibility {

// What heads the controls that can no longer be used, and those that now can ("Wählbar"); without
// a heading the names stand alone.
struct Phrases {
    std::string Disabled;
    std::string Enabled;
};

// Spans a click. Changes are collected only while a screen reader listens; the outermost span's
// end gives the message, or an empty one.
void BeginClick(bool listening);
std::string EndClick(const Phrases& phrases);
// Whether changes are collected now.
bool Collecting();

// A control's shown text changed; `caption` is what it is announced with ("Sorte:"), or empty.
void TextChanged(const void* control, const std::string& caption, const std::string& before, const std::string& after);
// A control became usable or unusable; `name` is what a screen reader calls it, `tabOrder` its
// place in the tab order, which the message follows.
void EnabledChanged(const void* control, const std::string& name, int tabOrder, bool before, bool after);

}  // namespace Accessibility
