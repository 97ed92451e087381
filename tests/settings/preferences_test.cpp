/*
 * The tests drive `loadPrefs` and `prefspeichern` through the two things they share: the program's
 * global settings and the preferences file in a temporary program folder. A test either sets
 * globals and saves, or puts raw text in the file and loads; it then checks the globals, the menu
 * captions, the recorded dialog messages and the lines now in the file. The globals outlive a load
 * and the messages pile up within a test. Loops over several cases therefore reset the globals or
 * count the earlier messages wherever a leftover could pass for a result.
 */
#include "settings_fixture.h"

#include "core/globals.h"
#include "platform/files.h"
#include "platform/input_limits.h"
#include "settings/preferences.h"
#include "support/file_size_limit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>

#include <functional>

#include <unistd.h>

using namespace DateiverwaltungUa;
namespace g = globalsModule;

namespace {

// Expected after a load from a file whose page setup is absent or unusable. A start with no file
// at all does not show it.
const QString kPageReminder = QStringLiteral("Bitte Seitenformat und Zeichensatz wählen\nund die Einstellungen sichern.");
QByteArray readFileBytes(const QString &path)
{
    // A file that cannot be opened reads as empty, so a comparison with known contents fails
    // instead of stopping the test.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every file the program writes names its database; a file without that line is refused.
const QString kDatabaseLine = QStringLiteral("#DB /Schule/Velorin.rbd\n");

// This text survives load and save unchanged, so the tests can compare it as a plain string.
const QString kA4 = QStringLiteral("Width=595;Height=842;Orientation=Portrait;MarginLeft=0;MarginTop=0;MarginRight=0;MarginBottom=0");

} // namespace

using PreferencesTest = SettingsTest;

// Covers the longest file without the optional host and key lines: nine basic lines and the two
// page setup lines at the end. The order is part of the expectation, since whole lists are
// compared.
TEST_F(PreferencesTest, WritesTheLinesInTheirOrderAndReadsThemBack)
{
    g::UpdateSuchen = true;
    g::DBPfad = QStringLiteral("/Schule/Daten Velorin/Velorin.rbd");
    g::SicherungsPfad = rootPath(QStringLiteral("Sicherungskopien"));
    QDir().mkpath(g::SicherungsPfad);
    g::FontName = QStringLiteral("Times New Roman");
    g::FontSize = 12;
    // A negative margin shows that the sign survives writing and reading.
    g::RaOb = -5;
    g::RaLi = 30;
    g::vorschau = true;
    g::gThePrintSettings = kA4;
    // The setup of the other platform is opaque text here. It is carried through as it stands and
    // is written only because this platform's own setup above is usable.
    g::SeitenformatWin = QStringLiteral("andere Plattform");

    prefspeichern();
    // An empty value still gets its line, and the blank after the key stays: `#Code ` ends in one.
    const QStringList expected{
        "#Update ja",
        "#Code ",
        "#DB /Schule/Daten Velorin/Velorin.rbd",
        "#Sichern " + g::SicherungsPfad,
        "#Font Times New Roman",
        "#Size 12",
        "#RandOben -5",
        "#RandLinks 30",
        "#Vorschau Ja",
        "#SeitenformatMac " + kA4,
        "#SeitenformatWin andere Plattform",
    };
    EXPECT_EQ(prefsLines(), expected);

    // Wipes the values just saved, so that what is checked below can only come from the file.
    g::resetToDefaults();
    const PrefsMenuCaptions captions = loadPrefs();
    EXPECT_TRUE(g::UpdateSuchen);
    EXPECT_EQ(g::DBPfad, "/Schule/Daten Velorin/Velorin.rbd");
    EXPECT_EQ(g::SicherungsPfad, rootPath(QStringLiteral("Sicherungskopien")));
    EXPECT_EQ(g::FontName, "Times New Roman");
    EXPECT_EQ(g::FontSize, 12);
    EXPECT_EQ(g::RaOb, -5);
    EXPECT_EQ(g::RaLi, 30);
    EXPECT_TRUE(g::vorschau);
    EXPECT_EQ(g::gThePrintSettings, kA4);
    EXPECT_EQ(g::SeitenformatWin, "andere Plattform");
    EXPECT_EQ(captions.VorschauMenu, "Druck mit Voransicht");
    EXPECT_EQ(captions.SchriftFonts, "Times New Roman");
    EXPECT_EQ(captions.Fontgroesse, "Größe 12");
    EXPECT_EQ(captions.DruckPageSetup, "DIN A4");
    EXPECT_TRUE(dialogs.messages().isEmpty());
    // Loading a complete file leaves its lines as they were.
    EXPECT_EQ(prefsLines(), expected);
}

TEST_F(PreferencesTest, FirstStartFillsDefaultsAndWritesNothingBeforeAChoice)
{
    const PrefsMenuCaptions captions = loadPrefs();
    EXPECT_FALSE(QFile::exists(programPath(QStringLiteral("Velorin.pref"))));

    const QString backupFolder = rootPath(QStringLiteral("Sicherungskopien"));
    EXPECT_EQ(g::FontName, "Arial");
    EXPECT_EQ(g::FontSize, 10);
    // Both default paths follow from the program folder: the database lies inside it, the backup
    // folder beside it.
    EXPECT_EQ(g::DBPfad, programPath(QStringLiteral("Velorin.rbd")));
    EXPECT_EQ(g::SicherungsPfad, backupFolder);
    EXPECT_FALSE(QFileInfo::exists(backupFolder));   // made at the first backup
    EXPECT_FALSE(g::UpdateSuchen);
    EXPECT_FALSE(g::vorschau);
    EXPECT_EQ(g::RaOb, 0);
    // No file: no message and no caption.
    EXPECT_TRUE(dialogs.messages().isEmpty());
    // Each caption converts to true once it is set, so this one expectation fails if any of the
    // four was filled.
    EXPECT_FALSE(captions.VorschauMenu || captions.SchriftFonts || captions.Fontgroesse || captions.DruckPageSetup);
    // The first write, when the database is chosen, holds the nine lines.
    prefspeichern();
    // The paths come from the globals that the load filled, so the defaults become fixed text in
    // the file with this save.
    EXPECT_EQ(prefsLines(),
              (QStringList{"#Update nein", "#Code ", "#DB " + g::DBPfad, "#Sichern " + backupFolder, "#Font Arial",
                           "#Size 10", "#RandOben 0", "#RandLinks 0", "#Vorschau Nein"}));
}

// Each case is a small file and a check on the globals it should lead to. The captions are ignored
// here, and the page reminders that pile up are not looked at.
TEST_F(PreferencesTest, ReadsTheLinesByTheirRules)
{
    struct Case {
        const char *name;
        QString file;
        std::function<void()> check;
    };
    // The value starts after the first blank. `#Update  ja` yields " ja", which is trimmed and
    // counts as yes; `#Vorschau  Ja` yields " Ja", which keeps its blank and so does not match.
    const std::vector<Case> cases{
        {"last of repeated keys wins, any key case", "#size 12\n#Size 9\n", [] { EXPECT_EQ(g::FontSize, 9); }},
        {"update value is trimmed", "#Update  ja\n", [] { EXPECT_TRUE(g::UpdateSuchen); }},
        {"update in capitals", "#Update JA\n", [] { EXPECT_TRUE(g::UpdateSuchen); }},
        {"preview value is not trimmed", "#Vorschau  Ja\n", [] { EXPECT_FALSE(g::vorschau); }},
        {"preview in lower case", "#Vorschau ja\n", [] { EXPECT_TRUE(g::vorschau); }},
        {"key line without blank is ignored", "#Update\n", [] { EXPECT_FALSE(g::UpdateSuchen); }},
        {"path with blanks is read whole", "#DB /a b/c  d.rbd\n", [] { EXPECT_EQ(g::DBPfad, "/a b/c  d.rbd"); }},
        {"numbers read from their start", "#Size 11.7\n#RandOben x\n#RandLinks -12pt\n",
         [] {
             // Reading a number stops at the first character that does not fit: 11.7 gives 11 and
             // -12pt gives -12, while x has no digits and gives 0.
             EXPECT_EQ(g::FontSize, 11);
             EXPECT_EQ(g::RaOb, 0);
             EXPECT_EQ(g::RaLi, -12);
         }},
        {"unknown keys and leading text are ignored", "vorher\n#Farbe rot\n#Font Courier\n",
         [] { EXPECT_EQ(g::FontName, "Courier"); }},
        {"continuation lines join without line ends",
         "#SeitenformatMac Width=595;\nHeight=842\r\n;Orientation=Portrait\n#Font Arial\n",
         [] { EXPECT_EQ(g::gThePrintSettings, "Width=595;Height=842;Orientation=Portrait"); }},
        {"Windows line ends", "#Font Courier\r\n#Size 14\r\n",
         [] {
             // The carriage return belongs to the line end and not to the value; otherwise the
             // name would be "Courier" with a stray character behind it.
             EXPECT_EQ(g::FontName, "Courier");
             EXPECT_EQ(g::FontSize, 14);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Without the reset a value from the case before, such as font size 9, could satisfy or
        // spoil the next check.
        g::resetToDefaults();
        // A file without a database line of its own gets one at its end (it would be refused).
        writePrefs(c.file.contains(QLatin1String("#DB ")) ? c.file : c.file + kDatabaseLine);
        loadPrefs();
        c.check();
    }
}

TEST_F(PreferencesTest, AMissingBackupFolderIsReplacedByTheDefault)
{
    // The folder "weg" is never created, which is what makes its path unusable.
    writePrefs(kDatabaseLine + "#Sichern " + rootPath(QStringLiteral("weg")) + "\n");
    loadPrefs();
    EXPECT_EQ(g::SicherungsPfad, rootPath(QStringLiteral("Sicherungskopien")));
    EXPECT_FALSE(QFileInfo::exists(g::SicherungsPfad));   // made at the first backup
    // No save is called here: the load itself has put the replacement path into the file.
    EXPECT_TRUE(prefsLines().contains("#Sichern " + g::SicherungsPfad));
}

TEST_F(PreferencesTest, APageSetupForTheOtherPlatformAloneIsLostAtTheNextWrite)
{
    // There is no `#SeitenformatMac` line, and the foreign line does not count as a page setup, so
    // the caption stays general and the reminder appears.
    writePrefs(kDatabaseLine + "#SeitenformatWin fremd\n");
    const PrefsMenuCaptions captions = loadPrefs();
    EXPECT_EQ(captions.DruckPageSetup, "Seitenformat");
    EXPECT_EQ(dialogs.messages(), QStringList{kPageReminder});
    // The load has already rewritten the file. The nine basic lines are there and the foreign
    // setup is gone, because it is written only together with a usable setup of this platform.
    EXPECT_EQ(prefsLines().size(), 9);
}

TEST_F(PreferencesTest, PageFormatCaptionFollowsTheStoredPageSetup)
{
    struct Case {
        QString setup;
        QString caption;
    };
    // The sizes are in points. 595 by 842 is A4 upright; 842 by 1191 with Landscape is A3 lying on
    // its side, marked "quer"; text without sizes falls back to the general caption.
    const std::vector<Case> cases{
        {kA4, "DIN A4"},
        {"Width=842;Height=1191;Orientation=Landscape", "DIN A3, quer"},
        {"unlesbar", "Seitenformat"},
    };
    // The globals are not reset between the rounds, so the last case also shows that the page
    // setup of the round before does not shine through.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.setup.toStdString());
        writePrefs(kDatabaseLine + "#SeitenformatMac " + c.setup + "\n");
        EXPECT_EQ(loadPrefs().DruckPageSetup, c.caption);
    }
    // One reminder for three loads: only the unreadable setup causes it.
    EXPECT_EQ(dialogs.messages(), QStringList{kPageReminder});
}

TEST_F(PreferencesTest, CaptionsFollowTheKeysRead)
{
    writePrefs(kDatabaseLine + "#Vorschau Nein\n#Font Courier\n#Size 8\n");
    const PrefsMenuCaptions captions = loadPrefs();
    // A stored "Nein" sets a caption of its own; only a missing file leaves the caption unset.
    EXPECT_EQ(captions.VorschauMenu, "Druck ohne Voransicht");
    EXPECT_EQ(captions.SchriftFonts, "Courier");
    EXPECT_EQ(captions.Fontgroesse, "Größe 8");
    // A file without a stored page setup reminds the user to choose one.
    EXPECT_EQ(captions.DruckPageSetup, "Seitenformat");
    EXPECT_EQ(dialogs.messages(), QStringList{kPageReminder});
}

TEST_F(PreferencesTest, OptionalLinesOnlyWhenTheyDifferFromTheirDefaults)
{
    loadPrefs();
    prefspeichern();
    // With no file to read, all three settings stand at their defaults, and none of them adds a
    // line to the nine.
    EXPECT_EQ(updateHost(), "");
    EXPECT_EQ(lomarKey(), "qimbo");
    EXPECT_EQ(exportKey(), "K7pw");
    EXPECT_EQ(prefsLines().size(), 9);

    setUpdateHost(QStringLiteral("updates.example:8080"));
    setExportKey(QStringLiteral("neu"));
    prefspeichern();
    const QStringList lines = prefsLines();
    // Asserted, not just expected, because the next lines index the list. Nine basic lines plus
    // the two changed settings make eleven; the third setting is still at its default and has no
    // line.
    ASSERT_EQ(lines.size(), 11);
    EXPECT_EQ(lines[9], "#UpdateHost updates.example:8080");
    EXPECT_EQ(lines[10], "#ExportKey neu");

    // Both are put back first, so that the values checked after the load must come from the file.
    setUpdateHost(QString());
    setExportKey(QStringLiteral("K7pw"));
    // The extra key is spelled in lower case on purpose: keys are matched without regard to case.
    writePrefs(lines.join('\n') + "\n#lomarkey geheim\n");
    loadPrefs();
    EXPECT_EQ(updateHost(), "updates.example:8080");
    EXPECT_EQ(lomarKey(), "geheim");
    EXPECT_EQ(exportKey(), "neu");
}

TEST_F(PreferencesTest, ValuesWithBackslashesAreCarriedUnchanged)
{
    // An existing backup folder whose name holds backslash pairs that look like line-end escapes.
    const QString backupFolder = rootPath(QStringLiteral("Sicherung\\neu\\r\\\\x"));
    // A backslash is an ordinary character in a Unix file name. The folder has to exist, because a
    // missing backup folder is replaced by the default and the file would then change.
    ASSERT_TRUE(QDir().mkpath(backupFolder));
    // The lines stand exactly as a save writes them, in order and in form, which makes the
    // comparison byte for byte possible. The last value ends in a backslash right before the real
    // line end, where a reader that resolved escapes would go wrong.
    const QString text = "#Update nein\n"
                         "#Code \n"
                         "#DB C:\\neu\\daten\\Velorin.rbd\n"
                         "#Sichern " + backupFolder + "\n"
                         "#Font Arial\n"
                         "#Size 10\n"
                         "#RandOben 0\n"
                         "#RandLinks 0\n"
                         "#Vorschau Nein\n"
                         "#SeitenformatMac " + kA4 + "\n"
                         "#SeitenformatWin \\\\SRV\\netdrucker\\r\\\n";
    writePrefs(text);
    // Taken before the first load, so that any rewriting during the load would show as well.
    const QByteArray before = readFileBytes(prefsPath());

    loadPrefs();
    EXPECT_EQ(g::DBPfad, "C:\\neu\\daten\\Velorin.rbd");
    EXPECT_EQ(g::SicherungsPfad, backupFolder);
    EXPECT_EQ(g::SeitenformatWin, "\\\\SRV\\netdrucker\\r\\");
    EXPECT_EQ(readFileBytes(prefsPath()), before);

    // Written again from the context read, the file is still the same, byte for byte.
    g::resetToDefaults();
    // After the reset the globals hold only what this load reads, so the save below depends on
    // nothing else.
    loadPrefs();
    prefspeichern();
    EXPECT_EQ(readFileBytes(prefsPath()), before);
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(PreferencesTest, TheFileIsReplacedAsAWhole)
{
    // Eleven lines, two more than the save will write. If the new text were merely laid over the
    // old, the line count would show the rest.
    writePrefs("#Font Alt\n#Size 99\n#Farbe rot\n#Farbe blau\n#Farbe grün\n#Farbe gelb\n#Farbe weiß\n#Farbe schwarz\n"
               "#Farbe lila\n#Farbe grau\n#Farbe braun\n");
    // A second name of the old file keeps the old contents: the file is not rewritten in
    // place but replaced by a complete new one.
    const QString oldName = programPath(QStringLiteral("alt.pref"));
    // A hard link gives the same file a second name, and `link` returns 0 on success. Writing in
    // place would change what is read through both names; putting a new file under the first name
    // leaves the second untouched.
    ASSERT_EQ(::link(QFile::encodeName(prefsPath()).constData(), QFile::encodeName(oldName).constData()), 0);

    g::FontName = QStringLiteral("Neu");
    prefspeichern();
    EXPECT_EQ(prefsLines().size(), 9);
    EXPECT_TRUE(prefsLines().contains("#Font Neu"));
    QFile old(oldName);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_TRUE(old.readAll().startsWith("#Font Alt\n"));
    // The two files are the new preferences and the linked old one. Hidden files are counted too,
    // so a temporary file left by the save would be noticed.
    EXPECT_EQ(QDir(programFolder).entryList(QDir::Files | QDir::Hidden).size(), 2);   // no leftovers
}

TEST_F(PreferencesTest, AFolderThatCannotBeWrittenIsReported)
{
    // The folder is never created, so the save has nowhere to put the file. The fixture's
    // destructor clears this setting again.
    platform::setProgramFolderForTests(rootPath(QStringLiteral("fehlt")));
    prefspeichern();
    EXPECT_EQ(dialogs.messages(),
              QStringList{"Die Datei Velorin.pref oder der Programmordner sind schreibgeschützt! Bitte Schreibschutz entfernen."});
    EXPECT_FALSE(QFile::exists(rootPath(QStringLiteral("fehlt/Velorin.pref"))));
}

// A preferences file past any size the program writes (one endless "#Font" line) is refused
// before it is read, with one message; it is kept beside under another name, and the start goes
// on with the defaults, which replace it, and with the database path of its "#DB" line when that
// line is whole.
TEST_F(PreferencesTest, AnOversizePreferencesFileIsKeptBesideAndOnlyItsWholeDatabaseLineTaken)
{
    // The filler alone has as many bytes as the limit, one per letter in UTF-8, so together with
    // the other lines the file is over it.
    const QString endless = QString(platform::limits::OwnFileBytes, u'F');
    const QString database = rootPath(QStringLiteral("Schule/Velorin.rbd"));
    // The cases share one program folder and so depend on their order: each refused file takes the
    // next free name, first without a number, then with -2 and -3. In the second case the filler
    // runs on from the database path, so that line has no trustworthy end and the default path is
    // expected.
    const struct {
        const char *name;
        QString text;
        QString keptName;
        QString databasePath;
    } cases[] = {
        {"a whole database line", "#Update ja\n#DB " + database + "\n#Font " + endless + "\n#Size 14\n",
         "Velorin.pref.abgewiesen", database},
        {"an endless database line", "#Font Courier\n#DB " + database + endless + "\n#Size 14\n",
         "Velorin.pref.abgewiesen-2", programPath(QStringLiteral("Velorin.rbd"))},
        {"no line end", "#DB " + database + "\r\n#Font " + endless, "Velorin.pref.abgewiesen-3", database},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared so that the path found in one round cannot pass for the result of the next.
        g::DBPfad.clear();
        writePrefs(c.text);
        const QByteArray refused = readFileBytes(prefsPath());
        // Messages from earlier rounds stay in the list; from this index on it holds only those of
        // the load below.
        const qsizetype shown = dialogs.messages().size();
        loadPrefs();
        const QString kept = programPath(c.keptName);
        // The clause about the database belongs in the message only when the path was really taken
        // over.
        const QString taken = c.databasePath == database ? QStringLiteral("; nur der Pfad der Datenbank ist aus ihr übernommen")
                                                         : QString();
        EXPECT_EQ(dialogs.messages().mid(shown),
                  QStringList{"Die Datei „" + prefsPath() + "“ ist zu groß: Eingelesen werden Dateien bis 1 MB. | Sie ist als „"
                              + kept + "“ aufbewahrt. Es gelten die Standardeinstellungen" + taken + "."});
        // The refused file is kept byte for byte, so its owner can still get at the other
        // settings.
        EXPECT_EQ(readFileBytes(kept), refused);
        EXPECT_EQ(g::FontName, "Arial");
        EXPECT_EQ(g::FontSize, 10);
        // The first case says `#Update ja` and `#Size 14`, yet the defaults hold: nothing but the
        // database path is taken from a refused file.
        EXPECT_FALSE(g::UpdateSuchen);
        EXPECT_EQ(g::DBPfad, c.databasePath);
        // The huge file no longer stands under its old name; a small one with the defaults has
        // taken its place.
        EXPECT_LT(QFileInfo(prefsPath()).size(), 4096);
        EXPECT_TRUE(prefsLines().contains("#DB " + c.databasePath)) << prefsLines().join(" / ").toStdString();
    }
}

// A full disk is told as such, not as a write protection, and the old file stays.
TEST_F(PreferencesTest, AFullDiskIsReportedAsAFullDisk)
{
    // A first save without any limit provides the old file that must survive.
    prefspeichern();
    const QStringList before = prefsLines();
    // The long name makes the new file too big for the limit set below.
    g::FontName = QString(5000, u'n');
    {
        // The limiter lives only for this block, so it covers the one save and nothing after it.
        FileSizeLimit limit(64);
        prefspeichern();
    }
    EXPECT_EQ(dialogs.messages(), QStringList{"Die Programmeinstellungen können nicht gesichert werden: Der Datenträger ist "
                                              "voll. | Bitte Platz auf dem Datenträger schaffen; die bisherige Datei "
                                              "Velorin.pref bleibt unverändert."});
    EXPECT_EQ(prefsLines(), before);
}

TEST_F(PreferencesTest, APageSetupThatIsNoUsablePageCountsAsNoneAndIsNotWrittenBack)
{
    // In each text one number is not finite or far out of range, though it has the form of a
    // number. The last one has a good size and fails by its margin alone.
    for (const QString &setup : {QStringLiteral("Width=nan;Height=842"), QStringLiteral("Width=inf;Height=842"),
                                 QStringLiteral("Width=595;Height=1e308"), QStringLiteral("Width=595;Height=842;MarginLeft=nan")}) {
        SCOPED_TRACE(setup.toStdString());
        const qsizetype shownBefore = dialogs.messages().size();
        writePrefs(kDatabaseLine + "#SeitenformatMac " + setup + "\n#SeitenformatWin x\n");
        EXPECT_EQ(loadPrefs().DruckPageSetup, "Seitenformat");
        EXPECT_EQ(dialogs.messages().mid(shownBefore), QStringList{kPageReminder});
        // The unusable text is dropped from the global too, not just left out of the caption.
        EXPECT_EQ(g::gThePrintSettings, "");
        // The filter matches both page setup keys, so it also shows that the foreign line went
        // with the unusable one.
        EXPECT_TRUE(prefsLines().filter("#Seitenformat").isEmpty());
        g::gThePrintSettings = setup;   // however it got there, it is not written
        prefspeichern();
        EXPECT_TRUE(prefsLines().filter("#Seitenformat").isEmpty());
    }
}

TEST_F(PreferencesTest, AValueWithALineBreakNeverAddsALine)
{
    // Written as it stands, this value would put a second `#DB` line after the real one. Since the
    // last of repeated keys wins, the next load would open a different database.
    g::SicherungsPfad = rootPath(QStringLiteral("Sicher\n#DB /anderswo/Velorin.rbd"));
    g::DBPfad = QStringLiteral("/Schule/Velorin.rbd");
    // A lone carriage return counts as a line break as well.
    g::FontName = QStringLiteral("Arial\r#Size 99");
    setLomarKey(QStringLiteral("geheim\n#ExportKey offen"));
    prefspeichern();
    const QStringList lines = prefsLines();
    // Still nine lines: a basic line whose value holds a break is written with an empty value,
    // while the lines around it keep theirs.
    EXPECT_EQ(lines.size(), 9);
    EXPECT_TRUE(lines.contains("#DB /Schule/Velorin.rbd"));
    EXPECT_TRUE(lines.contains("#Sichern "));
    EXPECT_TRUE(lines.contains("#Font "));
    EXPECT_TRUE(lines.filter("anderswo").isEmpty());
    EXPECT_TRUE(lines.filter("99").isEmpty());
    EXPECT_TRUE(lines.filter("Key").isEmpty());   // the optional line is left out, its default holds
    setLomarKey(QStringLiteral("qimbo"));
}

// A preferences file an editor saved as "Unicode" (UTF-16 with its byte-order mark, either byte
// order) reads as the same lines.
TEST_F(PreferencesTest, AUtf16FileWithItsByteOrderMarkReadsAsTheSameLines)
{
    const QString database = rootPath(QStringLiteral("Schule/Velorin.rbd"));
    const QString text = "#Update ja\r\n#DB " + database + "\r\n#Font Courier\r\n#Size 14\r\n#SeitenformatMac " + kA4 + "\r\n";
    for (const auto encoding : {QStringConverter::Utf16LE, QStringConverter::Utf16BE}) {
        SCOPED_TRACE(int(encoding));
        g::resetToDefaults();
        // Written directly because `writePrefs` encodes as UTF-8.
        QFile file(prefsPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QStringEncoder(encoding, QStringConverter::Flag::WriteBom).encode(text));
        // Closing flushes the buffer; the load opens the file by its path and must find all of it.
        file.close();
        loadPrefs();
        EXPECT_EQ(g::DBPfad, database);
        EXPECT_EQ(g::FontName, "Courier");
        EXPECT_EQ(g::FontSize, 14);
        EXPECT_TRUE(g::UpdateSuchen);
        EXPECT_EQ(g::gThePrintSettings, kA4);
        EXPECT_TRUE(prefsLines().contains("#DB " + database)) << prefsLines().join(" / ").toStdString();
    }
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(" / ").toStdString();
    // The file was read as it was and not set aside as a refused one.
    EXPECT_FALSE(QFile::exists(programPath(QStringLiteral("Velorin.pref.abgewiesen"))));
}

// A non-empty file that names no database is no file the program wrote (binary bytes, UTF-16
// without its byte-order mark, some other text): it is kept beside under another name, with one
// message, and the start goes on with the defaults, which replace it.
TEST_F(PreferencesTest, AFileThatNamesNoDatabaseIsKeptBesideBeforeTheDefaultsReplaceIt)
{
    const QString database = rootPath(QStringLiteral("Schule/Velorin.rbd"));
    const QByteArray binary = QByteArray::fromHex("89504e470d0a1a0a0000000d4948445200ff00fe") + QByteArray(64, '\x01');
    const QString notText = QStringLiteral("ist keine Textdatei.");
    // As the folder is shared, the kept names count up from case to case. The encoder in the
    // second case is given no flag for a byte-order mark, so its bytes are not taken for text. The
    // third is readable text and gets the other reason.
    const struct {
        const char *name;
        QByteArray bytes;
        QString reason;
        QString keptName;
    } cases[] = {
        {"binary bytes", binary, notText, "Velorin.pref.abgewiesen"},
        {"UTF-16 without its byte-order mark", QStringEncoder(QStringConverter::Utf16LE).encode("#DB " + database + "\n#Size 14\n"),
         notText, "Velorin.pref.abgewiesen-2"},
        {"a text without the database", "#Font Courier\n#Size 14\n", "enthält keinen Pfad der Datenbank.",
         "Velorin.pref.abgewiesen-3"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        g::resetToDefaults();
        QFile file(prefsPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.bytes);
        file.close();
        const qsizetype shown = dialogs.messages().size();
        loadPrefs();
        const QString kept = programPath(c.keptName);
        EXPECT_EQ(dialogs.messages().mid(shown),
                  QStringList{"Die Datei „" + prefsPath() + "“ " + c.reason + " | Sie ist als „" + kept
                              + "“ aufbewahrt. Es gelten die Standardeinstellungen."});
        EXPECT_EQ(readFileBytes(kept), c.bytes);
        // The third case holds `#Size 14`; that the size is 10 shows that no line of a refused
        // file is used.
        EXPECT_EQ(g::FontSize, 10);
        EXPECT_EQ(g::DBPfad, programPath(QStringLiteral("Velorin.rbd")));
        // The file that replaces it names a database, so the next start will not refuse it for
        // lacking one.
        EXPECT_TRUE(prefsLines().contains("#DB " + g::DBPfad)) << prefsLines().join(" / ").toStdString();
    }
}
