// The machine's eighteen widgets in a plain Qt program and nothing else: Qt's default style and no
// window icon. The second baseline of scripts/measure-startup.sh: what showing this window costs at
// the least.
#include <QApplication>

#include "HandBuiltWindow.h"
#include "QtSetup.h"

int main(int argc, char** argv)
{
    // The environment the program sets before its QApplication: the same fonts in physical pixels,
    // and no session bus started where the desktop has none, so that neither pays for what the
    // other leaves out.
    PreparePlatform();
    QApplication app(argc, argv);
    handbuilt::Window w = handbuilt::Build();
    w.area->show();
    const int code = app.exec();
    delete w.area;
    return code;
}
