// What a screen reader finds in a form and hears of a click. Inside the component layer only, and
// below the controls: it knows their widgets, not their classes, so that the controls call it and
// it calls none of them.
//
// The tree: a form's window is a frame named by its caption, and so is the client area, which holds
// the focus when no control does. A label that is announced with the caption beside it ("Sorte:
// Cola") stands in for that caption label, which is left out of the tree, so that reading the window
// line by line says each caption once.
//
// A click: whatever the click changed that a sighted user sees (texts, enabled states) is said in one
// message once the click is done: the window has a notification in its tree, with no widget behind
// it, that takes the message as its name and shows itself for a moment; screen readers speak a
// notification as it appears, wherever the focus is. A click that changes nothing says nothing.
#pragma once

#include <string>

class QWidget;

class Accessibility {
public:
    // Called once per form: its top-level window and its client area.
    static void RegisterForm(QWidget* window, QWidget* client);

    // The caption a control's value is announced with ("Sorte:"); empty for none.
    static void SetCaption(QWidget* widget, const std::string& caption);

    // Hooks of the controls, called before a visible value changes.
    static void TextWillChange(QWidget* widget, const std::string& oldText);
    static void EnabledWillChange(QWidget* widget, bool oldEnabled);

    // Spans a click on a control's widget: the changes it makes are collected and said, on the form
    // that holds the widget, when the outermost span ends.
    class Click {
    public:
        explicit Click(const QWidget* clicked);
        ~Click();
        Click(const Click&) = delete;
        Click& operator=(const Click&) = delete;

    private:
        // Compared only: a handler may close the form and its window with it.
        const QWidget* window_ = nullptr;
    };
};
