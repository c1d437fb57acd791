#include "WebDom.h"

#include <emscripten/bind.h>
#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <unordered_map>

// Script functions the set-up calls directly, on values of emscripten::val (Emval's handles).
using emscripten::EM_VAL;

EM_JS(EM_VAL, molvendra_create, (const char* tag, const char* className), {
  var element = document.createElement(UTF8ToString(tag));
  if (className)
    element.className = UTF8ToString(className);
  return Emval.toHandle(element);
});
EM_JS(void, molvendra_set_style, (EM_VAL element, const char* property, const char* value), {
  Emval.toValue(element).style.setProperty(UTF8ToString(property), UTF8ToString(value));
});
EM_JS(void, molvendra_set_bounds, (EM_VAL element, int left, int top, int width, int height), {
  var style = Emval.toValue(element).style;
  style.left = left + 'px';
  style.top = top + 'px';
  style.width = width + 'px';
  style.height = height + 'px';
});
EM_JS(void, molvendra_set_attribute, (EM_VAL element, const char* name, const char* value), {
  var target = Emval.toValue(element);
  if (HEAPU8[value])
    target.setAttribute(UTF8ToString(name), UTF8ToString(value));
  else
    target.removeAttribute(UTF8ToString(name));
});
EM_JS(void, molvendra_set_text, (EM_VAL element, const char* text), {
  Emval.toValue(element).textContent = UTF8ToString(text);
});
EM_JS(void, molvendra_append, (EM_VAL parent, EM_VAL child), {
  Emval.toValue(parent).append(Emval.toValue(child));
});
// The drawn form keeps the set of its drawn controls that the program has not taken over yet.
EM_JS(EM_VAL, molvendra_adopt_form, (EM_VAL fresh, const char* name), {
  var form = Emval.toValue(fresh);
  var drawn = document.querySelector('main.form.prerendered');
  if (!drawn || drawn.molvendraDrawn || drawn.id !== UTF8ToString(name) || drawn.tagName !== form.tagName)
    return Emval.toHandle(form);
  drawn.molvendraDrawn = new Set(drawn.children);
  drawn.prepend.apply(drawn, Array.from(form.childNodes));
  form.remove();
  return Emval.toHandle(drawn);
});
EM_JS(EM_VAL, molvendra_adopt_control, (EM_VAL fresh, const char* name), {
  var element = Emval.toValue(fresh);
  var form = element.parentNode;
  var id = UTF8ToString(name);
  var drawn = null;
  if (form && form.molvendraDrawn)
    form.molvendraDrawn.forEach(function (e) {
      if (e.id === id && e.tagName === element.tagName && e.className === element.className)
        drawn = e;
    });
  if (!drawn)
    return Emval.toHandle(element);
  form.molvendraDrawn.delete(drawn);
  // Where the focus goes is the program's to say, once it shows its window.
  if (document.activeElement === drawn)
    drawn.blur();
  Array.from(drawn.attributes).forEach(function (a) { drawn.removeAttribute(a.name); });
  Array.from(element.attributes).forEach(function (a) {
    if (a.name !== 'style')
      drawn.setAttribute(a.name, a.value);
  });
  for (var i = 0; i < element.style.length; ++i)
    drawn.style.setProperty(element.style.item(i), element.style.getPropertyValue(element.style.item(i)));
  drawn.replaceChildren.apply(drawn, Array.from(element.childNodes));
  if (drawn.tagName === 'INPUT')
    drawn.value = element.value;
  element.remove();
  return Emval.toHandle(drawn);
});
// The same element as another tag: its attributes and children moved into a new one in its place.
EM_JS(EM_VAL, molvendra_retag, (EM_VAL element, const char* tag), {
  var old = Emval.toValue(element);
  var element = document.createElement(UTF8ToString(tag));
  // The inline style through the style object: the page's policy blocks a style attribute.
  old.getAttributeNames().forEach(function (name) {
    if (name !== 'style')
      element.setAttribute(name, old.getAttribute(name));
  });
  for (var i = 0; i < old.style.length; ++i)
    element.style.setProperty(old.style.item(i), old.style.getPropertyValue(old.style.item(i)));
  element.append.apply(element, Array.from(old.childNodes));
  if (old.parentNode)
    old.parentNode.replaceChild(element, old);
  return Emval.toHandle(element);
});
EM_JS(void, molvendra_remove_prerendered, (), {
  document.querySelectorAll('.prerendered').forEach(function (e) {
    if (!e.molvendraDrawn) {
      e.remove();
      return;
    }
    e.molvendraDrawn.forEach(function (c) { c.remove(); });
    delete e.molvendraDrawn;
    e.classList.remove('prerendered');
    e.removeAttribute('aria-busy');
  });
});
// Hands the events named in `types` (separated by spaces) at `target` to the listener `id`.
EM_JS(void, molvendra_listen, (EM_VAL target, int id, const char* types, bool capture), {
  Module['listen'](Emval.toValue(target), id, UTF8ToString(types).split(' '), capture);
});
// Setting a context's font parses it anew, even where it is the same: only a new one is set.
EM_JS(double, molvendra_text_width, (EM_VAL context, const char* font, const char* text), {
  var canvas = Emval.toValue(context);
  var css = UTF8ToString(font);
  if (canvas.molvendraFont !== css) {
    canvas.font = css;
    canvas.molvendraFont = css;
  }
  return canvas.measureText(UTF8ToString(text)).width;
});

