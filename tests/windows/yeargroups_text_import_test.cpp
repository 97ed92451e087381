// Students from a ";"-separated text file.

#include "yeargroups_school.h"

#include "platform/input_limits.h"
#include "platform/text_files.h"
#include "support/failing_changes.h"
#include "support/hostile_files.h"
#include "windows/yeargroups/student_text_import.h"

#include <QTemporaryDir>

using namespace yeargroups;

// The fixture supplies temporary files; the base class supplies the school database, the recorded
// dialogs and the row helpers. Tests either queue a path with dialogs.answer and run ImportDat,
// which covers choosing, decoding and storing, or hand ready lines to importStudentLines and check
// the report it returns.
class StudentTextImportTest : public YearGroupSchoolTest {
protected:
    // Each call takes a new number, so the files are schueler1.txt, schueler2.txt and so on. A
    // failed write marks the test as failed, but the path is still returned and the test goes on.
    QString writeFile(const QByteArray &bytes)
    {
        const QString path = dir.filePath(QStringLiteral("schueler%1.txt").arg(++files));
        EXPECT_TRUE(platform::writeBinaryFile(path, bytes));
        return path;
    }

    // Removes the directory and its files when the fixture is destroyed, so no file outlasts its
    // test.
    QTemporaryDir dir;
    int files = 0;
};

// The name "windows" must give the same encoding as "WindowsLatin1".
TEST(StudentTextEncodings, ThePopupsRowsChooseTheEncoding)
{
    EXPECT_EQ(encodingOfChoice("UTF-8"), platform::Encoding::Utf8);
    EXPECT_EQ(encodingOfChoice("WindowsLatin1"), platform::Encoding::WindowsLatin1);
    EXPECT_EQ(encodingOfChoice("windows"), platform::Encoding::WindowsLatin1);
    EXPECT_EQ(encodingOfChoice("Mac"), platform::Encoding::MacRoman);
}

// Every encoding with every kind of line end gives the same students, umlauts and all.
TEST_F(StudentTextImportTest, EveryEncodingAndLineEndGivesTheSameStudents)
{
    // The lines differ in length on purpose: seven fields, three, and nine. Missing fields must
    // come out empty, blanks around " Ana " must go, and the eighth and ninth field, x and y, must
    // not land in SchJahrgang or Notiz.
    const QStringList lines{"Müller;Jürgen;m;01.02.2003;9a;0421 55;j@x.de", "Weiß;Zoë;w", "Öztürk; Ana ;w;;9b;;;x;y"};
    const struct {
        const char *choice;
        platform::Encoding encoding;
    } encodings[] = {{"UTF-8", platform::Encoding::Utf8},
                     {"WindowsLatin1", platform::Encoding::WindowsLatin1},
                     {"Mac", platform::Encoding::MacRoman}};
    for (const auto &encoding : encodings) {
        for (const char *lineEnd : {"\r", "\n", "\r\n"}) {
            // Student numbers go on from those already in the table, so it is emptied to make each
            // of the nine rounds start at 1 again.
            school.db().execute("DELETE FROM Schueler");
            // The last line gets a line end too; this must not count as a further, empty line.
            const QString path = writeFile(platform::encodeText(lines.join(QLatin1String(lineEnd)) + lineEnd, encoding.encoding));
            dialogs.answer(path);

            ASSERT_TRUE(ImportDat(school.db(), "Jg 9", QLatin1String(encoding.choice)));

            // Line ends can't be seen in a failure message, so they are shown as hex: "\r\n"
            // becomes 0d0a.
            const std::string where = std::string(encoding.choice) + " " + QByteArray(lineEnd).toHex().toStdString();
            EXPECT_EQ(rows("SELECT SchNummer, Jahrgang, Name, Vorname, Geschl, Gebtag, Klasse, Telefon, email, "
                           "SchJahrgang IS NULL, Notiz IS NULL FROM Schueler ORDER BY SchNummer"),
                      "1|Jg 9|Müller|Jürgen|m|01.02.2003|9a|0421 55|j@x.de|1|1 / "
                      "2|Jg 9|Weiß|Zoë|w|||||1|1 / "
                      "3|Jg 9|Öztürk|Ana|w||9b|||1|1")
                << where;
            // Messages pile up over the rounds, so only the last belongs to this one. The exact
            // match also shows that no line was reported as skipped.
            EXPECT_EQ(dialogs.messages().last(), "Es wurden 3 Schüler eingelesen.") << where;
        }
    }
}

