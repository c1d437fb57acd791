#include "Application.h"

#include <cstdio>
#include <cstdlib>
#include <typeinfo>

#if __has_include(<cxxabi.h>)
#include <cxxabi.h>
#endif

#include "FormatSettings.h"
#include "FloatingPointUnit.h"

TApplication* Application = nullptr;

namespace {

std::string ClassNameOf(const std::exception& e)
{
    std::string result = typeid(e).name();
#if __has_include(<cxxabi.h>)
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status);
    if (status == 0 && name)
        result = name;
    std::free(name);
#endif
    return result;
}

std::string MessageOf(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "Unknown error";
    }
}

std::string programTitle;

// The caption of the last-chance box, and of its text on standard error.
constexpr const char* ApplicationErrorCaption = "Application Error";

// The last-chance handler: an error that escaped the program's entry.
[[noreturn]] void ApplicationError()
{
    std::string text = "Unknown error in module " + programTitle + ".";
    if (const auto error = std::current_exception()) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            text = "Exception " + ClassNameOf(e) + " in module " + programTitle + ".\n" + ErrorMessageText(e.what());
        } catch (...) {
        }
    }
    std::fprintf(stderr, "%s\n%s\n", ApplicationErrorCaption, Platform::Printable(text, true).c_str());
    std::fflush(stderr);
    try {
        if (Application)
            Platform::Current().ShowError(ApplicationErrorCaption, text, Platform::NativeApplication::AfterError::End);
    } catch (...) {
    }
    std::exit(1);
}

}  // namespace

std::string TitleFromProgramPath(const std::string& path, const char* folderSeparators)
{
    const std::string name = Platform::Printable(path.substr(path.find_last_of(folderSeparators) + 1));
    const std::string stem = name.substr(0, name.find('.'));
    // A name that starts with its full stop (".hidden", "...") would leave no title: it stays whole.
    if (stem.empty())
        return name;
    // The first character keeps its case: in UTF-8 it runs to the next byte that starts a character.
    size_t first = 1;
    while (first < stem.size() && (static_cast<unsigned char>(stem[first]) & 0xC0) == 0x80)
        ++first;
    return stem.substr(0, first) + Platform::LowerCase(stem.substr(first));
}

std::string ErrorMessageText(const std::string& message)
{
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        return message + ".";
    return message;
}

TApplication::TApplication(const std::string& programPath)
    : TComponent(nullptr), title_(TitleFromProgramPath(programPath)), native_(Platform::CreateApplication(title_))
{
    Platform::SetCurrent(native_.get());
    ReadFormatSettings();
    native_->OnSettingsChanged([] { ReadFormatSettings(); });
    SetEventExceptionHandler([this](std::exception_ptr error) { ShowException(error); });
}

TApplication::~TApplication()
{
    SetEventExceptionHandler(nullptr);
    DestroyComponents();
    native_.reset();
    Platform::SetCurrent(nullptr);
    if (Application == this)
        Application = nullptr;
}

void TApplication::FormCreated(TForm* form)
{
    if (mainForm_)
        return;
    mainForm_ = form;
    // Closing the main form, by any means, ends the run.
    form->OnClosed = [this] { Terminate(); };
}

void TApplication::Run()
{
    if (mainForm_)
        mainForm_->Show();
    native_->Run();
}

void TApplication::Terminate()
{
    native_->Quit(0);
}

void TApplication::ShowException(std::exception_ptr error)
{
    native_->ShowError(title_, ErrorMessageText(MessageOf(error)), Platform::NativeApplication::AfterError::GoOn);
}

void TApplication::ReadFormatSettings()
{
    FormatSettings::SetDecimalSeparatorFrom(Platform::Current().DecimalSymbol());
}

void StartProgram(const std::string& programPath)
{
    FloatingPointUnit::Start();
    programTitle = TitleFromProgramPath(programPath);
    std::set_terminate(ApplicationError);
    Application = new TApplication(programPath);
}

void EndProgram()
{
    delete Application;
    std::exit(0);
}
