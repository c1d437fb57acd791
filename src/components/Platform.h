// What a platform gives the component layer, and no more: native windows and controls with their
// bounds, text, font, colours and states; text measurement; the screen's resolution and available
// area; the event loop; message boxes; the user's decimal symbol and the notice that it changed; the
// desktop's names and icon; the screen reader's hooks. Every rule of the window (geometry, fonts and
// scaling, alignment, self-sizing, focus and tab order, what each key does, enabled states, click
// dispatch, layouts, what a screen reader is told, the error texts) is the component layer's: a
// platform reports what happened (a key with its modifiers, a click, where the focus arrived, the
// window's activation) and carries out what it is told. Each folder of src/platform implements this
// header once.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ControlValues.h"
#include "LayoutReader.h"

namespace Platform {

// A key as the keyboard rules tell keys apart; every other key is Other. Enter is either Enter key
// (the main one and the keypad's), Tab is Tab whatever the modifiers (Shift+Tab is Tab with Shift).
enum class Key { Tab, Enter, Escape, Space, Left, Right, Up, Down, Other };

// A key pressed, with the modifiers held at the press. Alt is the Alt key (AltGr counts as Alt where
// the system reports it so); Meta is the system's own key (Windows, Super, Command).
struct KeyStroke {
    Key Code = Key::Other;
    bool Shift = false;
    bool Ctrl = false;
    bool Alt = false;
    bool Meta = false;
    bool operator==(const KeyStroke&) const = default;
};

struct Extent {
    int Width = 0;
    int Height = 0;
};

// A rectangle on the screen: its top-left corner and its size, in the pixels of NativeForm::SetBounds.
struct Bounds {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    bool operator==(const Bounds&) const = default;
};

// What a native control reports to its control, on the GUI thread.
class ControlEvents {
public:
    // A button was clicked with the mouse, or with Space while it held the focus. A disabled
    // control never reports it.
    virtual void Clicked() {}
    // The mouse (or a touch) pressed on the control, before the platform's own handling of the
    // press: with the main button, and with any other where the system's own controls take the
    // focus by it. Whether that brings the focus to the control is the component layer's to decide.
    virtual void Pressed() {}
    // The control took the keyboard focus: `byPointer` when a press of the mouse (or a touch) on it
    // brought it there, false for every other way, SetFocus included.
    virtual void FocusEntered(bool /*byPointer*/) {}
    // Every key pressed while the control holds the focus, before the platform's own handling of
    // it; true when the component layer answered it, which keeps the platform's handling away from
    // it (Tab's focus move, Enter's default button, the arrows' scrolling).
    virtual bool KeyPressed(const KeyStroke&) { return false; }

protected:
    ~ControlEvents() = default;
};

class NativeForm;

// A label, an edit box or a button, placed on a form's client area.
class NativeControl {
public:
    virtual ~NativeControl() = default;
    // Places it on the client area of `form`, or on none (nullptr); where it is already, nothing
    // happens.
    virtual void SetParent(NativeForm* form) = 0;
    // Relative to the top-left corner of the client area's content, in pixels.
    virtual void SetBounds(int left, int top, int width, int height) = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual void SetFont(const TFont& font) = 0;
    // The background: a label's fill, a button's face, an edit box's field.
    virtual void SetColor(TColor color) = 0;
    // A label's or a button's caption, an edit box's text.
    virtual void SetText(const std::string& text) = 0;
    // The edit box's text as the user left it; the others give what they were set to.
    virtual std::string Text() const = 0;
    // The horizontal alignment of a label's caption.
    virtual void SetAlignment(TAlignment) {}
    // Gives it the keyboard focus; it reports FocusEntered (while the call runs, where its window is
    // active, else when the window next becomes active).
    virtual void SetFocus() = 0;
    // Whether it is its window's focus control, which it stays while another window is active.
    virtual bool IsFocusControl() const = 0;
    // Selects the edit box's whole text.
    virtual void SelectAll() {}
    // How wide the edit box must be to show TEXT whole in its font, unscrolled: its edge, its own
    // inset of the text, the text with the caret after it or what its last glyph reaches beyond its
    // advance, and a pixel of background. 0 where a box of the layout's size shows its text whole.
    virtual int WidthToShow(const std::string& /*text*/) const { return 0; }
    // The most characters the user may type or paste into the edit box, 0 for no limit. A new edit
    // box has none: the platform's own default limit does not apply.
    virtual void SetMaxLength(int) {}
    // The widest the edit box may become where the platform lets it grow with its text; the
    // component layer keeps that room free of other controls.
    virtual void SetRoomToGrow(int /*width*/) {}
    // The control's name, by which tests and automation tools find it.
    virtual void SetName(const std::string&) {}
    // What a screen reader calls the control, and says of it beside that.
    virtual void SetAccessibleName(const std::string&) {}
    virtual void SetAccessibleDescription(const std::string&) {}
    // Left out of a screen reader's tree: another control already speaks its text.
    virtual void SetAccessibleHidden(bool) {}
    // A label of the same window whose text is what a screen reader calls this control.
    virtual void SetAccessibleLabel(NativeControl* /*label*/) {}
    // The control heads its window at `level` (1: it shows the window's caption); 0: it heads nothing.
    virtual void SetHeadingLevel(int /*level*/) {}
};

// A notch of the wheel scrolls a page (FormEvents::WheelTurned).
constexpr int WheelScrollsPage = -1;

// What a native form reports to its form, on the GUI thread.
class FormEvents {
public:
    // The client area has a new size.
    virtual void ClientResized() {}
    // The window became active, whatever the focus then is; the form decides where the focus goes.
    virtual void Activated() {}
    // The window became inactive.
    virtual void Deactivated() {}
    // Every key pressed while the window itself holds the focus (no control does), before the
    // platform's own handling; true when the form answered it.
    virtual bool WindowKeyPressed(const KeyStroke&) { return false; }
    // The mouse wheel turned (`sideways`: tilted) over the window by `delta` in the system's units,
    // `perNotch` of which make one notch (a precision touchpad reports less than a notch at a time);
    // a positive delta moves the view towards the content's end, down or to the right.
    // `linesPerNotch` is how far the system's settings say a notch scrolls: lines (sideways,
    // characters), 0 for not at all, WheelScrollsPage for a page. A platform that scrolls by the
    // wheel itself, as its desktop's windows do, reports nothing.
    virtual void WheelTurned(bool /*sideways*/, int /*delta*/, int /*perNotch*/, int /*linesPerNotch*/) {}
    // The window was closed, by any means.
    virtual void Closed() {}
    // The window's outer bounds on the screen, frame and title bar included, after it was moved or
    // resized: by the user, the window manager or the system, or as SetBounds asked. The form takes
    // them as its own and applies nothing.
    virtual void BoundsChanged(const Bounds& /*outer*/) {}

protected:
    ~FormEvents() = default;
};

// A top-level window whose client area holds the controls and scrolls when it is smaller than
// their content.
class NativeForm {
public:
    virtual ~NativeForm() = default;
    virtual void SetCaption(const std::string& caption) = 0;
    // The outer position and size on the screen, frame and title bar included.
    virtual void SetBounds(int left, int top, int width, int height) = 0;
    // The client area's background.
    virtual void SetColor(TColor color) = 0;
    // The least size of the content: scroll bars show while the client area is smaller.
    virtual void SetContentSize(int width, int height) = 0;
    // The content's width: the client area's, or the least content width where that is larger.
    virtual int ContentWidth() const = 0;
    // The size of the page the window is, in the page's own pixels, where the device gives the
    // window its size (a browser's page); none for a window on a desktop.
    virtual std::optional<Extent> PageSize() const { return std::nullopt; }
    // Draws the content `zoom` times the size it is laid out at.
    virtual void SetZoom(double /*zoom*/) {}
    virtual bool Visible() const = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Close() = 0;
    // The window itself takes the focus: no control holds it.
    virtual void FocusItself() = 0;
    // The part of the content the client area shows, scroll bars left out: the content's point at
    // the client area's top-left corner, and the size of what shows.
    virtual Bounds ContentInView() const = 0;
    // Scrolls the content so that its point (left, top) comes to the client area's top-left corner,
    // as near as the content's size lets it.
    virtual void ScrollTo(int left, int top) = 0;
    // Tells a screen reader one message, wherever the focus is.
    virtual void Announce(const std::string& message) = 0;
    // The form's name, by which tests and automation tools find the window.
    virtual void SetName(const std::string&) {}
    // The order in which a screen reader reads the controls, where it reads them in the order the
    // window holds them; their places on the screen stay.
    virtual void SetReadingOrder(const std::vector<NativeControl*>& /*controls*/) {}
};

// The platform's application, created once by the application object before any form.
class NativeApplication {
public:
    virtual ~NativeApplication() = default;

