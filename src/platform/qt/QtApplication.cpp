// The application on Qt 6 Widgets: the QApplication, the classic style, the icon, the desktop's
// names, the message boxes, the user's number format and text measurement.
#include <QAccessible>
#include <QApplication>
#include <QIcon>
#include <QIconEngine>
#include <QLocale>
#include <QMessageBox>
#include <QPixmap>
#include <QResource>
#include <QScreen>
#include <QStyle>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <sys/stat.h>
#include <unistd.h>

#include "DesktopNames.h"
#include "EmbeddedLayouts.h"
#include "IconImage.h"
#include "Platform.h"
#include "QtConversions.h"
#include "QtControls.h"
#include "QtForm.h"
#include "QtSetup.h"

namespace {

std::string title;
QtMessageHandler defaultMessageHandler = nullptr;
// The platforms Qt tried and could not start, as its warnings name them ("xcb", "wayland").
QStringList failedPlatforms;

// Without a display Qt would abort; the program says why and ends with exit code 1 instead.
void MessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtFatalMsg) {
        static const QString failed = QStringLiteral("Could not load the Qt platform plugin \"");
        if (qstrcmp(context.category, "qt.qpa.plugin") == 0 && message.startsWith(failed))
            failedPlatforms << message.mid(failed.size()).section(u'"', 0, 0);
        if (defaultMessageHandler)
            defaultMessageHandler(type, context, message);
        return;
    }
    // Qt's warnings before this say what it tried; its own fatal text suggests reinstalling, which
    // would not help.
    if (message.contains("could not connect to display") || message.contains("no Qt platform plugin")) {
        const bool wayland = std::any_of(failedPlatforms.begin(), failedPlatforms.end(),
                                         [](const QString& name) { return name.startsWith("wayland"); });
        const bool x11 = failedPlatforms.contains("xcb") || message.contains("could not connect to display");
        const char* reason = !wayland ? "no display is available (is DISPLAY set?)"
                             : x11    ? "no display is available (is WAYLAND_DISPLAY or DISPLAY set?)"
                                      : "no Wayland compositor is available (is WAYLAND_DISPLAY set?)";
        std::fprintf(stderr, "%s cannot open its window: %s.\n", title.c_str(), reason);
    } else {
        // Qt's text may quote the environment.
        std::fprintf(stderr, "%s\n", Platform::Printable(message.toStdString(), true).c_str());
    }
    std::fflush(stderr);
    std::_Exit(1);
}

// The large icon and, for panels and task switchers that draw it at other sizes, the desktop's sizes
// beside it up to `largest` pixels; all read without Qt's image-format plugins, and only when a window
// system first asks for them (offscreen none does). An X window is given every size it has when it
// is made, a quarter of a megabyte for 256 pixels alone: so a window first gets the sizes a frame's
// title bar draws, and the larger ones once it has shown its first frame.
class ProgramIcon : public QIconEngine {
public:
    ProgramIcon(QStyle* style, int largest) : style_(style), largest_(largest) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().pixmap(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().availableSizes(mode, state);
    }
    bool isNull() override { return false; }
    QIconEngine* clone() const override { return new ProgramIcon(*this); }

private:
    const QIcon& Icon()
    {
        if (!read_) {
            read_ = true;
            const QImage image = ReadIconImage(QResource(":/icons/MAINICON.ico").uncompressedData(), 32);
            if (!image.isNull()) {
                icon_.addPixmap(QPixmap::fromImage(image));
                for (const QImage& size : ReadIconImages(QResource(":/icons/molvendra.ico").uncompressedData()))
                    if (size.size() != image.size() && size.width() <= largest_)
                        icon_.addPixmap(QPixmap::fromImage(size));
            } else {
                icon_ = style_->standardIcon(QStyle::SP_TitleBarMenuButton);
            }
        }
        return icon_;
    }

    QStyle* style_;
    int largest_;
    bool read_ = false;
    QIcon icon_;
};

// Every event of the application passes here: the user's settings changing, and the first painting
// of any window, after whose frame `painted` runs once.
class SettingsWatcher : public QObject {
public:
    std::function<void()> changed;
    std::function<void()> painted;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::LocaleChange && changed)
            changed();
        else if (event->type() == QEvent::Paint && painted)
            QMetaObject::invokeMethod(this, std::exchange(painted, nullptr), Qt::QueuedConnection);
        return QObject::eventFilter(watched, event);
    }
};

class QtApplication : public Platform::NativeApplication {
public:
    explicit QtApplication(const std::string& programTitle)
    {
        title = programTitle;
        PreparePlatform();
        defaultMessageHandler = qInstallMessageHandler(MessageHandler);
        // Qt reads no command line of ours: it gets only the program's name, which is also the name
        // the desktop groups the program's windows by.
        static std::string argv0;
        static char* argv[2];
        static int argc = 1;
        argv0 = title;
        argv[0] = argv0.data();
        argv[1] = nullptr;
        qt_ = std::make_unique<QApplication>(argc, argv);
        QApplication::setApplicationName(ToQString(title));
        // The installed desktop entry is molvendra.desktop, whatever the program file is called:
        // Wayland compositors find the entry, and with it the icon, by this name (the window's app id).
        QGuiApplication::setDesktopFileName(QStringLiteral("molvendra"));
        new DesktopNames(ToQString(title), qt_.get());
        QApplication::setQuitOnLastWindowClosed(false);

        QStyle* style = UseClassicStyle();
        QApplication::setWindowIcon(QIcon(new ProgramIcon(style, 48)));
        settingsWatcher_.painted = [style] { QApplication::setWindowIcon(QIcon(new ProgramIcon(style, 256))); };

        qt_->installEventFilter(&settingsWatcher_);
    }