namespace Dom {

namespace {

std::unordered_map<int, Listener*>& Listeners()
{
    static std::unordered_map<int, Listener*> listeners;
    return listeners;
}

// An event for a listener that has gone (its element's script listeners stay behind) is dropped.
// The type comes as a script value, not as a std::string: an event may be dispatched while another
// is (a click that focuses), and emscripten's bindings made without run-time code keep one list of
// the strings to free per function, which the inner call would free a second time.
bool Dispatch(int id, val type, val event)
{
    const auto listener = Listeners().find(id);
    return listener != Listeners().end() && listener->second->OnEvent(type.as<std::string>(), event);
}

}  // namespace

val Window()
{
    return val::global("window");
}

val Document()
{
    return val::global("document");
}

val Create(const char* tag, const char* className)
{
    return val::take_ownership(molvendra_create(tag, className));
}

void SetStyle(const val& element, const char* property, const std::string& value)
{
    molvendra_set_style(element.as_handle(), property, value.c_str());
}

void SetBounds(const val& element, int left, int top, int width, int height)
{
    molvendra_set_bounds(element.as_handle(), left, top, width, height);
}

void SetAttribute(const val& element, const char* name, const std::string& value)
{
    molvendra_set_attribute(element.as_handle(), name, value.c_str());
}

void SetText(const val& element, const std::string& text)
{
    molvendra_set_text(element.as_handle(), text.c_str());
}

void Append(const val& parent, const val& child)
{
    molvendra_append(parent.as_handle(), child.as_handle());
}

val AdoptDrawnForm(const val& fresh, const std::string& name)
{
    return val::take_ownership(molvendra_adopt_form(fresh.as_handle(), name.c_str()));
}

val AdoptDrawnControl(const val& fresh, const std::string& name)
{
    return val::take_ownership(molvendra_adopt_control(fresh.as_handle(), name.c_str()));
}

val Retag(const val& element, const char* tag)
{
    return val::take_ownership(molvendra_retag(element.as_handle(), tag));
}

void RemovePrerendered()
{
    molvendra_remove_prerendered();
}

double TextWidth(const val& context, const std::string& font, const std::string& text)
{
    return molvendra_text_width(context.as_handle(), font.c_str(), text.c_str());
}

std::string Px(int pixels)
{
    return std::to_string(pixels) + "px";
}

std::string KeyOf(const val& event)
{
    const val key = event["key"];
    return key.isString() ? key.as<std::string>() : std::string();
}

Platform::KeyStroke KeyStrokeOf(const val& event)
{
    using Platform::Key;
    static const std::pair<const char*, Key> keys[] = {
        {"Tab", Key::Tab},         {"Enter", Key::Enter},       {"Escape", Key::Escape},       {" ", Key::Space},
        {"ArrowLeft", Key::Left}, {"ArrowRight", Key::Right}, {"ArrowUp", Key::Up}, {"ArrowDown", Key::Down}};
    Platform::KeyStroke stroke;
    const std::string key = KeyOf(event);
    for (const auto& [name, code] : keys)
        if (key == name)
            stroke.Code = code;
    stroke.Shift = event["shiftKey"].as<bool>();
    stroke.Ctrl = event["ctrlKey"].as<bool>();
    stroke.Alt = event["altKey"].as<bool>();
    stroke.Meta = event["metaKey"].as<bool>();
    return stroke;
}

std::string Css(TColor color)
{
    switch (color) {
    case TColor::clBtnFace: return "var(--face)";
    case TColor::clWindowText: return "var(--text)";
    case TColor::clWindow: return "var(--window)";
    case TColor::clAppWorkSpace: return "var(--workspace)";
    case TColor::cl3DLight: return "var(--light3d)";
    }
    return "inherit";
}

std::string Css(const TFont& font)
{
    // A CSS pixel is 1/96 inch; quoted, the name is never a keyword.
    return std::string(font.Bold ? "bold " : "") + Px(font.PixelHeight(96)) + " \"" + font.Name + "\"";
}

Listener::Listener()
{
    static int next = 0;
    id_ = ++next;
    Listeners()[id_] = this;
}

Listener::~Listener()
{
    Listeners().erase(id_);
}

void Listener::Listen(const val& target, std::initializer_list<const char*> types, bool capture)
{
    std::string names;
    for (const char* type : types)
        names += (names.empty() ? "" : " ") + std::string(type);
    Listen(target, names, capture);
}

void Listener::Listen(const val& target, const std::string& types, bool capture)
{
    molvendra_listen(target.as_handle(), id_, types.c_str(), capture);
}

void Listener::ObserveSize(const val& target)
{
    val::module_property("observeSize")(target, id_);
}

}  // namespace Dom

EMSCRIPTEN_BINDINGS(molvendra_events)
{
    emscripten::function("dispatch", &Dom::Dispatch);
}