    virtual std::unique_ptr<NativeForm> CreateForm(FormEvents& events) = 0;
    // The controls, each placed on the client area of `parent`, or on none (nullptr). An edit box
    // draws the classic sunken edge, two pixels deep, and shows its text right inside it: no margin
    // of its own beside the text. Its height is the component layer's.
    virtual std::unique_ptr<NativeControl> CreateLabel(NativeForm* parent, ControlEvents& events) = 0;
    virtual std::unique_ptr<NativeControl> CreateEdit(NativeForm* parent, ControlEvents& events) = 0;
    virtual std::unique_ptr<NativeControl> CreateButton(NativeForm* parent, ControlEvents& events) = 0;

    // The screen's logical resolution, at which points become pixels.
    virtual int ScreenPixelsPerInch() = 0;
    // The available area (less the desktop's panels and task bars) of the screen that holds the most
    // of `outer`, a window's outer bounds; where no screen holds any of it, the primary screen's.
    virtual Bounds WorkArea(const Bounds& outer) = 0;
    // The advance width of `text` as one line in `font`, and the font's line height.
    virtual Extent MeasureText(const TFont& font, const std::string& text) = 0;

    // The layout stored in the program for a form class, read (ReadLayout), or nothing.
    virtual std::optional<TLayout> FormLayout(const std::string& className) = 0;

