// The DOM as the web platform uses it, through emscripten::val: elements, their styles and the
// browser's events, which reach the C++ object listening to an element by that object's number.
#pragma once

#include <emscripten/val.h>

#include <initializer_list>
#include <string>

#include "ControlValues.h"
#include "Platform.h"

namespace Dom {

using emscripten::val;

val Window();
val Document();
// A new element of `tag`, with the class `className` if one is given.
val Create(const char* tag, const char* className = nullptr);

// What the window's set-up does to its elements, each in one call of the page's script: through
// emscripten::val's method calls, made without run-time code, every property would cost several
// generic calls and their garbage, which made up most of the time the window took to be built.
// The element's inline style `property` (as CSS names it: "left", "--caption"); "" removes it.
void SetStyle(const val& element, const char* property, const std::string& value);
// Its position and size in pixels, as inline style.
void SetBounds(const val& element, int left, int top, int width, int height);
// The attribute `name`; "" removes it.
void SetAttribute(const val& element, const char* name, const std::string& value);
void SetText(const val& element, const std::string& text);
// Appends `child` to `parent`.
void Append(const val& parent, const val& child);
// The window drawn into the page at build time (prerender.js) is taken over by the program's:
// the drawn form named `name` takes the program's new form element `fresh` in, and each drawn control
// becomes the program's control of its name, its kind and class, once cleared of all that was
// drawn. The elements stay on the page, so the browser keeps what it has painted. Each gives the
// element the program goes on with: the drawn one, or `fresh` where nothing drawn fits.
val AdoptDrawnForm(const val& fresh, const std::string& name);
val AdoptDrawnControl(const val& fresh, const std::string& name);
// `element` as an element of `tag` in its place, with its attributes and children.
val Retag(const val& element, const char* tag);
// Takes away what is left of the drawn window, wherever the program shows what it made itself: its
// own window (what it took over stays, as its own), or an error in the window's place.
void RemovePrerendered();
// The advance width of `text` in the CSS font `font` on a canvas's 2D context.
double TextWidth(const val& context, const std::string& font, const std::string& text);
// "12px"
std::string Px(int pixels);
// A keyboard event's key ("Tab", "Enter"), or "" where it has none.
std::string KeyOf(const val& event);
// A keyboard event as the component layer's keyboard rules take it: the key, and the modifiers held.
Platform::KeyStroke KeyStrokeOf(const val& event);
// The CSS colour of a desktop colour role, from the style sheet's palette.
std::string Css(TColor color);
// The CSS font of a layout font: its points at 96 pixels per inch, since a CSS pixel is 1/96 inch.
std::string Css(const TFont& font);

// Something that takes the browser's events: the page's script hands each event to OnEvent.
class Listener {
public:
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;
    // true: the browser's own handling of the event is prevented.
    virtual bool OnEvent(const std::string& type, val event) = 0;

protected:
    Listener();
    ~Listener();
    void Listen(const val& target, std::initializer_list<const char*> types, bool capture = false);
    // The same with the types' names separated by spaces.
    void Listen(const val& target, const std::string& types, bool capture = false);
    // The event "sized" whenever the size of `target` changes.
    void ObserveSize(const val& target);

private:
    int id_;
};

}  // namespace Dom
