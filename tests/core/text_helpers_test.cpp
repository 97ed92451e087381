/*
 * Checks the text helpers: splitting a text into fields, sorting names along with their numbers,
 * naming weekdays, unifying line ends and writing integers. Splitting and sorting work in place on
 * arrays the caller owns. The two follow different conventions: split fields begin at entry 1 and
 * the array keeps its size, whereas sorting uses every entry from 0.
 */
#include "core/text_helpers.h"

#include <limits>


#include <gtest/gtest.h>

namespace {

struct SplitCase {
    const char *text;
    int count;
    QStringList fields;   // fields 1 to count
};

TEST(Zerlege, SplitsIntoTrimmedFieldsAndDropsOneTrailingEmptyField)
{
    const SplitCase cases[] = {
        {"a; b ;;c;", 4, {"a", "b", "", "c"}},
        {"a;;", 2, {"a", ""}},
        {"", 0, {}},
        {"  alone  ", 1, {"alone"}},
        {";", 1, {""}},
        {" x ; y ", 2, {"x", "y"}},
    };
    for (const SplitCase &c : cases) {
        SCOPED_TRACE(c.text);
        // Seven entries give room for six fields, since entry 0 is never filled. Starting the
        // count at -1 proves that the call sets it even for an empty text.
        QStringList fields(7);
        int count = -1;
        EXPECT_TRUE(globalsModule::zerlege(QString::fromUtf8(c.text), QStringLiteral(";"), fields, count));
        EXPECT_EQ(count, c.count);
        // Only one trailing empty field is dropped: "a;;" splits into "a" and two empty fields, of
        // which one stays, giving a count of 2.
        EXPECT_EQ(fields.mid(1, count), c.fields);
        EXPECT_TRUE(fields.at(0).isEmpty());
    }
}

TEST(Zerlege, FieldsAboveTheCountKeepTheirFormerText)
{
    QStringList fields(7);
    int count = 0;
    globalsModule::zerlege(QStringLiteral("1;2;3;4;5;6"), QStringLiteral(";"), fields, count);
    globalsModule::zerlege(QStringLiteral("a;b;c"), QStringLiteral(";"), fields, count);
    EXPECT_EQ(count, 3);
    // The second call writes three fields and leaves 4, 5 and 6 from the first, so callers must go
    // by the count and not by the array's contents.
    EXPECT_EQ(fields.mid(1), QStringList({"a", "b", "c", "4", "5", "6"}));
}

TEST(Zerlege, NeverWritesBeyondTheArrayAndSaysSo)
{
    QStringList fields(4);   // room for three fields
    int count = 0;
    // Five fields do not fit: the first three are kept, the rest is dropped and false is returned,
    // while the array must not grow.
    EXPECT_FALSE(globalsModule::zerlege(QStringLiteral("a,b,c,d,e"), QStringLiteral(","), fields, count));
    EXPECT_EQ(count, 3);
    EXPECT_EQ(fields.size(), 4);
    EXPECT_EQ(fields.mid(1), QStringList({"a", "b", "c"}));
}

TEST(Sortiere, FoldsTheFirstOfEachUmlautAndKeepsNumbersWithTheirNames)
{
    QStringList names = {QStringLiteral("Weiß"), QStringLiteral("Öztürk"), QStringLiteral("Müller-Lüdtke"),
                         QStringLiteral("Olsen"), QStringLiteral("Oesterle"), QStringLiteral("Zimmer")};
    QList<int> numbers = {1, 2, 3, 4, 5, 6};
    globalsModule::Sortiere(names, numbers);
    // The names themselves are rewritten, not just compared in folded form. Only the first "ü" of
    // "Müller-Lüdtke" changes, while "Öztürk" has one each of two umlauts and both are folded.
    // "Oeztuerk" then sorts between "Oesterle" and "Olsen".
    EXPECT_EQ(names, QStringList({"Mueller-Lüdtke", "Oesterle", "Oeztuerk", "Olsen", "Weiss", "Zimmer"}));
    // Each number follows its name: Müller-Lüdtke came third, so 3 now leads.
    EXPECT_EQ(numbers, QList<int>({3, 5, 2, 4, 1, 6}));
}

TEST(Sortiere, IgnoresLetterCaseAndTakesEmptyArrays)
{
    QStringList names = {QStringLiteral("becker"), QStringLiteral("Adam"), QStringLiteral("Ärmel")};
    QList<int> numbers = {10, 20, 30};
    globalsModule::Sortiere(names, numbers);
    EXPECT_EQ(names, QStringList({"Adam", "Aermel", "becker"}));
    EXPECT_EQ(numbers, QList<int>({20, 30, 10}));

    QStringList none;
    QList<int> noNumbers;
    globalsModule::Sortiere(none, noNumbers);
    EXPECT_TRUE(none.isEmpty());
    EXPECT_TRUE(noNumbers.isEmpty());
}

TEST(Tag, NamesTheWeekdayOfItsFirstTwoLetters)
{
    // Letter case and anything after the second letter are ignored, so "Fr." is Friday. Sunday, a
    // single letter and an empty text give an empty name.
    const QPair<const char *, const char *> cases[] = {
        {"Montag", "Montag"}, {"mo", "Montag"},        {"Di", "Dienstag"}, {"MI", "Mittwoch"},
        {"Do", "Donnerstag"}, {"Fr.", "Freitag"},      {"Sa", "Sonnabend"}, {"So", ""},
        {"M", ""},            {"", ""},
    };
    for (const auto &[text, day] : cases)
        EXPECT_EQ(globalsModule::Tag(QString::fromLatin1(text)), QString::fromLatin1(day)) << text;
}

TEST(ReinerText, EveryLineBreakBecomesOneLineEnd)
{
    // "\r\n" has to be taken as one break; replacing "\r" and "\n" separately would double it. Two
    // pairs in a row still keep their blank line.
    QString text = QStringLiteral("eins\r\nzwei\ndrei\rvier\r\n\r\nsechs");
    globalsModule::reinerText(text);
    EXPECT_EQ(text, QStringLiteral("eins\nzwei\ndrei\nvier\n\nsechs"));
}

TEST(DecimalText, WritesNumbersAsQStringNumberDoes)
{
    // The smallest qint64 is the critical value, as its positive counterpart does not fit the
    // type.
    for (qint64 number : {qint64(0), qint64(7), qint64(-1), qint64(1234), qint64(-98765), qint64(1) << 40,
                          std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min()})
        EXPECT_EQ(globalsModule::decimalText(number), QString::number(number)) << number;
}

} // namespace
