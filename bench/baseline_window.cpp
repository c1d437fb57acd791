// The machine's window as a minimal plain-Qt program: the baseline that scripts/measure-startup.sh
// starts beside the real program. It looks the same (style, palette, fonts, icon, widgets) and does
// nothing else; closing the window ends it with exit code 0.
#include <QApplication>
#include <QIcon>

#include "HandBuiltWindow.h"

int main(int argc, char** argv)
{
    // The same font hinting and physical pixels as the program, or the two would not draw alike.
    qputenv("FREETYPE_PROPERTIES", "truetype:interpreter-version=35");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication app(argc, argv);
    handbuilt::UseClassicStyle();
    QApplication::setWindowIcon(QIcon(":/icons/MAINICON.ico"));
    handbuilt::Window w = handbuilt::Build();
    w.area->show();
    const int code = app.exec();
    delete w.area;
    return code;
}
