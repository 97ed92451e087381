// Students from a ";"-separated text file.

#include "yeargroups_school.h"

#include "platform/text_files.h"
#include "windows/yeargroups/student_text_import.h"

#include <QTemporaryDir>

using namespace yeargroups;

class StudentTextImportTest : public YearGroupSchoolTest {
protected:
    QString writeFile(const QByteArray &bytes)
    {
        const QString path = dir.filePath(QStringLiteral("schueler%1.txt").arg(++files));
        EXPECT_TRUE(platform::writeBinaryFile(path, bytes));
        return path;
    }

    QTemporaryDir dir;
    int files = 0;
};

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
    const QStringList lines{"Müller;Jürgen;m;01.02.2003;9a;0421 55;j@x.de", "Weiß;Zoë;w", "Öztürk; Ana ;w;;9b;;;x;y"};
    const struct {
        const char *choice;
        platform::Encoding encoding;
    } encodings[] = {{"UTF-8", platform::Encoding::Utf8},
                     {"WindowsLatin1", platform::Encoding::WindowsLatin1},
                     {"Mac", platform::Encoding::MacRoman}};
    for (const auto &encoding : encodings) {
        for (const char *lineEnd : {"\r", "\n", "\r\n"}) {
            school.db().execute("DELETE FROM Schueler");
            const QString path = writeFile(platform::encodeText(lines.join(QLatin1String(lineEnd)) + lineEnd, encoding.encoding));
            dialogs.answer(path);

            ASSERT_TRUE(ImportDat(school.db(), "Jg 9", QLatin1String(encoding.choice)));

            const std::string where = std::string(encoding.choice) + " " + QByteArray(lineEnd).toHex().toStdString();
            EXPECT_EQ(rows("SELECT SchNummer, Jahrgang, Name, Vorname, Geschl, Gebtag, Klasse, Telefon, email, "
                           "SchJahrgang IS NULL, Notiz IS NULL FROM Schueler ORDER BY SchNummer"),
                      "1|Jg 9|Müller|Jürgen|m|01.02.2003|9a|0421 55|j@x.de|1|1 / "
                      "2|Jg 9|Weiß|Zoë|w|||||1|1 / "
                      "3|Jg 9|Öztürk|Ana|w||9b|||1|1")
                << where;
            EXPECT_EQ(dialogs.messages().last(), "Es wurden 3 Schüler eingelesen.") << where;
        }
    }
}

TEST_F(StudentTextImportTest, SkippedLinesAreReportedAndStillUseTheirNumber)
{
    addStudent(10, "Jg 10", "Alt");
    QStringList tooLong;
    for (int field = 1; field <= MaxStudentFields + 1; ++field)
        tooLong << QString::number(field);
    const QStringList lines{"Berg;Ida;", "", "   ", ";", tooLong.join(";"), "Name;Vorname;Geschlecht"};

    const std::optional<TextImportReport> report = importStudentLines(school.db(), "Jg 9", lines);

    ASSERT_TRUE(report.has_value());
    EXPECT_EQ(report->taken, 3);
    EXPECT_EQ(report->skipped, (QStringList{"Zeile 2: leer", "Zeile 3: leer", "Zeile 5: mehr als 16 Felder"}));
    EXPECT_EQ(rows("SELECT SchNummer, Name, Vorname, Geschl FROM Schueler WHERE Jahrgang = 'Jg 9' ORDER BY SchNummer"),
              "11|Berg|Ida| / 14||| / 16|Name|Vorname|Geschlecht");
    EXPECT_EQ(importReportText(*report), "Es wurden 3 Schüler eingelesen.\nÜbersprungen:\nZeile 2: leer\nZeile 3: leer\n"
                                         "Zeile 5: mehr als 16 Felder");
}

TEST_F(StudentTextImportTest, SixteenFieldsAreStillOneStudent)
{
    QStringList full{"Berg", "Ida"};
    while (full.size() < MaxStudentFields)
        full << "x";
    const std::optional<TextImportReport> report = importStudentLines(school.db(), "Jg 9", {full.join(";")});
    ASSERT_TRUE(report.has_value());
    EXPECT_EQ(report->taken, 1);
}

TEST_F(StudentTextImportTest, FailedInsertRollsBackTheWholeFile)
{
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
    EXPECT_EQ(dialogs.messages(), QStringList{"Die Datei kann nicht gelesen werden: " + missing + " | Es wurde nichts eingelesen."});
    EXPECT_EQ(rowCount("SELECT rowid FROM Schueler"), 0);
}
