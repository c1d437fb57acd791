#include "QtSetup.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Where no session bus is known, libdbus would start one for the X display on the first
// connection (Qt's accessibility bridge makes one), and that bus outlives the program. A desktop
// that runs a screen reader has a session bus: in the environment, or at $XDG_RUNTIME_DIR/bus.
void KeepDBusFromLaunchingABus()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return;
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    struct stat bus;
    if (!runtime.isEmpty() && stat((runtime + "/bus").constData(), &bus) == 0 && S_ISSOCK(bus.st_mode)
        && bus.st_uid == getuid())
        return;
    // An address of a type libdbus does not know: every connection fails at once, silently, and
    // nothing is started.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}

}  // namespace

void PreparePlatform()
{
    // FreeType's classic interpreter gives Arial's substitute the advances the layouts were made
    // with; Qt's own scaling would turn a higher resolution into a device pixel ratio instead.
    qputenv("FREETYPE_PROPERTIES", "truetype:interpreter-version=35");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    KeepDBusFromLaunchingABus();
}

QStyle* UseClassicStyle()
{
    // The style alone keeps the desktop's palette: its own standard palette is the classic one.
    QStyle* style = QStyleFactory::create("Windows");
    QApplication::setStyle(style);
    QApplication::setPalette(style->standardPalette());
    return style;
}
