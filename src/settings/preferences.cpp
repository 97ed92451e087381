#include "settings/preferences.h"

#include "core/globals.h"
#include "platform/database.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/input_limits.h"
#include "platform/outside_text.h"
#include "platform/text_files.h"
#include "settings/backup.h"
#include "settings/directives.h"
#include "settings/print_setup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QStringDecoder>
#include <QStringList>

#include <algorithm>
#include <limits>

namespace DateiverwaltungUa {

namespace {

struct OptionalSettings {
    QString updateHost;
    QString lomarKey = QStringLiteral("qimbo");
    QString exportKey = QStringLiteral("K7pw");
};

OptionalSettings &optionalSettings()
{
    static OptionalSettings settings;
    return settings;
}

QString prefsPath()
{
    return platform::childPath(platform::programFolder(), kPrefsFileName);
}

// The number at the start of a value: "12" -> 12, "12.7" -> 12, "-5" -> -5, "x" -> 0.
int numberAtStart(const QString &value)
{
    const qint64 number = platform::leadingInteger(value);
    return int(std::clamp<qint64>(number, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void applyDirective(const directiveClass &directive, PrefsMenuCaptions &captions)
{
    using namespace globalsModule;
    const QString &key = directive.name;
    const QString &value = directive.text;

    if (key == u"update") {
        UpdateSuchen = value.trimmed().compare(QLatin1String("ja"), Qt::CaseInsensitive) == 0;
    } else if (key == u"db") {
        DBPfad = value;
    } else if (key == u"sichern") {
        SicherungsPfad = value;
    } else if (key == u"font") {
        FontName = value;
        captions.SchriftFonts = FontName;
    } else if (key == u"size") {
        FontSize = numberAtStart(value);
        captions.Fontgroesse = QStringLiteral("Größe ") + QString::number(FontSize);
    } else if (key == u"randoben") {
        RaOb = numberAtStart(value);
    } else if (key == u"randlinks") {
        RaLi = numberAtStart(value);
    } else if (key == u"vorschau") {
        vorschau = value.compare(QLatin1String("Ja"), Qt::CaseInsensitive) == 0;
        captions.VorschauMenu = vorschau ? QStringLiteral("Druck mit Voransicht") : QStringLiteral("Druck ohne Voransicht");
    } else if (key == u"seitenformatmac") {
        // A page setup that is no usable page counts as none: the user is asked for one.
        gThePrintSettings = pageLayoutFromSetupText(value) ? value : QString();
    } else if (key == u"seitenformatwin") {
        SeitenformatWin = value;
    } else if (key == u"updatehost") {
        optionalSettings().updateHost = value;
    } else if (key == u"lomarkey") {
        optionalSettings().lomarKey = value;
    } else if (key == u"exportkey") {
        optionalSettings().exportKey = value;
    }
}

// The page-format caption; without a usable stored page setup the user is asked to choose one.
QString pageSetupCaption(bool parsed)
{
    const std::optional<QPageLayout> layout =
        parsed ? pageLayoutFromSetupText(globalsModule::gThePrintSettings) : std::nullopt;
    if (layout)
        return pageFormatCaption(*layout);
    platform::dialogs().message(QStringLiteral("Bitte Seitenformat und Zeichensatz wählen\nund die Einstellungen sichern."));
    return QStringLiteral("Seitenformat");
}

// The database path of a preferences file too large to be read: the value of its last "#DB"
// line that is whole (a complete line of UTF-8 text without control characters). The file is
// read in pieces, and a line longer than any path is passed over.
QString databasePathOf(const QString &path)
{
    constexpr qint64 kLongestLine = 64 * 1024;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QString database;
    bool insideLongLine = false;
    while (!file.atEnd()) {
        QByteArray piece = file.readLine(kLongestLine);
        if (piece.isEmpty())
            break;
        const bool lineEnds = piece.endsWith('\n') || file.atEnd();
        if (lineEnds && !insideLongLine) {
            while (piece.endsWith('\n') || piece.endsWith('\r'))
                piece.chop(1);
            QString line;
            if (platform::textRefusal(piece, platform::Encoding::Utf8, line) == platform::TextRefusal::None
                && line.startsWith(QLatin1String("#DB "), Qt::CaseInsensitive) && line.size() > 4
                && !platform::hasControlCharacter(line))
                database = line.mid(4);
        }
        insideLongLine = !lineEnds;
    }
    return database;
}

// The refused file's new name beside it: "Velorin.pref.abgewiesen", numbered when that is taken.
QString keptName(const QString &path)
{
    const QString kept = path + QStringLiteral(".abgewiesen");
    QString name = kept;
    for (int number = 2; platform::fileExists(name) || platform::folderExists(name); ++number)
        name = kept + QLatin1Char('-') + QString::number(number);
    return name;
}

// A preferences file that cannot be taken as one is kept beside under another name (the
// defaults replace it), with the reason in `headline`; the database path is taken from it when
// its line is whole.
void refusePrefs(const QString &path, const QString &headline)
{
    const QString kept = keptName(path);
    const bool renamed = platform::renameFile(path, kept);
    const QString database = databasePathOf(renamed ? kept : path);
    if (!database.isEmpty())
        globalsModule::DBPfad = database;
    const QString taken = database.isEmpty() ? QString() : QStringLiteral("; nur der Pfad der Datenbank ist aus ihr übernommen");
    const QString explanation =
        renamed ? QStringLiteral("Sie ist als „%1“ aufbewahrt. Es gelten die Standardeinstellungen%2.")
                      .arg(QDir::toNativeSeparators(kept), taken)
                : QStringLiteral("Sie lässt sich nicht umbenennen. Es gelten die Standardeinstellungen%1; sie ersetzen die "
                                 "Datei.")
                      .arg(taken);
    platform::dialogs().message(headline, explanation);
}

// The text of the file: UTF-16 (little or big endian) when it begins with that byte-order mark,
// as an editor saves "Unicode" text; UTF-8 otherwise.
QString prefsText(const QByteArray &bytes)
{
    if (bytes.startsWith("\xFF\xFE"))
        return QStringDecoder(QStringConverter::Utf16LE).decode(bytes);
    if (bytes.startsWith("\xFE\xFF"))
        return QStringDecoder(QStringConverter::Utf16BE).decode(bytes);
    return platform::textOfFileBytes(bytes, platform::Encoding::Utf8);
}

// True when a line gives the database path, as every file the program writes has one.
bool namesDatabase()
{
    return std::any_of(globalsModule::gDirectives.cbegin() + 1, globalsModule::gDirectives.cend(),
                       [](const auto &directive) { return directive.name == u"db"; });
}

// Why the bytes are no preferences file: no text at all, or a text without the database path
// that every file the program writes holds.
QString noPrefsHeadline(const QString &path, const QByteArray &bytes)
{
    QString text;
    if (platform::textRefusal(bytes, platform::Encoding::Utf8, text) == platform::TextRefusal::NotText)
        return platform::refusalMessage(platform::TextRefusal::NotText, path, platform::limits::OwnFileBytes);
    return QStringLiteral("Die Datei „%1“ enthält keinen Pfad der Datenbank.").arg(QDir::toNativeSeparators(path));
}

void readPrefsFile(const QString &path, PrefsMenuCaptions &captions)
{
    if (!platform::isWritable(path))
        platform::dialogs().message(
            QStringLiteral("Die Datei Velorin.pref ist schreibgeschützt. Das Programm kann so nicht arbeiten."));

    globalsModule::clearDirectives();
    platform::TextRefusal refusal = platform::TextRefusal::None;
    const std::optional<QByteArray> bytes = platform::readOutsideBytes(path, platform::limits::OwnFileBytes, refusal);
    if (refusal == platform::TextRefusal::TooLarge) {
        // No file the program writes comes near the limit: it starts as without one.
        refusePrefs(path, platform::refusalMessage(refusal, path, platform::limits::OwnFileBytes));
        return;
    }
    const bool parsed = bytes.has_value();
    if (parsed) {
        globalsModule::extractDirectives(prefsText(*bytes));
        if (!bytes->isEmpty() && !namesDatabase()) {
            // Every file the program writes names the database: this one is another file.
            globalsModule::clearDirectives();
            refusePrefs(path, noPrefsHeadline(path, *bytes));
            return;
        }
        for (qsizetype i = 1; i < globalsModule::gDirectives.size(); ++i) {
            // A value with a control character (a tab, say) is one the program never writes.
            if (!platform::hasControlCharacter(globalsModule::gDirectives[i].text))
                applyDirective(globalsModule::gDirectives[i], captions);
        }
    }
    captions.DruckPageSetup = pageSetupCaption(parsed);
}

// A value as its line holds it: a value holding a line break or another control character
// would end its line and add lines of its own, so it is written empty instead.
QString lineValue(const QString &value)
{
    return platform::hasControlCharacter(value) ? QString() : value;
}

// Every value is written as it is, the way it is read back: no value the program writes holds a
// line end (the page-setup text is one line of "Key=Value" pairs), so backslashes, as in Windows
// paths or printer names, stay untouched in both directions.
QString prefsFileText()
{
    using namespace globalsModule;
    QStringList lines{
        QStringLiteral("#Update ") + (UpdateSuchen ? QStringLiteral("ja") : QStringLiteral("nein")),
        QStringLiteral("#Code ") + lineValue(Codierung),
        QStringLiteral("#DB ") + lineValue(DBPfad),
        QStringLiteral("#Sichern ") + lineValue(SicherungsPfad),
        QStringLiteral("#Font ") + lineValue(FontName),
        QStringLiteral("#Size ") + QString::number(FontSize),
        QStringLiteral("#RandOben ") + QString::number(RaOb),
        QStringLiteral("#RandLinks ") + QString::number(RaLi),
        QStringLiteral("#Vorschau ") + (vorschau ? QStringLiteral("Ja") : QStringLiteral("Nein")),
    };
    if (!gThePrintSettings.isEmpty() && pageLayoutFromSetupText(gThePrintSettings)
        && !platform::hasControlCharacter(gThePrintSettings)) {
        lines << QStringLiteral("#SeitenformatMac ") + gThePrintSettings
              << QStringLiteral("#SeitenformatWin ") + lineValue(SeitenformatWin);
    }
    // An optional line that could not be read back as written is left out: its default holds.
    const OptionalSettings defaults;
    const OptionalSettings &current = optionalSettings();
    const auto optionalLine = [&lines](const char *key, const QString &value, const QString &defaultValue) {
        if (value != defaultValue && !platform::hasControlCharacter(value))
            lines << QLatin1Char('#') + QLatin1String(key) + QLatin1Char(' ') + value;
    };
    optionalLine("UpdateHost", current.updateHost, defaults.updateHost);
    optionalLine("LomarKey", current.lomarKey, defaults.lomarKey);
    optionalLine("ExportKey", current.exportKey, defaults.exportKey);
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace

PrefsMenuCaptions loadPrefs()
{
    globalsModule::FontSize = 10;
    globalsModule::FontName = QStringLiteral("Arial");
    resetOptionalSettings();

    PrefsMenuCaptions captions;
    const QString path = prefsPath();
    const bool stored = platform::fileExists(path);
    if (stored)
        readPrefsFile(path, captions);

    if (globalsModule::DBPfad.isEmpty())
        globalsModule::DBPfad = QFileInfo(platform::childPath(platform::programFolder(), QStringLiteral("Velorin.rbd"))).absoluteFilePath();
    if (!platform::fileExists(globalsModule::SicherungsPfad) && !platform::folderExists(globalsModule::SicherungsPfad))
        globalsModule::SicherungsPfad.clear();
    // The default folder is made by the first backup: a start writes nothing before a choice.
    if (globalsModule::SicherungsPfad.isEmpty())
        globalsModule::SicherungsPfad = defaultBackupFolder();

    // A first start writes nothing yet: the file is made once the user has chosen or created
    // the database, so a start broken off at its first question leaves no file behind.
    if (stored)
        prefspeichern();
    return captions;
}

void prefspeichern()
{
    const QString path = prefsPath();
    if (!platform::isWritable(platform::programFolder()) || (platform::fileExists(path) && !platform::isWritable(path))) {
        platform::dialogs().message(
            QStringLiteral("Die Datei Velorin.pref oder der Programmordner sind schreibgeschützt! Bitte Schreibschutz entfernen."));
        return;
    }
    platform::WriteFailure failure = platform::WriteFailure::None;
    if (platform::writeTextFile(path, prefsFileText(), platform::Encoding::Utf8, &failure))
        return;
    if (failure == platform::WriteFailure::Incomplete)
        platform::dialogs().message(
            QStringLiteral("Die Programmeinstellungen können nicht gesichert werden: Der Datenträger ist voll."),
            QStringLiteral("Bitte Platz auf dem Datenträger schaffen; die bisherige Datei Velorin.pref bleibt unverändert."));
    else
        platform::dialogs().message(
            QStringLiteral("Die Programmeinstellungen können nicht gesichert werden. Schreibschutz der Datei Velorin.pref?"));
}

QString updateHost()
{
    return optionalSettings().updateHost;
}

QString lomarKey()
{
    return optionalSettings().lomarKey;
}

QString exportKey()
{
    return optionalSettings().exportKey;
}

void resetOptionalSettings()
{
    optionalSettings() = OptionalSettings();
}

void setUpdateHost(const QString &host)
{
    optionalSettings().updateHost = host;
}

void setLomarKey(const QString &key)
{
    optionalSettings().lomarKey = key;
}

void setExportKey(const QString &key)
{
    optionalSettings().exportKey = key;
}

} // namespace DateiverwaltungUa
