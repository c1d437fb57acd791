#include "Accessibility.h"

#include <algorithm>
#include <vector>

namespace {

struct Change {
    const void* control;
    bool enabledChange;
    std::string caption;  // or, for an enabled change, the control's name
    std::string textBefore, textAfter;
    bool enabledBefore, enabledAfter;
    int tabOrder;
};

int depth = 0;
bool listening = false;
std::vector<Change> changes;

Change* Find(const void* control, bool enabledChange)
{
    for (Change& c : changes)
        if (c.control == control && c.enabledChange == enabledChange)
            return &c;
    return nullptr;
}

std::string Join(const std::vector<std::string>& parts, const std::string& separator)
{
    std::string joined;
    for (const std::string& part : parts)
        joined += (joined.empty() ? "" : separator) + part;
    return joined;
}

// Texts first, each with its caption, in the order they were written; then the controls that can no
// longer be used, and last those that now can (the way on), both in tab order.
std::string Message(const std::vector<Change>& made, const Accessibility::Phrases& phrases)
{
    std::vector<std::string> texts, disabled, enabled;
    std::vector<const Change*> states;
    for (const Change& c : made) {
        if (c.enabledChange) {
            if (c.enabledAfter != c.enabledBefore)
                states.push_back(&c);
        } else if (c.textAfter != c.textBefore) {
            texts.push_back(c.caption.empty() ? c.textAfter : c.caption + " " + c.textAfter);
        }
    }
    std::stable_sort(states.begin(), states.end(), [](const Change* a, const Change* b) { return a->tabOrder < b->tabOrder; });
    for (const Change* c : states)
        (c->enabledAfter ? enabled : disabled).push_back(c->caption);
    std::vector<std::string> sentences;
    if (!texts.empty())
        sentences.push_back(Join(texts, ", "));
    const auto headed = [](const std::string& heading, const std::vector<std::string>& names) {
        return heading.empty() ? Join(names, ", ") : heading + ": " + Join(names, ", ");
    };
    if (!disabled.empty())
        sentences.push_back(headed(phrases.Disabled, disabled));
    if (!enabled.empty())
        sentences.push_back(headed(phrases.Enabled, enabled));
    return Join(sentences, ". ");
}

}  // namespace

void Accessibility::BeginClick(bool listens)
{
    if (depth++ == 0)
        listening = listens;
}

std::string Accessibility::EndClick(const Phrases& phrases)
{
    if (--depth > 0)
        return {};
    const std::vector<Change> made = std::move(changes);
    changes.clear();
    listening = false;
    return Message(made, phrases);
}

bool Accessibility::Collecting()
{
    return depth > 0 && listening;
}

void Accessibility::TextChanged(const void* control, const std::string& caption, const std::string& before,
                                const std::string& after)
{
    if (!Collecting())
        return;
    // The value before the click counts, not one in between.
    if (Change* c = Find(control, false)) {
        c->caption = caption;
        c->textAfter = after;
    } else
        changes.push_back({control, false, caption, before, after, false, false, 0});
}

void Accessibility::EnabledChanged(const void* control, const std::string& name, int tabOrder, bool before, bool after)
{
    if (!Collecting())
        return;
    if (Change* c = Find(control, true)) {
        c->caption = name;
        c->enabledAfter = after;
    } else
        changes.push_back({control, true, name, {}, {}, before, after, tabOrder});
}
