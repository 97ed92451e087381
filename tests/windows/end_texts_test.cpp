/*
 * Checks the text formats behind the print window: end-text files, where a record is a name in
 * brackets followed by its text, and list templates with one value to a line. Parsing and
 * composing are tested on plain strings, reading on real files in a temporary folder. read()
 * returns an optional: no value means the file was refused and a message shown, while an empty
 * list means a readable file without entries.
 */
#include "windows/print/end_texts.h"
#include "windows/print/list_templates.h"

#include "platform/input_limits.h"
#include "platform/text_files.h"
#include "support/hostile_files.h"
#include "support/scripted_dialogs.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using endtexts::Entry;

TEST(EndTexts, RecordsStartOnlyAtALineBeginningWithABracket)
{
    struct Case {
        const char *file;
        QList<QPair<QString, QString>> entries;
    };
    // A record's name ends at the first closing bracket, so "(Name) mit Klammer)Text" gives "Name"
    // and leaves the second bracket in the text. Brackets further inside a line start nothing. The
    // first character is dropped as the opening bracket whatever it is, which turns "Vorspann)"
    // into "orspann". Without any bracket the whole file is one text with an empty name. CRLF
    // becomes a plain line break and the last break is dropped.
    const Case cases[] = {
        {"", {}},
        {"(1: A)eins\r\nzwei\r\n(3: C)drei\n", {{"1: A", "eins\nzwei"}, {"3: C", "drei"}}},
        {"(1: A)Raum (neu)\nim Keller (B)\n", {{"1: A", "Raum (neu)\nim Keller (B)"}}},
        {"(Name) mit Klammer)Text\n", {{"Name", " mit Klammer)Text"}}},
        {"ohne Klammern\nzweite Zeile\n", {{"", "ohne Klammern\nzweite Zeile"}}},
        {"Vorspann)Text\n", {{"orspann", "Text"}}},
    };
    for (const Case &c : cases) {
        const QList<Entry> parsed = endtexts::parse(QString::fromUtf8(c.file));
        ASSERT_EQ(parsed.size(), c.entries.size()) << c.file;
        for (qsizetype i = 0; i < parsed.size(); ++i) {
            EXPECT_EQ(parsed.at(i).name, c.entries.at(i).first) << c.file;
            EXPECT_EQ(parsed.at(i).text, c.entries.at(i).second) << c.file;
        }
    }
}

TEST(EndTexts, BlankTextsAreLeftOutAndTheRestComesBack)
{
    // The second entry has a name but only spaces as text, so compose() skips it. The others keep
    // their slot numbers inside their names, so the gap does not renumber them.
    const QList<Entry> entries = {{"1: Elternabend", "Am Montag\num 19 Uhr"}, {"2:", "  "}, {"3: Fahrt", "Bus (8 Uhr)"}};
    const QString file = endtexts::compose(entries);
    EXPECT_EQ(file, QStringLiteral("(1: Elternabend)Am Montag\num 19 Uhr\n(3: Fahrt)Bus (8 Uhr)\n"));
    const QList<Entry> back = endtexts::parse(file);
    ASSERT_EQ(back.size(), 2);
    EXPECT_EQ(back.at(0).text, entries.at(0).text);
    EXPECT_EQ(back.at(1).name, entries.at(2).name);
}

TEST(EndTexts, SlotNumbersAndRefusedFiles)
{
    EXPECT_EQ(endtexts::slotNumber(QStringLiteral("4: Elternabend")), 4);
    EXPECT_EQ(endtexts::slotNumber(QStringLiteral("4:")), 4);
    // 0 means that the name carries no slot number; the numbers themselves start at 1.
    EXPECT_EQ(endtexts::slotNumber(QStringLiteral("Elternabend")), 0);
    // The ending decides, in either case of letters: "doc" as the base name of a .txt file does no
    // harm.
    EXPECT_FALSE(endtexts::isPlainTextFile(QStringLiteral("/a/Bericht.DOCX")));
    EXPECT_FALSE(endtexts::isPlainTextFile(QStringLiteral("/a/brief.rtf")));
    EXPECT_TRUE(endtexts::isPlainTextFile(QStringLiteral("/a/Wortfeld.txt")));
    EXPECT_TRUE(endtexts::isPlainTextFile(QStringLiteral("/a/doc.txt")));
}

