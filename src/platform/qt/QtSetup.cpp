#include "QtSetup.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

#include <fontconfig/fontconfig.h>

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

// The layouts' "Arial", where the machine has no Arial, is drawn in the Liberation Sans files of
// fonts-liberation, whose hinted advances the layouts were measured with. Fontconfig alone would
// rank whatever else the machine holds: a newer Liberation Sans (2.x, drawn differently), or Arimo,
// which its own rules list before Liberation Sans. So the program gets a fontconfig configuration of
// its own: the machine's, plus rules that keep only these files of the family "Liberation Sans" and
// put that family right after "Arial". A real Arial is still matched first. Without the files, or
// if the rules do not hold, the machine's configuration is left as it is.
const char* const LiberationSansFaces[] = {"Regular", "Bold"};

QByteArray XmlEscaped(const QByteArray& text) { return QString::fromUtf8(text).toHtmlEscaped().toUtf8(); }

QByteArray LiberationSansFile(const char* face)
{
    return QByteArray(MOLVENDRA_LIBERATION_DIR "/LiberationSans-") + face + ".ttf";
}

QByteArray ArialRules()
{
    QByteArray accepted;
    for (const char* face : LiberationSansFaces)
        accepted += "<pattern><patelt name=\"file\"><string>" + XmlEscaped(LiberationSansFile(face))
            + "</string></patelt></pattern>";
    return "<?xml version=\"1.0\"?><fontconfig>"
           "<selectfont><acceptfont>" + accepted + "</acceptfont>"
           "<rejectfont><pattern><patelt name=\"family\"><string>Liberation Sans</string></patelt></pattern>"
           "</rejectfont></selectfont>"
           "<match target=\"pattern\"><test name=\"family\"><string>Arial</string></test>"
           "<edit name=\"family\" mode=\"append\" binding=\"same\"><string>Liberation Sans</string></edit>"
           "</match></fontconfig>";
}

// Whether `config` holds the regular face among its fonts of the family "Liberation Sans".
bool HoldsLiberationSans(FcConfig* config)
{
    FcPattern* pattern = FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, "Liberation Sans", nullptr);
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, nullptr);
    FcFontSet* fonts = FcFontList(config, pattern, objects);
    const QByteArray regular = LiberationSansFile("Regular");
    bool found = false;
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) == FcResultMatch
            && regular == reinterpret_cast<const char*>(file))
            found = true;
    }
    if (fonts)
        FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return found;
}

void UseLiberationSansForArial()
{
    if (access(LiberationSansFile("Regular").constData(), R_OK) != 0)
        return;
    FcConfig* config = FcInitLoadConfig();
    if (!config)
        return;
    const QByteArray rules = ArialRules();
    if (FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(rules.constData()), FcTrue)
        && FcConfigBuildFonts(config) && HoldsLiberationSans(config))
        FcConfigSetCurrent(config);  // takes a reference of its own; Qt releases it at its end
    FcConfigDestroy(config);
}

}  // namespace

void PreparePlatform()
{
    // FreeType's classic interpreter gives Arial's substitute the advances the layouts were made
    // with; Qt's own scaling would turn a higher resolution into a device pixel ratio instead.
    qputenv("FREETYPE_PROPERTIES", "truetype:interpreter-version=35");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    UseLiberationSansForArial();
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
