"""A keyboard purchase as a screen reader meets it, over the real accessibility bus.

Run by a11y_purchase.sh, which starts the desktop, the buses, the registry and the program.
Usage: a11y_purchase.py PID

It reads the program's tree (roles, names, descriptions, states, the credit box's text) and drives
the machine with the keyboard (xdotool), collecting the events the program raises: the focus, the
notifications it shows for a screen reader to speak, enabled-state changes and text changes. Every
wait is bounded; a step that changes nothing is proven silent by an event that must follow it.
"""

import json
import pathlib
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

PID = int(sys.argv[1])
# The machine's facts, as every platform's tests read them.
SCENARIOS = pathlib.Path(__file__).resolve().parent.parent / "scenarios"
WINDOW = json.loads((SCENARIOS / "window.json").read_text(encoding="utf-8"))
SPOKEN = {r["name"]: r["said"] for r in
          json.loads((SCENARIOS / "behaviour.json").read_text(encoding="utf-8"))["rows"] if "said" in r}
CONTROLS = {c["name"]: c for c in WINDOW["controls"]}
CAPTION = WINDOW["caption"]


def name_of(control):
    return CONTROLS[control]["accessible"]


def says(click):
    """The one message of the last click of the behaviour row named so."""
    [message] = SPOKEN[click]
    return message

failures = []
events = []


def check(condition, what):
    if condition:
        print(f"ok: {what}")
    else:
        failures.append(what)
        print(f"FAIL: {what}", file=sys.stderr)


def finish():
    if failures:
        print(f"{len(failures)} check(s) failed", file=sys.stderr)
        sys.exit(1)
    sys.exit(0)


def pump(seconds=0.0):
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while True:
        while context.iteration(False):
            pass
        if time.monotonic() >= deadline:
            return
        time.sleep(0.01)


def wait_for(condition, seconds, what):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        pump()
        result = condition()
        if result:
            return result
        time.sleep(0.01)
    failures.append(what)
    print(f"FAIL: {what} (within {seconds} s)", file=sys.stderr)
    finish()


# --- the tree -------------------------------------------------------------------------------

def application():
    for app in pyatspi.Registry.getDesktop(0):
        try:
            if app is not None and app.get_process_id() == PID and app.childCount > 0:
                return app
        except Exception:
            pass
    return None


def states(obj):
    return set(obj.getState().getStates())


def enabled(obj):
    s = states(obj)
    return pyatspi.STATE_ENABLED in s and pyatspi.STATE_SENSITIVE in s


def text_of(obj):
    text = obj.queryText()
    return text.getText(0, text.characterCount)


def describe(obj):
    return f"{obj.getRoleName()} {obj.name!r}"


app = wait_for(application, 10, "the program shows up on the accessibility bus")
frame = app[0]
check(frame.getRole() == pyatspi.ROLE_FRAME and frame.name == CAPTION,
      f"the window is a frame named by its caption: {describe(frame)}")
client = frame[0]
check(client.getRole() == pyatspi.ROLE_FRAME and client.name == CAPTION,
      f"the window itself, where the focus rests between controls, too: {describe(client)}")
notice = frame[1] if frame.childCount > 1 else None
check(notice is not None and notice.getRole() == pyatspi.ROLE_NOTIFICATION
      and pyatspi.STATE_SHOWING not in states(notice),
      "the window's notification is in the tree and not showing while nothing is said")
controls = {}
for child in client:
    controls.setdefault(child.name, child)
print("children of the window:", ", ".join(describe(c) for c in client))

for caption, value in [("Label3", "L_Warensorte"), ("Label5", "L_Preis"), ("Label6", "L_Wechselgeld")]:
    caption = name_of(caption)
    check(caption not in controls, f"the caption {caption!r} is read with its value, not on its own")
    value = controls.get(name_of(value))
    check(value is not None and value.getRole() == pyatspi.ROLE_LABEL,
          f"the tray value {caption!r} is a label named with its caption")
for heading in ["Label1", "Label2", "Label4"]:
    heading = name_of(heading)
    check(heading in controls and controls[heading].getRole() == pyatspi.ROLE_LABEL,
          f"the label {heading!r} is in the tree")
credit_labels = [c for c in client if c.name == name_of("E_Geldeinwurf") and c.getRole() == pyatspi.ROLE_TEXT]
check(len(credit_labels) == 1, "the credit box is a text named by its caption")
credit = credit_labels[0]
check(text_of(credit) == CONTROLS["E_Geldeinwurf"]["text"], f"the credit box offers its text: {text_of(credit)!r}")

plus, minus = controls[name_of("B_Plus")], controls[name_of("B_Minus")]
for button, name in [(plus, "B_Plus"), (minus, "B_Minus")]:
    check(button.description == CONTROLS[name]["description"], f"{button.name!r} says what it does: {button.description!r}")
