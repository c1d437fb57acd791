// The application in a page: text measured as the browser sets it in the page's own fonts, the
// layouts compiled into the program, the error displays as elements of the page, the decimal
// separator of the browser's language. The browser runs the event loop; the program's entry is
// started by the page once its fonts have loaded and the drawn window it was served with, where
// one shows, has had its first paint (page.js).
#include <emscripten.h>
#include <emscripten/bind.h>

#include <cmath>
#include <exception>
#include <map>

#include "WebDom.h"
#include "EmbeddedLayouts.h"
#include "Platform.h"
#include "WebControls.h"
#include "WebForm.h"

using Dom::val;

extern "C" int MolvendraEntry(void);

namespace {

class WebApplication : public Platform::NativeApplication, protected Dom::Listener {
public:
    WebApplication()
        : ruler_(Dom::Create("span", "ruler")), canvas_(Dom::Create("canvas").call<val>("getContext", std::string("2d")))
    {
        ruler_.call<void>("setAttribute", std::string("aria-hidden"), std::string("true"));
        ruler_.set("textContent", std::string("0"));
        Dom::Document()["body"].call<void>("append", ruler_);
        Listen(Dom::Window(), {"languagechange"});
    }

    ~WebApplication() override { ruler_.call<void>("remove"); }

    std::unique_ptr<Platform::NativeForm> CreateForm(Platform::FormEvents& events) override
    {
        return std::make_unique<WebForm>(events);
    }

    std::unique_ptr<Platform::NativeControl> CreateLabel(Platform::NativeForm* parent,
                                                         Platform::ControlEvents& events) override
    {
        return std::make_unique<WebLabel>(events, parent);
    }
    std::unique_ptr<Platform::NativeControl> CreateEdit(Platform::NativeForm* parent,
                                                        Platform::ControlEvents& events) override
    {
        return std::make_unique<WebEdit>(events, parent);
    }
    std::unique_ptr<Platform::NativeControl> CreateButton(Platform::NativeForm* parent,
                                                          Platform::ControlEvents& events) override
    {
        return std::make_unique<WebButton>(events, parent);
    }

    // CSS pixels, 96 to the inch; the browser's zoom scales the whole page instead.
    int ScreenPixelsPerInch() override { return 96; }

    // The page is the window's client area: there is no screen to place it on, so it never moves.
    Platform::Bounds WorkArea(const Platform::Bounds&) override { return {}; }

    Platform::Extent MeasureText(const TFont& font, const std::string& text) override
    {
        // As the browser lays the text out in the controls: the advance width as the canvas shapes
        // it, rounded up so that the text fits its label, and the height of a line of the font
        // ("normal"), which only the page's layout tells, once per font.
        const std::string css = Dom::Css(font);
        auto height = lineHeights_.find(css);
        if (height == lineHeights_.end()) {
            ruler_["style"].set("font", css);
            const double line = ruler_.call<val>("getBoundingClientRect")["height"].as<double>();
            height = lineHeights_.emplace(css, static_cast<int>(std::lround(line))).first;
        }
        if (text.empty())
            return {0, height->second};
        const double width = Dom::TextWidth(canvas_, css, text);
        return {static_cast<int>(std::ceil(width - 1.0 / 64)), height->second};
    }

    std::optional<TLayout> FormLayout(const std::string& className) override
    {
        return EmbeddedLayouts::Find(className);
    }

    // The browser's event loop runs the program from here on: the entry is left without ending the
    // program, and every event comes back through Dom::Listener.
    void Run() override { emscripten_exit_with_live_runtime(); }
    // A page cannot end its browser's run; its window is gone already.
    void Quit(int) override {}

    void ShowError(const std::string& caption, const std::string& text, AfterError after) override
    {
        if (after == AfterError::End) {
            // In place of the window: the page stays as the error left it.
            Dom::RemovePrerendered();
            val box = MessageBox("div", "messagebox fatal");
            box.call<void>("setAttribute", std::string("role"), std::string("alertdialog"));
            box["firstChild"].set("textContent", caption);
            box.call<val>("querySelector", std::string(".text")).set("textContent", text);
            box.call<val>("querySelector", std::string("form")).call<void>("remove");
            return;
        }
        // Modal, as the message box: the page takes no input until OK; then it goes on.
        if (dialog_.isUndefined())
            dialog_ = MessageBox("dialog", "messagebox");
        dialog_["firstChild"].set("textContent", caption);
        dialog_.call<val>("querySelector", std::string(".text")).set("textContent", text);
        if (!dialog_["open"].as<bool>())
            dialog_.call<void>("showModal");
    }

    std::string DecimalSymbol() override { return val::module_property("decimalSymbol")().as<std::string>(); }

    void OnSettingsChanged(std::function<void()> changed) override { settingsChanged_ = std::move(changed); }

    // Whether a screen reader listens cannot be told from a page: the messages are always made.
    bool AccessibilityActive() override { return true; }

protected:
    // The page's notice that the browser's languages changed stands for the regional settings'.
    bool OnEvent(const std::string& type, val) override
    {
        if (type == "languagechange" && settingsChanged_)
            settingsChanged_();
        return false;
    }

private:
    // A box captioned like a message box: caption bar, stop sign, text, and OK, which closes it.
    static val MessageBox(const char* tag, const char* className)
    {
        val box = Dom::Create(tag, className);
        box.set("innerHTML", std::string("<div class=\"caption\" id=\"messagebox-caption\"></div>"
                                         "<div class=\"content\"><div class=\"stop\" aria-hidden=\"true\"></div>"
                                         "<p class=\"text\" id=\"messagebox-text\"></p></div>"
                                         "<form method=\"dialog\"><button autofocus>OK</button></form>"));
        box.call<void>("setAttribute", std::string("aria-labelledby"), std::string("messagebox-caption"));
        box.call<void>("setAttribute", std::string("aria-describedby"), std::string("messagebox-text"));
        Dom::Document()["body"].call<void>("append", box);
        return box;
    }

    val ruler_;
    val canvas_;
    std::map<std::string, int> lineHeights_;
    val dialog_ = val::undefined();
    std::function<void()> settingsChanged_;
};

// The page starts the program here: the entry runs as in every build, and an error that escapes
// it reaches the last-chance handler, which the browser's exceptions would pass by.
void Start()
{
    try {
        MolvendraEntry();
    } catch (...) {
        // WebAssembly's exceptions catch the script's as well: the event loop's way out of the
        // entry ("unwind") and an exit go on to the page. A C++ error is still the current one in
        // here, where the handler is called directly: through std::terminate, noexcept, an exit
        // thrown from the handler would call it again.
        if (!std::current_exception())
            throw;
        std::get_terminate()();
    }
}

}  // namespace

std::unique_ptr<Platform::NativeApplication> Platform::CreateApplication(const std::string&)
{
    return std::make_unique<WebApplication>();
}

std::string Platform::ProgramPath()
{
    return val::module_property("programPath").as<std::string>();
}

const char* Platform::FolderSeparators()
{
    return "/";
}

std::string Platform::LowerCase(const std::string& text)
{
    return val(text).call<std::string>("toLowerCase");
}

EMSCRIPTEN_BINDINGS(molvendra_start)
{
    emscripten::function("start", &Start);
}
