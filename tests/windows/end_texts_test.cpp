#include "windows/print/end_texts.h"
#include "windows/print/list_templates.h"

#include <gtest/gtest.h>

namespace {

using endtexts::Entry;

TEST(EndTexts, RecordsStartOnlyAtALineBeginningWithABracket)
{
    struct Case {
        const char *file;
        QList<QPair<QString, QString>> entries;
    };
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
    EXPECT_EQ(endtexts::slotNumber(QStringLiteral("Elternabend")), 0);
    EXPECT_FALSE(endtexts::isPlainTextFile(QStringLiteral("/a/Bericht.DOCX")));
    EXPECT_FALSE(endtexts::isPlainTextFile(QStringLiteral("/a/brief.rtf")));
    EXPECT_TRUE(endtexts::isPlainTextFile(QStringLiteral("/a/Wortfeld.txt")));
    EXPECT_TRUE(endtexts::isPlainTextFile(QStringLiteral("/a/doc.txt")));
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
    const listtemplates::ListTemplate back = listtemplates::parse(file + QStringLiteral("x\ny\nz\n"));
    EXPECT_EQ(back.heading, values.heading);
    EXPECT_EQ(back.count, values.count);
    EXPECT_EQ(back.widths, values.widths);
    EXPECT_EQ(back.headings, values.headings);
    EXPECT_EQ(back.pitch, values.pitch);
    const listtemplates::ListTemplate empty = listtemplates::parse(QString());
    EXPECT_TRUE(empty.count.isEmpty() && empty.pitch.isEmpty() && empty.widths.at(7).isEmpty());
}

} // namespace
