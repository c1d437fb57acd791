// Input through the X server itself, for the suites that run on a real X server with a window
// manager: keys typed with xdotool (XTEST), so that the window system's key translation and Qt's own
// handling of every key take part, and the window the window manager has made active.
#pragma once

#include <QHash>
#include <QKeyEvent>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>

// Notes that a key other than a modifier was let go: its press has been handled by then.
class ReleaseWatcher : public QObject {
public:
    bool released = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyRelease) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key != Qt::Key_Shift && key != Qt::Key_Control && key != Qt::Key_Alt && key != Qt::Key_Meta)
                released = true;
        }
        return QObject::eventFilter(watched, event);
    }
};

// "Ctrl+Shift+Left" in xdotool's names: "ctrl+shift+Left"; empty for a key outside keys.json's names.
inline QString XdotoolKeys(const QString& stroke)
{
    static const QHash<QString, QString> names = {
        {"Shift", "shift"}, {"Ctrl", "ctrl"},  {"Alt", "alt"},     {"Tab", "Tab"},   {"Enter", "Return"},
        {"Escape", "Escape"}, {"Space", "space"}, {"Left", "Left"}, {"Right", "Right"}, {"Up", "Up"}, {"Down", "Down"}};
    QStringList keys;
    for (const QString& part : stroke.split('+')) {
        if (!names.contains(part))
            return {};
        keys << names.value(part);
    }
    return keys.join('+');
}

// The window that the window manager has made active: the root window's _NET_ACTIVE_WINDOW.
inline WId ActiveOnDesktop()
{
    QProcess xprop;
    xprop.start("xprop", {"-root", "_NET_ACTIVE_WINDOW"});
    if (!xprop.waitForFinished())
        return 0;
    return QString::fromLatin1(xprop.readAllStandardOutput()).section('#', 1).trimmed().toULongLong(nullptr, 16);
}

// Types `stroke` on the X server and waits, within `patience` ms, until the application has handled
// it: `watcher` must be installed on the application. False, with a warning, where it has not.
inline bool TypeOnDesktop(ReleaseWatcher& watcher, const QString& stroke, int patience)
{
    const QString keys = XdotoolKeys(stroke);
    if (keys.isEmpty()) {
        qWarning("no key of the table: %s", qPrintable(stroke));
        return false;
    }
    watcher.released = false;
    QProcess xdotool;
    xdotool.start("xdotool", {"key", "--delay", "0", keys});
    if (!xdotool.waitForFinished() || xdotool.exitCode() != 0) {
        qWarning("xdotool key %s failed: %s", qPrintable(keys), xdotool.readAllStandardError().constData());
        return false;
    }
    return QTest::qWaitFor([&watcher] { return watcher.released; }, patience);
}

// Makes `window` the active window, in Qt and, where a window manager decides it, on the desktop,
// within `patience` ms.
inline bool ActivateOnDesktop(QWidget* window, int patience)
{
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window, patience))
        return false;
    return QTest::qWaitFor([window] { return ActiveOnDesktop() == window->winId(); }, patience);
}
