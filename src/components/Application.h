// The application object: the program's title, its main form, the event loop, the error displays
// and the exit code; and the start and end of the program around it.
#pragma once

#include <exception>
#include <memory>
#include <string>

#include "Form.h"

class TApplication : public TComponent {
public:
    // `programPath` is the program file; the title is formed from its name.
    explicit TApplication(const std::string& programPath);
    ~TApplication() override;

    const std::string& Title() const { return title_; }

    // No start-up hook is registered in this program: nothing to do.
    void Initialize() {}

    // Creates a form of class F owned by the application; the first one becomes the main form.
    // Reference is set to the form, or to nothing when its creation fails.
    template <class F>
    void CreateForm(F*& Reference)
    {
        // A failed creation leaves Reference at nothing and passes the error on untouched: no catch
        // and rethrow, which 64-bit Windows builds would end with abort() instead of the
        // last-chance handler (std::terminate).
        Reference = nullptr;
        Reference = TForm::Create<F>(this);
        FormCreated(Reference);
    }

    // Shows the main form and runs the event loop until the main form is closed.
    void Run();
    // Ends the event loop; Run returns.
    void Terminate();

    // The default error display: a message box with the error's message, captioned with the title.
    void ShowException(std::exception_ptr error);

    // Re-reads the user's decimal symbol, as on start and on every settings-change notification.
    static void ReadFormatSettings();

private:
    void FormCreated(TForm* form);

    std::string title_;
    std::unique_ptr<Platform::NativeApplication> native_;
    TForm* mainForm_ = nullptr;
};

// The one application object, created by StartProgram.
extern TApplication* Application;

// The title of a program file: its name without folder and without everything from the first ".",
// each character after the first lower-cased ("/x/AUTOMAT.EXE" gives "Automat"). A name that starts
// with "." stays whole (".hidden"); a control character, or a byte that starts no UTF-8 character,
// becomes "?". Folders end at any of `folderSeparators`.
std::string TitleFromProgramPath(const std::string& path, const char* folderSeparators = Platform::FolderSeparators());

// The text an error shows: its message, with a full stop appended when the message is not empty and
// its last character comes after "." in code order.
std::string ErrorMessageText(const std::string& message);

// Sets the numeric environment and creates the application object for the program file at
// `programPath`. From here on an error that escapes the program's entry is shown as an application
// error and ends the process with exit code 1. The program, its test suites and its benchmarks all
// start here.
void StartProgram(const std::string& programPath = Platform::ProgramPath());

// Destroys the application object with everything it owns and ends the process with exit code 0.
[[noreturn]] void EndProgram();
