#include "Platform.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

void PreparePlatform()
{
    // FreeType's classic interpreter gives Arial's substitute the advances the layouts were made
    // with; Qt's own scaling would turn a higher resolution into a device pixel ratio instead.
    qputenv("FREETYPE_PROPERTIES", "truetype:interpreter-version=35");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
}

QStyle* UseClassicStyle()
{
    // The style alone keeps the desktop's palette: its own standard palette is the classic one.
    QStyle* style = QStyleFactory::create("Windows");
    QApplication::setStyle(style);
    QApplication::setPalette(style->standardPalette());
    return style;
}
