// What a screen reader finds in a form's window through Qt's accessibility bridge, and how it hears
// a message. The component layer decides the content (names, which captions leave the tree, the
// message after a click); this file only presents it.
//
// The tree: a form's window is a frame named by its caption, and so is the client area, which holds
// the focus when no control does. A control marked hidden is left out of the tree.
//
// A message: the window has a notification in its tree, with no widget behind it, that takes the
// message as its name and shows itself for a moment; screen readers speak a notification as it
// appears, wherever the focus is.
#pragma once

#include <string>

class QWidget;

namespace QtAccessibility {

// Called once per form: its top-level window and its client area.
void RegisterForm(QWidget* window, QWidget* client);
// Leaves a control's widget out of the tree, or puts it back.
void SetHidden(QWidget* widget, bool hidden);
// Says `message` on the form of `window`.
void Announce(QWidget* window, const std::string& message);

}  // namespace QtAccessibility