    // Runs the event loop until Quit is called.
    virtual void Run() = 0;
    virtual void Quit(int exitCode) = 0;

    // What follows an error box: the program goes on once it is closed (an error in an event
    // handler), or it ends (an error that escaped the program's entry, before or after a window
    // was shown).
    enum class AfterError { GoOn, End };
    // A message box with `caption`, `text`, the stop icon and OK. With AfterError::End it is the
    // last the program shows: no window of the program is its owner, and the caller ends the
    // process once it returns (a platform that cannot show one returns at once).
    virtual void ShowError(const std::string& caption, const std::string& text, AfterError after) = 0;

    // The user's decimal symbol as the system gives it, in UTF-8, or empty where it cannot be read;
    // the caller takes it when it is one character.
    virtual std::string DecimalSymbol() = 0;
    // `changed` runs whenever the system announces settings that may have changed the decimal symbol.
    virtual void OnSettingsChanged(std::function<void()> changed) = 0;

    // Whether a screen reader listens; what a click changed is collected only then.
    virtual bool AccessibilityActive() = 0;
};

// Each platform provides these four.
// Its application, which the desktop names `title` (taskbar entry, window class), with the
// program's icon.
std::unique_ptr<NativeApplication> CreateApplication(const std::string& title);
// The full path of the running program file; the title comes from its name.
std::string ProgramPath();
// The characters that separate the folders of a path on this system: the slash, and on Windows the
// backslash as well.
const char* FolderSeparators();
// `text` (UTF-8) lower-cased by the system's rules.
std::string LowerCase(const std::string& text);

// `text` with "?" for every control character (C0, DEL and C1) and for every byte that starts no
// valid UTF-8 character; line breaks stay where `keepLineBreaks`. A file name or a message may hold
// any byte, and a window property or the terminal must not receive one that acts (an escape
// sequence, a bell, a carriage return that hides what came before).
std::string Printable(const std::string& text, bool keepLineBreaks = false);

// The application the components live on; it exists between SetCurrent and its end.
NativeApplication& Current();
void SetCurrent(NativeApplication* application);

}  // namespace Platform