    ~QtApplication() override
    {
        qt_->removeEventFilter(&settingsWatcher_);
        qt_.reset();
    }

    std::unique_ptr<Platform::NativeForm> CreateForm(Platform::FormEvents& events) override
    {
        return std::make_unique<QtForm>(events);
    }

    std::unique_ptr<Platform::NativeControl> CreateLabel(Platform::NativeForm* parent, Platform::ControlEvents&) override
    {
        return std::make_unique<QtLabel>(parent);
    }
    std::unique_ptr<Platform::NativeControl> CreateEdit(Platform::NativeForm* parent,
                                                        Platform::ControlEvents& events) override
    {
        return std::make_unique<QtEdit>(events, parent);
    }
    std::unique_ptr<Platform::NativeControl> CreateButton(Platform::NativeForm* parent,
                                                          Platform::ControlEvents& events) override
    {
        return std::make_unique<QtButton>(events, parent);
    }

    int ScreenPixelsPerInch() override
    {
        // With Qt's own high-DPI scaling off, this is the resolution QFont turns points into pixels at.
        const QScreen* screen = QGuiApplication::primaryScreen();
        return screen ? qRound(screen->logicalDotsPerInchY()) : 96;
    }

    Platform::Bounds WorkArea(const Platform::Bounds& outer) override
    {
        const QRect window(outer.Left, outer.Top, outer.Width, outer.Height);
        const QScreen* chosen = QGuiApplication::primaryScreen();
        qint64 most = 0;
        for (const QScreen* screen : QGuiApplication::screens()) {
            const QRect common = screen->geometry().intersected(window);
            if (qint64(common.width()) * common.height() > most) {
                most = qint64(common.width()) * common.height();
                chosen = screen;
            }
        }
        if (!chosen)
            return outer;
        const QRect area = chosen->availableGeometry();
        return {area.x(), area.y(), area.width(), area.height()};
    }

    Platform::Extent MeasureText(const TFont& font, const std::string& text) override
    {
        const QFontMetrics metrics(ToQFont(font));
        return {text.empty() ? 0 : metrics.horizontalAdvance(ToQString(text)), TextHeight(metrics)};
    }

    std::optional<TLayout> FormLayout(const std::string& className) override
    {
        return EmbeddedLayouts::Find(className);
    }

    void Run() override { qt_->exec(); }
    void Quit(int exitCode) override { QCoreApplication::exit(exitCode); }

    void ShowError(const std::string& caption, const std::string& text, AfterError after) override
    {
        // The last box of a program on a screen nobody sees would wait for ever: the text is on
        // standard error already.
        if (after == AfterError::End && QGuiApplication::platformName() == "offscreen")
            return;
        QMessageBox box(QMessageBox::Critical, ToQString(caption), ToQString(text), QMessageBox::Ok);
        if (after == AfterError::End)
            box.setWindowModality(Qt::ApplicationModal);
        box.exec();
    }

    std::string DecimalSymbol() override
    {
        // The user's number format as the C library would take it: LC_ALL, then LC_NUMERIC, then LANG.
        QString name;
        for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
            name = qEnvironmentVariable(variable);
            if (!name.isEmpty())
                break;
        }
        const QLocale locale = name.isEmpty() ? QLocale::c() : QLocale(name);
        return ToStdString(locale.decimalPoint());
    }

    void OnSettingsChanged(std::function<void()> changed) override { settingsWatcher_.changed = std::move(changed); }

    bool AccessibilityActive() override { return QAccessible::isActive(); }

private:
    std::unique_ptr<QApplication> qt_;
    SettingsWatcher settingsWatcher_;
};

}  // namespace

QColor ToQColor(TColor color)
{
    // The classic desktop's roles in the style's standard palette.
    const QPalette palette = QApplication::palette();
    switch (color) {
    case TColor::clBtnFace: return palette.color(QPalette::Active, QPalette::Button);
    case TColor::clWindowText: return palette.color(QPalette::Active, QPalette::WindowText);
    case TColor::clWindow: return palette.color(QPalette::Active, QPalette::Base);
    case TColor::clAppWorkSpace: return palette.color(QPalette::Active, QPalette::Dark);
    case TColor::cl3DLight: return palette.color(QPalette::Active, QPalette::Midlight);
    }
    return {};
}

QFont ToQFont(const TFont& font)
{
    QFont f(ToQString(font.Name));
    f.setPointSize(font.Size);
    f.setBold(font.Bold);
    // Full hinting gives the advances the layout was measured with.
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

std::unique_ptr<Platform::NativeApplication> Platform::CreateApplication(const std::string& programTitle)
{
    return std::make_unique<QtApplication>(programTitle);
}

std::string Platform::ProgramPath()
{
    char buffer[4096];
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer);
    if (n <= 0)
        return "Molvendra";
    std::string path(buffer, size_t(n));
    // The kernel marks a program file deleted while it runs with this suffix, which is no part of
    // its name, unless a file of that name is the running program itself.
    static const std::string deleted = " (deleted)";
    struct stat named, running;
    if (path.ends_with(deleted)
        && (stat(path.c_str(), &named) != 0 || stat("/proc/self/exe", &running) != 0
            || named.st_dev != running.st_dev || named.st_ino != running.st_ino))
        path.resize(path.size() - deleted.size());
    return path;
}

const char* Platform::FolderSeparators()
{
    return "/";
}

std::string Platform::LowerCase(const std::string& text)
{
    return ToStdString(ToQString(text).toLower());
}