TEST_F(StudentTextImportTest, SkippedLinesAreReportedAndStillUseTheirNumber)
{
    addStudent(10, "Jg 10", "Alt");
    QStringList tooLong;
    // Runs one past the limit of 16, which gives 17 fields.
    for (int field = 1; field <= MaxStudentFields + 1; ++field)
        tooLong << QString::number(field);
    // A line of blanks counts as empty, but a lone ";" has two empty fields and is taken as a
    // student without a name. A heading line is not recognised either and becomes a student.
    const QStringList lines{"Berg;Ida;", "", "   ", ";", tooLong.join(";"), "Name;Vorname;Geschlecht"};

    const std::optional<TextImportReport> report = importStudentLines(school.db(), "Jg 9", lines);

    ASSERT_TRUE(report.has_value());
    EXPECT_EQ(report->taken, 3);
    EXPECT_EQ(report->skipped.shown(), (QStringList{"Zeile 2: leer", "Zeile 3: leer", "Zeile 5: mehr als 16 Felder"}));
    EXPECT_EQ(rows("SELECT SchNummer, Name, Vorname, Geschl FROM Schueler WHERE Jahrgang = 'Jg 9' ORDER BY SchNummer"),
              "11|Berg|Ida| / 14||| / 16|Name|Vorname|Geschlecht");
    EXPECT_EQ(importReportText(*report), "Es wurden 3 Schüler eingelesen.\nÜbersprungen: 3 Zeilen\nZeile 2: leer\n"
                                         "Zeile 3: leer\nZeile 5: mehr als 16 Felder");
}

TEST_F(StudentTextImportTest, SixteenFieldsAreStillOneStudent)
{
    // Two names and fourteen "x" make exactly 16 fields, the largest number still accepted.
    QStringList full{"Berg", "Ida"};
    while (full.size() < MaxStudentFields)
        full << "x";
    const std::optional<TextImportReport> report = importStudentLines(school.db(), "Jg 9", {full.join(";")});
    ASSERT_TRUE(report.has_value());
    EXPECT_EQ(report->taken, 1);
}

TEST_F(StudentTextImportTest, FailedInsertRollsBackTheWholeFile)
{
    // RAISE(ABORT) undoes only the insert that fails. Adler and Berg, inserted before Cohn,
    // disappear only if the import rolls back its whole transaction.
    school.db().execute("CREATE TRIGGER refuse BEFORE INSERT ON Schueler WHEN NEW.Name = 'Cohn' "
                        "BEGIN SELECT RAISE(ABORT, 'voll'); END");
    EXPECT_FALSE(importStudentLines(school.db(), "Jg 9", {"Adler", "Berg", "Cohn"}).has_value());
    EXPECT_EQ(dialogs.messages(), QStringList{"Datenbankfehler: voll"});
    EXPECT_EQ(rowCount("SELECT rowid FROM Schueler"), 0);
}

TEST_F(StudentTextImportTest, CancelledChoiceOrUnreadableFileWritesNothing)
{
    dialogs.answer("");
    EXPECT_FALSE(ImportDat(school.db(), "Jg 9", "UTF-8"));
    const QString missing = dir.filePath("fehlt.txt");
    dialogs.answer(missing);
    EXPECT_FALSE(ImportDat(school.db(), "Jg 9", "UTF-8"));
    // Both calls have run by now, yet there is one message: a cancelled choice stays silent, and
    // only the missing file is reported.
    EXPECT_EQ(dialogs.messages(), QStringList{"Die Datei „" + missing + "“ kann nicht gelesen werden. | Es wurde nichts eingelesen."});
    EXPECT_EQ(rowCount("SELECT rowid FROM Schueler"), 0);
}