COLA, FANTA, WASSER, ENTNEHMEN = (name_of(n) for n in ["B_Cola", "B_Fanta", "B_Wasser", "B_Entnehmen"])
drinks = [name_of(n) for n in ["B_Cola", "B_Fanta", "B_Sprite", "B_Wasser", "B_Bier"]]
buttons = {name: controls[name] for name in drinks + [ENTNEHMEN]}
for name, button in buttons.items():
    check(button.getRole() == pyatspi.ROLE_PUSH_BUTTON and not enabled(button), f"{name!r} is reported not enabled")
check(enabled(plus) and enabled(minus), "'+' and '-' are enabled")
check(pyatspi.STATE_FOCUSED in states(credit), "the credit box holds the focus")

# --- the events of a keyboard purchase ------------------------------------------------------


def listener(event):
    try:
        if event.source.get_application().get_process_id() != PID:
            return
        events.append((event.type, event.source, event.detail1, event.source.name))
    except Exception:
        pass


pyatspi.Registry.registerEventListener(
    listener, "object:state-changed:showing", "object:state-changed:focused",
    "object:state-changed:sensitive", "object:text-changed")


def press(key):
    subprocess.run(["xdotool", "key", "--clearmodifiers", key], check=True)


def notifications(since):
    return [name for kind, source, detail, name in events[since:]
            if kind == "object:state-changed:showing" and detail == 1
            and source.getRole() == pyatspi.ROLE_NOTIFICATION]


def focus_on(obj, since):
    def found():
        for kind, source, detail, _ in events[since:]:
            if kind == "object:state-changed:focused" and detail == 1 and source == obj:
                return True
        return False
    return found


def step(key, what, focus=None, says=None):
    """Presses KEY. FOCUS: the object that then holds the focus. SAYS: the one notification the step
    shows (None: it must show none, which an event of the next step proves)."""
    since = len(events)
    press(key)
    if focus is not None:
        wait_for(focus_on(focus, since), 5, f"{what}: the focus moves to {describe(focus)}")
    if says is not None:
        said = wait_for(lambda: notifications(since), 5, f"{what}: a notification is shown")
        check(said == [says], f"{what}: says {said!r}")
    return since


def proven_silent(since, what, next_key, next_focus):
    """WHAT, pressed at SINCE, changed nothing: up to the focus event of the next key, which the
    program raises after anything the press could have raised, no text changed and nothing showed."""
    step(next_key, f"the key after {what}", focus=next_focus)
    upto = next(i for i in range(since, len(events))
                if events[i][0] == "object:state-changed:focused" and events[i][1] == next_focus)
    raised = [(kind, name) for kind, _, _, name in events[since:upto]
              if kind.startswith("object:text-changed") or kind == "object:state-changed:showing"]
    check(raised == [], f"{what} changes nothing and raises no event: {raised}")


step("Tab", "Tab", focus=plus)
step("Tab", "Tab", focus=minus)
# "-" at a credit of 0: nothing changes, so nothing is said, and no event tells of a change. The
# focus event of the next step comes after anything the press could have raised.
since = len(events)
press("space")
proven_silent(since, "'-' at 0,00 €", "shift+Tab", plus)

for n in range(1, 14):
    step("space", f"'+' number {n}", says=says(f"coin {n}"))
check(text_of(credit) == "1,30 €", f"the credit box offers the new text: {text_of(credit)!r}")
for name in drinks:
    check(enabled(buttons[name]) == (name in [COLA, FANTA, WASSER]),
          f"{name!r} is reported {'enabled' if enabled(buttons[name]) else 'not enabled'} at 1,30 €")
sensitive_on = [name for kind, source, detail, name in events
                if kind == "object:state-changed:sensitive" and detail == 1]
check(sensitive_on == [WASSER, FANTA, COLA], f"the drinks became sensitive one by one: {sensitive_on}")

step("Tab", "Tab", focus=minus)
step("Tab", "Tab", focus=buttons[COLA])
since = step("space", "Cola", focus=client, says=says("Cola at 1,30 €"))
check(pyatspi.STATE_FOCUSED in states(client), "after the purchase the window itself holds the focus")
check(enabled(buttons[ENTNEHMEN]) and not enabled(plus) and not enabled(buttons[COLA]),
      "'Ware entnehmen' is enabled, '+' and Cola are not")
check(any(c.name == "Sorte: Cola" and c.getRole() == pyatspi.ROLE_LABEL for c in client),
      "the tray value reads 'Sorte: Cola'")

step("shift+Tab", "Shift+Tab", focus=buttons[ENTNEHMEN])
step("space", "Ware entnehmen", focus=client, says=says("take-out"))
check(enabled(plus) and enabled(minus) and not enabled(buttons[ENTNEHMEN]),
      "'+' and '-' are enabled again, 'Ware entnehmen' is not")
check(sum(1 for c in client if c.name == name_of("L_Warensorte")) == 1, "the tray reads empty again")

finish()
