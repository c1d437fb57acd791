// The machine's window as a minimal plain-Qt program: the baseline that scripts/measure-startup.sh
// starts beside the real program. It looks the same (style, palette, fonts, icon, widgets) and does
// nothing else; closing the window ends it with exit code 0.
#include <QApplication>
#include <QIcon>

#include "HandBuiltWindow.h"
#include "QtSetup.h"

int main(int argc, char** argv)
{
    // The program's platform set-up, or the two would not draw alike.
    PreparePlatform();
    QApplication app(argc, argv);
    UseClassicStyle();
    QApplication::setWindowIcon(QIcon(":/icons/MAINICON.ico"));
    handbuilt::Window w = handbuilt::Build();
    w.area->show();
    const int code = app.exec();
    delete w.area;
    return code;
}