// Files that are no student list are refused whole, with a message naming the file, and the
// database stays as it was.
TEST_F(StudentTextImportTest, HostileFilesAreRefusedAndWriteNothing)
{
    addStudent(10, "Jg 10", "Alt");
    // With 1001 characters, one more than allowed. Its line is the only one in that file, so
    // nothing can be taken and the file is refused; beside a good line it would merely be skipped.
    const QByteArray longField = QByteArray(platform::limits::FieldCharacters + 1, 'x');
    // The field message holds only the part that tells one reason from another; the path is
    // checked separately. The UTF-16 bytes need their length of 20 given, because the text would
    // otherwise end at its first zero byte.
    const struct {
        const char *name;
        QByteArray bytes;
        const char *choice;
        const char *message;
    } cases[] = {
        {"random bytes", hostile::randomBytes(4 << 20), "UTF-8", "ist keine Textdatei."},
        {"random bytes, Windows", hostile::randomBytes(4096), "WindowsLatin1", "ist keine Textdatei."},
        {"control characters", hostile::controlCharacters(4096), "UTF-8", "ist keine Textdatei."},
        {"replacement characters", hostile::highBytes(4096), "UTF-8", "ist keine Textdatei."},
        {"UTF-16", QByteArray("\xFF\xFEM\0\xFC\0l\0l\0e\0r\0;\0A\0\n\0", 20), "UTF-8", "ist keine Textdatei."},
        {"Latin-1 read as UTF-8", "M\xFCller;J\xFCrgen;m\nWei\xDF;Zo\xEB;w\n", "UTF-8", "keine gültige UTF-8-Textdatei"},
        {"cut inside a character", "Berg;Ida;w\nM\xC3", "UTF-8", "keine gültige UTF-8-Textdatei"},
        {"empty", "", "UTF-8", "enthält keine Zeile, die eingelesen werden kann"},
        {"blank lines", "\n  \r\n\t\n", "UTF-8", "enthält keine Zeile, die eingelesen werden kann"},
        {"one field too long", longField + ";Ida;w\n", "UTF-8", "Zeile 1: Feld 1 ist länger als 1000 Zeichen"},
    };
    // Taken after the student was added, so a refusal that deleted or changed existing rows would
    // show up as well as one that added some.
    const QString before = contentsOf(school.db());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A new file name for each case keeps a message left from an earlier case from passing the
        // path check below.
        const QString path = writeFile(c.bytes);
        dialogs.answer(path);
        EXPECT_FALSE(ImportDat(school.db(), "Jg 9", QLatin1String(c.choice)));
        ASSERT_FALSE(dialogs.messages().isEmpty());
        EXPECT_TRUE(dialogs.messages().last().contains(path)) << dialogs.messages().last().toStdString();
        EXPECT_TRUE(dialogs.messages().last().contains(QString::fromUtf8(c.message))) << dialogs.messages().last().toStdString();
        EXPECT_EQ(contentsOf(school.db()), before);
    }
}

// A file beyond the size limit is refused by its size, before it is read.
TEST_F(StudentTextImportTest, AFileBeyondTheSizeLimitIsRefusedUnread)
{
    const QString path = dir.filePath(QStringLiteral("riesig.txt"));
    // One byte over the limit is enough to be refused.
    ASSERT_TRUE(hostile::writeSparseFile(path, platform::limits::ImportFileBytes + 1));
    dialogs.answer(path);
    EXPECT_FALSE(ImportDat(school.db(), "Jg 9", "UTF-8"));
    EXPECT_EQ(dialogs.messages(), QStringList{"Die Datei „" + path + "“ ist zu groß: Eingelesen werden Dateien bis 50 MB. "
                                              "| Es wurde nichts eingelesen."});
    EXPECT_EQ(rowCount("SELECT rowid FROM Schueler"), 0);
}

TEST_F(StudentTextImportTest, ControlCharactersNeverReachAStoredField)
{
    const std::optional<TextImportReport> report =
        importStudentLines(school.db(), "Jg 9", {QString::fromUtf8("\0nul\0inside;Vor\x01name;w", 25), "\x1b[31mRot\x7f;\u0085Ida\u009b;m"});
    ASSERT_TRUE(report.has_value());
    // Only the control characters go, the text around them stays: "nul" and "inside" join to 9
    // characters, and of the escape sequence "[31m" remains, which with "Rot" makes 7. SQLite's
    // length() stops at a zero byte, so one left in the name would shorten the count.
    EXPECT_EQ(rows("SELECT Name, length(Name), Vorname, Geschl FROM Schueler ORDER BY SchNummer"),
              "nulinside|9|Vorname|w / [31mRot|7|Ida|m");
}

// Many rejected lines make one message: how many, and the first few with their numbers.
TEST_F(StudentTextImportTest, ManyRejectedLinesAreCountedInOneMessage)
{
    QByteArray text = "Berg;Ida;w\n";
    for (int line = 0; line < 25; ++line)
        text += QByteArray(platform::limits::FieldCharacters + 1, 'x') + "\n";
    dialogs.answer(writeFile(text));
    ASSERT_TRUE(ImportDat(school.db(), "Jg 9", "UTF-8"));
    ASSERT_EQ(dialogs.messages().size(), 1);
    const QStringList shown = dialogs.messages().first().split('\n');
    EXPECT_EQ(shown.at(0), "Es wurden 1 Schüler eingelesen.");
    EXPECT_EQ(shown.at(1), "Übersprungen: 25 Zeilen");
    EXPECT_EQ(shown.at(2), "Zeile 2: Feld 1 ist länger als 1000 Zeichen");
    // Two lines of counts, the rejected lines shown, and one closing line. With 25 rejected and
    // "15 weitere", 10 are shown, 13 lines in all.
    EXPECT_EQ(shown.size(), 2 + platform::limits::ShownRejectedLines + 1);
    EXPECT_EQ(shown.last(), "… und 15 weitere");
    EXPECT_EQ(rowCount("SELECT rowid FROM Schueler"), 1);
}
