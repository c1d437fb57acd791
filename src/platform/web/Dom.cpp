#include "Dom.h"

#include <emscripten/bind.h>

#include <unordered_map>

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
    return listener != Listeners().end() && listener->second->Handle(type.as<std::string>(), event);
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
    val element = Document().call<val>("createElement", std::string(tag));
    if (className)
        element.set("className", std::string(className));
    return element;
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
    case TColor::clAppWorkSpace: return "var(--dark)";
    case TColor::cl3DLight: return "var(--midlight)";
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
    val names = val::array();
    for (const char* type : types)
        names.call<void>("push", std::string(type));
    val::module_property("listen")(target, id_, names, capture);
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