class EndTextFiles : public ScriptedDialogsTest {
protected:
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(platform::writeBinaryFile(path, bytes));
        return path;
    }

    QTemporaryDir dir;
};

// A file that is no end-text file gives no entries and one message naming it.
TEST_F(EndTextFiles, HostileFilesAreRefusedWithAMessage)
{
    // The Latin-1 literal is split after \xDF because a hex escape swallows all hex digits that
    // follow, and "e" is one. \xC3 opens a two-byte UTF-8 character whose second byte is absent.
    // The last row is a single byte over the limit.
    const struct {
        const char *name;
        QByteArray bytes;
        const char *message;
    } cases[] = {
        {"random bytes", hostile::randomBytes(1 << 20), "ist keine Textdatei."},
        {"control characters", hostile::controlCharacters(4096), "ist keine Textdatei."},
        {"replacement characters", hostile::highBytes(4096), "ist keine Textdatei."},
        {"Latin-1", "(1: Gr\xFC\xDF" "e)Text\n", "ist keine gültige UTF-8-Textdatei: Sie ist in einer anderen Zeichenkodierung geschrieben oder abgeschnitten."},
        {"cut inside a character", "(1: A)Gr\xC3", "ist keine gültige UTF-8-Textdatei: Sie ist in einer anderen Zeichenkodierung geschrieben oder abgeschnitten."},
        {"beyond the limit", QByteArray(platform::limits::EndTextFileBytes + 1, '('), "ist zu groß: Eingelesen werden Dateien bis 1 MB."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = write(QLatin1String(c.name) + ".txt", c.bytes);
        EXPECT_FALSE(endtexts::read(path).has_value());
        ASSERT_FALSE(dialogs.messages().isEmpty());
        // Messages pile up over the loop, so the newest one belongs to the current case.
        EXPECT_EQ(dialogs.messages().last(), "Die Datei „" + path + "“ " + QString::fromUtf8(c.message) + " | Es wurde nichts eingelesen.");
    }
}

TEST_F(EndTextFiles, AnEmptyFileHasNoEntriesAndControlCharactersAreTakenOut)
{
    const auto empty = endtexts::read(write("leer.txt", ""));
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->isEmpty());
    // The tab goes from the name but stays in the text; \x01, \x1b and \x7f go from both. This
    // cleaning is silent, unlike a refusal.
    const auto entries = endtexts::read(write("texte.txt", "(1:\t A\x01)eins\tzwei\x1b\r\ndrei\x7f\n"));
    ASSERT_TRUE(entries.has_value());
    ASSERT_EQ(entries->size(), 1);
    EXPECT_EQ(entries->first().name, "1: A");
    EXPECT_EQ(entries->first().text, "eins\tzwei\ndrei");
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST(ListTemplates, TwentyLinesWrittenAndAtMostTwentyTwoRead)
{
    listtemplates::ListTemplate values;
    values.heading = QStringLiteral("Liste");
    values.count = QStringLiteral("3");
    values.widths[0] = QStringLiteral("40");
    values.headings[7] = QStringLiteral("Letzte");
    values.pitch = QStringLiteral("18");
    const QString file = listtemplates::compose(values);
    EXPECT_EQ(file.count(QLatin1Char('\n')), 20);
    // With the 20 composed lines this makes 23, one more than is read; the added lines must not
    // disturb the values before them.
    const listtemplates::ListTemplate back = listtemplates::parse(file + QStringLiteral("x\ny\nz\n"));
    EXPECT_EQ(back.heading, values.heading);
    EXPECT_EQ(back.count, values.count);
    EXPECT_EQ(back.widths, values.widths);
    EXPECT_EQ(back.headings, values.headings);
    EXPECT_EQ(back.pitch, values.pitch);
    // Even without input the widths keep their full length, so index 7 can be read and is empty.
    const listtemplates::ListTemplate empty = listtemplates::parse(QString());
    EXPECT_TRUE(empty.count.isEmpty() && empty.pitch.isEmpty() && empty.widths.at(7).isEmpty());
}

} // namespace
