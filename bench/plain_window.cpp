// The machine's eighteen widgets in a plain Qt program and nothing else: Qt's default style and no
// window icon. The second baseline of scripts/measure-startup.sh: what showing this window costs at
// the least.
#include <QApplication>

#include "HandBuiltWindow.h"

int main(int argc, char** argv)
{
    // Drawn with the same fonts in physical pixels, as the program draws them.
    qputenv("FREETYPE_PROPERTIES", "truetype:interpreter-version=35");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication app(argc, argv);
    handbuilt::Window w = handbuilt::Build();
    w.area->show();
    const int code = app.exec();
    delete w.area;
    return code;
}
