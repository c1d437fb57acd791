// The name the desktop shows for the program rather than for one of its windows: the text of its
// taskbar entry and of a minimised window (the icon name), and the application name it groups the
// windows by (WM_CLASS). Both are the application's title, on every top-level window.
#pragma once

#include <QObject>
#include <QString>

class DesktopNames : public QObject {
public:
    // Watches the application's windows as they are shown; owned by `application`.
    DesktopNames(const QString& title, QObject* application);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString title_;
};
