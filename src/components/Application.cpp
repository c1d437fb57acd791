#include "Application.h"

#include <QApplication>
#include <QIcon>
#include <QLocale>
#include <QMessageBox>
#include <QPixmap>
#include <QResource>
#include <QStyle>

#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>
#include <unistd.h>

#include "DesktopNames.h"
#include "FormatSettings.h"
#include "IconImage.h"
#include "Numerics.h"
#include "Platform.h"
#include "QtBridge.h"

TApplication* Application = nullptr;

namespace {

std::string ProgramPath()
{
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    return n > 0 ? std::string(path, n) : std::string("Molvendra");
}

std::string ClassNameOf(const std::exception& e)
{
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status);
    std::string result = status == 0 && name ? name : typeid(e).name();
    std::free(name);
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

// The last-chance handler: an error that escaped the program's entry.
[[noreturn]] void ApplicationError()
{
    std::string text = "Unknown error in module " + TitleFromProgramPath(ProgramPath()) + ".";
    if (const auto error = std::current_exception()) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            text = "Exception " + ClassNameOf(e) + " in module " + TitleFromProgramPath(ProgramPath()) + ".\n"
                   + ErrorMessageText(e.what());
        } catch (...) {
        }
    }
    std::fprintf(stderr, "Application Error\n%s\n", text.c_str());
    std::fflush(stderr);
    if (qApp && QGuiApplication::platformName() != "offscreen") {
        QMessageBox box(QMessageBox::Critical, "Application Error", ToQString(text), QMessageBox::Ok);
        box.setWindowModality(Qt::ApplicationModal);
        box.exec();
    }
    std::exit(1);
}

QtMessageHandler defaultMessageHandler = nullptr;

// Without a display Qt would abort; the program says why and ends with exit code 1 instead.
void MessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtFatalMsg) {
        if (defaultMessageHandler)
            defaultMessageHandler(type, context, message);
        return;
    }
    // Qt's warnings before this say what it tried; its own fatal text suggests reinstalling, which
    // would not help.
    if (message.contains("could not connect to display") || message.contains("no Qt platform plugin"))
        std::fprintf(stderr, "%s cannot open its window: no display is available (is DISPLAY set?).\n",
                     TitleFromProgramPath(ProgramPath()).c_str());
    else
        std::fprintf(stderr, "%s\n", qPrintable(message));
    std::fflush(stderr);
    std::_Exit(1);
}

}  // namespace

class TApplication::SettingsWatcher : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::LocaleChange)
            TApplication::ReadFormatSettings();
        return QObject::eventFilter(watched, event);
    }
};

std::string TitleFromProgramPath(const std::string& path)
{
    QString name = ToQString(path.substr(path.rfind('/') + 1));
    name = name.left(name.indexOf('.'));
    if (name.size() > 1)
        name = name.left(1) + name.mid(1).toLower();
    return ToStdString(name);
}

std::string ErrorMessageText(const std::string& message)
{
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        return message + ".";
    return message;
}

TApplication::TApplication(const std::string& programPath)
    : TComponent(nullptr), title_(TitleFromProgramPath(programPath))
{
    // Qt reads no command line of ours: it gets only the program's name, which is also the name the
    // desktop groups the program's windows by.
    static std::string argv0;
    static char* argv[2];
    static int argc = 1;
    argv0 = title_;
    argv[0] = argv0.data();
    argv[1] = nullptr;
    qt_ = std::make_unique<QApplication>(argc, argv);
    QApplication::setApplicationName(ToQString(title_));
    // The installed desktop entry is molvendra.desktop, whatever the program file is called: Wayland
    // compositors find the entry, and with it the icon, by this name (the window's app id).
    QGuiApplication::setDesktopFileName(QStringLiteral("molvendra"));
    new DesktopNames(ToQString(title_), qt_.get());
    QApplication::setQuitOnLastWindowClosed(false);

    QStyle* style = UseClassicStyle();

    // The large icon, read without Qt's image-format plugins.
    QIcon icon;
    const QImage image = ReadIconImage(QResource(":/icons/MAINICON.ico").uncompressedData(), 32);
    if (!image.isNull())
        icon.addPixmap(QPixmap::fromImage(image));
    else
        icon = style->standardIcon(QStyle::SP_TitleBarMenuButton);
    QApplication::setWindowIcon(icon);

    ReadFormatSettings();
    settingsWatcher_ = std::make_unique<SettingsWatcher>();
    qt_->installEventFilter(settingsWatcher_.get());
    SetEventExceptionHandler([this](std::exception_ptr error) { ShowException(error); });
}

TApplication::~TApplication()
{
    SetEventExceptionHandler(nullptr);
    DestroyComponents();
    settingsWatcher_.reset();
    qt_.reset();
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
    qt_->exec();
}

void TApplication::Terminate()
{
    QCoreApplication::exit(0);
}

void TApplication::ShowException(std::exception_ptr error)
{
    QMessageBox box(QMessageBox::Critical, ToQString(title_), ToQString(ErrorMessageText(MessageOf(error))),
                    QMessageBox::Ok);
    box.exec();
}

void TApplication::ReadFormatSettings()
{
    // The user's number format as the C library would take it: LC_ALL, then LC_NUMERIC, then LANG.
    QString name;
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        name = qEnvironmentVariable(variable);
        if (!name.isEmpty())
            break;
    }
    const QLocale locale = name.isEmpty() ? QLocale::c() : QLocale(name);
    FormatSettings::SetDecimalSeparatorFrom(ToStdString(locale.decimalPoint()));
}

void StartProgram()
{
    Numerics::InitFpu();
    std::set_terminate(ApplicationError);
    PreparePlatform();
    defaultMessageHandler = qInstallMessageHandler(MessageHandler);
    Application = new TApplication(ProgramPath());
}

void EndProgram()
{
    delete Application;
    std::exit(0);
}
