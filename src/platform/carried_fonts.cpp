#include "platform/carried_fonts.h"

#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>

#include <fontconfig/fontconfig.h>

// The font files are compiled into the lowest library; a static library's resources are
// registered only when asked for, and the request must stand outside any namespace.
static void registerCarriedFontResources()
{
    Q_INIT_RESOURCE(carried_fonts);
}

namespace platform {

namespace {

// The windows' layouts were made for text of this height.
constexpr int windowFontPixels = 12;

// Each carried family with the names that stand for it. A document or printout that names
// one of these gets the carried family, whatever the machine holds under that name.
struct CarriedFamily {
    const char *family;
    QStringList names;
};

const QList<CarriedFamily> &carriedFamilyTable()
{
    static const QList<CarriedFamily> table = {
        {"Liberation Sans", {QStringLiteral("Arial"), QStringLiteral("Helvetica")}},
        {"Liberation Serif", {QStringLiteral("Times New Roman"), QStringLiteral("Times")}},
        {"Liberation Mono", {QStringLiteral("Courier New"), QStringLiteral("Courier")}},
    };
    return table;
}

// The generic family each carried family serves.
const char *genericOf(const CarriedFamily &carried)
{
    const QString family = QString::fromLatin1(carried.family);
    return family.endsWith(QStringLiteral("Sans")) ? "sans-serif" : family.endsWith(QStringLiteral("Serif")) ? "serif" : "monospace";
}

QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

// The lookup rules run before the machine's own: a carried name is replaced by its family
// before any alias of the machine's can put another font first, a family of no generic kind
// falls back to sans-serif, and each generic family prefers its carried family. The machine's
// fonts of the carried families and names are not loaded; only the carried files serve them.
QByteArray lookupConfiguration(const QString &machineConfiguration)
{
    QString rules;
    QString rejected;
    for (const CarriedFamily &carried : carriedFamilyTable()) {
        const QString family = escaped(QString::fromLatin1(carried.family));
        for (const QString &name : carried.names) {
            rules += QStringLiteral("<match target=\"pattern\"><test name=\"family\"><string>%1</string></test>"
                                    "<edit name=\"family\" mode=\"assign\" binding=\"strong\"><string>%2</string></edit></match>\n")
                         .arg(escaped(name), family);
        }
        const QStringList machineFonts = QStringList(carried.names) << QString::fromLatin1(carried.family);
        for (const QString &name : machineFonts)
            rejected += QStringLiteral("<pattern><patelt name=\"family\"><string>%1</string></patelt></pattern>\n").arg(escaped(name));
    }
    rules += QStringLiteral("<match target=\"pattern\">"
                            "<test qual=\"all\" name=\"family\" compare=\"not_eq\"><string>sans-serif</string></test>"
                            "<test qual=\"all\" name=\"family\" compare=\"not_eq\"><string>serif</string></test>"
                            "<test qual=\"all\" name=\"family\" compare=\"not_eq\"><string>monospace</string></test>"
                            "<edit name=\"family\" mode=\"append_last\"><string>sans-serif</string></edit></match>\n");
    for (const CarriedFamily &carried : carriedFamilyTable()) {
        rules += QStringLiteral("<alias binding=\"same\"><family>%1</family><prefer><family>%2</family></prefer></alias>\n")
                     .arg(QString::fromLatin1(genericOf(carried)), escaped(QString::fromLatin1(carried.family)));
    }
    QString include;
    if (!machineConfiguration.isEmpty())
        include = QStringLiteral("<include ignore_missing=\"yes\">%1</include>\n").arg(escaped(machineConfiguration));
    return QStringLiteral("<?xml version=\"1.0\"?>\n<fontconfig>\n%1%2<selectfont><rejectfont>\n%3</rejectfont></selectfont>\n</fontconfig>\n")
        .arg(rules, include, rejected)
        .toUtf8();
}

// The machine's configuration file: the one named by FONTCONFIG_FILE, else the default.
QString machineConfigurationFile(FcConfig *config)
{
    FcChar8 *name = FcConfigGetFilename(config, nullptr);
    if (!name)
        return {};
    const QString file = QString::fromUtf8(reinterpret_cast<const char *>(name));
    FcStrFree(name);
    return file;
}

} // namespace

QString carriedSansFamily()
{
    return QString::fromLatin1(carriedFamilyTable().front().family);
}

QStringList carriedFamilies()
{
    QStringList families;
    for (const CarriedFamily &carried : carriedFamilyTable())
        families << QString::fromLatin1(carried.family);
    return families;
}

void prepareCarriedFonts()
{
    static bool prepared = false;
    if (prepared)
        return;
    prepared = true;
    FcConfig *config = FcConfigCreate();
    if (!config)
        return;
    const QByteArray xml = lookupConfiguration(machineConfigurationFile(config));
    if (!FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8 *>(xml.constData()), FcTrue)
        || !FcConfigBuildFonts(config) || !FcConfigSetCurrent(config)) {
        FcConfigDestroy(config);
        return;
    }
    FcConfigDestroy(config);   // the current configuration holds its own reference
}

void registerCarriedFonts()
{
    registerCarriedFontResources();
    static bool registered = false;
    if (!registered) {
        registered = true;
        const QDir folder(QStringLiteral(":/fonts"));
        for (const QString &file : folder.entryList({QStringLiteral("*.ttf")}, QDir::Files, QDir::Name))
            QFontDatabase::addApplicationFont(folder.filePath(file));
    }
    QFont windowFont = QGuiApplication::font();
    windowFont.setFamily(carriedSansFamily());
    windowFont.setPixelSize(windowFontPixels);
    QGuiApplication::setFont(windowFont);
}

} // namespace platform
