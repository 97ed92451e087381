/*
 * Tests the student lists with one and two columns and the export of student data to a
 * tab-separated file. The list tests fill a layout, draw it through oneColumn() or twoColumns()
 * into recorded calls, and check these against golden files, page limits and single texts. Several
 * also set the global font size first, to see that drawing a list leaves it as it was. The export
 * tests compare exact bytes, because encoding and line ends are part of the result.
 */
#include "print_fixture.h"

#include "core/globals.h"
#include "printing/pdf_output.h"
#include "printing/student_export.h"
#include "printing/student_list.h"
#include "printing/student_list_two_columns.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace studentlists;

class StudentListsTest : public PrintTest {
protected:
    // The base constructor has already stored the students, so these updates find their rows.
    // Student 1 becomes the one with birthday and e-mail address.
    StudentListsTest()
    {
        school.db().execute(QStringLiteral("UPDATE Schueler SET Gebtag = ?, email = ?, Geschl = ? WHERE SchNummer = ?"),
                            {QStringLiteral("14.03.2002"), QStringLiteral("zoe@schule.de"), QStringLiteral("W"), 1});
        // This date counts as "no birthday": the list test expects it not to be printed, and the
        // export test expects an empty field for student 2.
        school.db().execute(QStringLiteral("UPDATE Schueler SET Gebtag = ? WHERE SchNummer = ?"),
                            {QStringLiteral("01.01.1900"), 2});
    }

    QStringList oneColumn(const QList<int> &students, const OneColumnLayout &layout)
    {
        // Capturing by reference is enough, because record() has finished drawing before it
        // returns.
        return record([&](Drucken1::PageSurface &g) { Liste(g, run(), PageWidth, PageHeight, students, layout); });
    }
    QStringList twoColumns(const QList<int> &students, const TwoColumnLayout &layout)
    {
        return record(
            [&](Drucken1::PageSurface &g) { Liste2spaltig(g, run(), PageWidth, PageHeight, students, layout); });
    }
    // Adds `count` students from number 1000 on and answers their numbers.
    QList<int> manyStudents(int count)
    {
        // Numbers from 1000 on keep clear of the fixture's 1 to 6 and 100 to 159. A second call in
        // the same test would use the same numbers again.
        QList<int> numbers;
        school.db().begin();
        for (int n = 0; n < count; ++n) {
            // Padding to three digits makes the order by name equal to the order by number:
            // Name009 comes before Name010, where Name9 would come after Name10.
            addStudent(1000 + n, QStringLiteral("Name%1").arg(n, 3, 10, QLatin1Char('0')), QStringLiteral("Vorname"),
                       QStringLiteral("9a"));
            numbers << 1000 + n;
        }
        school.db().commit();
        return numbers;
    }

    static QList<int> course30() // the 60 members of course 30
    {
        // Written out rather than read from the database, so it must follow the loop that fills
        // course 30 in the fixture.
        QList<int> numbers;
        for (int n = 100; n < 160; ++n)
            numbers << n;
        return numbers;
    }
};

// The largest y of any text or line on each page.
QList<double> lowestPerPage(const QStringList &calls)
{
    static const QRegularExpression text(QStringLiteral("^text (\\S+) (\\S+) "));
    static const QRegularExpression line(QStringLiteral("^line (\\S+) (\\S+) (\\S+) (\\S+)"));
    QList<double> lowest;
    for (const QString &call : calls) {
        // The page entry opens a new value, so it must come before the first text or line; last()
        // needs a list that is not empty.
        if (call.startsWith(QLatin1String("page ")))
            lowest << 0;
        else if (const auto m = text.match(call); m.hasMatch())
            lowest.last() = std::max(lowest.last(), m.captured(2).toDouble());
        else if (const auto l = line.match(call); l.hasMatch())
            lowest.last() = std::max({lowest.last(), l.captured(2).toDouble(), l.captured(4).toDouble()});
    }
    return lowest;
}

// Needs no school, only the width calculations, so it runs without the fixture.
TEST(StudentListWidths, FixedWidthsAndFreeWidthFollowTheSize)
{
    struct Case {
        int size;
        int number, name, schoolClass, birthday, email, telephone;
    };
    // The widths do not grow in proportion to the size: from 10 to 14 the name column goes from
    // 140 to 174, where 1.4 times would be 196. Each size is therefore checked with its own
    // numbers.
    for (const Case &c : {Case{7, 10, 120, 27, 49, 100, 60}, Case{10, 11, 140, 31, 57, 117, 70}, Case{14, 14, 174, 39, 71, 145, 87}}) {
        const FixedWidths w = fixedWidths(c.size);
        EXPECT_EQ(w.number, c.number) << c.size;
        EXPECT_EQ(w.name, c.name) << c.size;
        EXPECT_EQ(w.data[1], c.schoolClass) << c.size;
        EXPECT_EQ(w.data[2], c.birthday) << c.size;
        EXPECT_EQ(w.data[3], c.email) << c.size;
        EXPECT_EQ(w.data[4], c.telephone) << c.size;
    }
    DataColumns none{};
    EXPECT_EQ(freeWidthMm(595, 30, fixedWidths(10), none), 127);
    DataColumns withClass{};
    withClass[ClassColumn] = true;
    // The class column at size 10 is 31 points wide, about 10.9 mm, which takes the free width
    // from 127 down to 116.
    EXPECT_EQ(freeWidthMm(595, 30, fixedWidths(10), withClass), 116);
    // Reads the number at the start and ignores what follows; a text that does not begin with a
    // number gives 0, and a minus sign is kept.
    EXPECT_DOUBLE_EQ(leadingNumber(QStringLiteral("12.5 mm")), 12.5);
    EXPECT_DOUBLE_EQ(leadingNumber(QStringLiteral("x12")), 0);
    EXPECT_DOUBLE_EQ(leadingNumber(QStringLiteral("-3")), -3);
}

TEST_F(StudentListsTest, OneColumnListWithDataAndBlankColumnsMatchesGolden)
{
    OneColumnLayout layout;
    layout.size = 10;
    layout.data[ClassColumn] = true;
    layout.data[BirthdayColumn] = true;
    // Widths and headings belong together by position, so both lists get the same length. A width
    // may have a fraction.
    layout.blankWidthsMm = {30, 40.5};
    layout.blankHeadings = {QStringLiteral("Anwesend"), QStringLiteral("Bemerkung")};
    layout.heading = QStringLiteral("Theater-AG");
    layout.endText = QStringLiteral("Bitte bis Freitag zurückgeben.");
    const QStringList calls = oneColumn({1, 2, 3, 4, 5, 6}, layout);
    expectGolden(QStringLiteral("student_list"), calls);
    EXPECT_EQ(textsOf(calls).filter(QStringLiteral("\"14.03.2002\"")).size(), 1);
    EXPECT_EQ(textsOf(calls).filter(QStringLiteral("\"01.01.1900\"")).size(), 0);
    EXPECT_EQ(globalsModule::FontSize, 10);
}

TEST_F(StudentListsTest, OneColumnListAtSizeSevenWithCourseLineMatchesGolden)
{
    OneColumnLayout layout;
    layout.size = 7;
    layout.data[EmailColumn] = true;
    layout.data[TelephoneColumn] = true;
    layout.blankWidthsMm = {20};
    // A blank column without a heading still has its entry here, so that the two lists stay
    // equally long.
    layout.blankHeadings = {QString()};
    layout.courseLine = CourseLine{QStringLiteral("Theater 1"), QStringLiteral("Frau Albers")};
    layout.rules = false;
    const QStringList calls = oneColumn({1, 2, 3}, layout);
    expectGolden(QStringLiteral("student_list_small"), calls);
    EXPECT_EQ(textsOf(calls).filter(QStringLiteral("\"Theater 1\"")).size(), 1);
    // The list was drawn at size 7, so finding 10 again shows that the global size is put back.
    EXPECT_EQ(globalsModule::FontSize, 10);
}

TEST_F(StudentListsTest, LongOneColumnListKeepsEveryRowAboveThePageFoot)
{
    // Differs from the layout's 14, so that the check at the end can tell a restored size from a
    // changed one.
    globalsModule::FontSize = 8;
    OneColumnLayout layout;
    layout.size = 14;
    layout.pitch = 24;
    layout.blankWidthsMm = {50};
    layout.blankHeadings = {QStringLiteral("Unterschrift")};
    layout.endText = QStringLiteral("Ende der Liste");
    const QStringList calls = oneColumn(course30(), layout);
    expectGolden(QStringLiteral("student_list_pages"), calls);
    const QList<double> lowest = lowestPerPage(calls);
    // Sixty rows of 24 points take 1440 points, and a page is 842 high including head and foot, so
    // two pages are not enough.
    ASSERT_GE(lowest.size(), 3);
    for (double y : lowest)
        EXPECT_LE(y, PageHeight - PageFoot);
    for (int row = 1; row <= 60; ++row)
        EXPECT_EQ(textsOf(calls).filter(QStringLiteral("\"%1. \" Arial 14").arg(row)).size(), 1) << row;
    // The head has to be repeated, once for each page counted above.
    EXPECT_EQ(textsOf(calls).filter(QStringLiteral("\"Jahrgang 9 - 2016-1\"")).size(), lowest.size());
    EXPECT_EQ(globalsModule::FontSize, 8);
}

TEST_F(StudentListsTest, OneColumnEndTextThatWouldRunBelowTheFootGoesToANewPage)
{
    // Sixty rows at a pitch of 12 take 720 points of the page, which leaves too little room above
    // the foot for an end text of eight lines.
    OneColumnLayout layout;
    layout.size = 10;
    layout.pitch = 12;
    layout.endText = QStringList(8, QStringLiteral("Zeile")).join(QLatin1Char('\n'));
    // Page 1 fills exactly: the end text must follow on page 2.
    const QList<int> students = manyStudents(60);
    const QStringList calls = oneColumn(students, layout);
    const QList<double> lowest = lowestPerPage(calls);
    for (double y : lowest)
        EXPECT_LE(y, PageHeight - PageFoot);
    const qsizetype lastPage = calls.lastIndexOf(QRegularExpression(QStringLiteral("^page ")));
    EXPECT_EQ(textsOf(calls.mid(lastPage)).filter(QStringLiteral("\"Zeile\"")).size(), 8);
}

TEST_F(StudentListsTest, TwoColumnListWithClassMatchesGolden)
{
    TwoColumnLayout layout;
    layout.withClass = true;
    layout.endText = QStringLiteral("Stand der Meldungen");
    const QStringList calls = twoColumns({1, 2, 3, 4, 5, 6, 100}, layout);
    expectGolden(QStringLiteral("student_list_two_columns"), calls);
    // Four rows: 1 to 4 left, 5 to 7 right; names at 39 and 309.
    EXPECT_EQ(textsOf(calls).filter(QRegularExpression(QStringLiteral("^text 309 71 "))).size(), 1);
    // Seven students leave the last place on the right empty, and it must not get a number.
    EXPECT_EQ(textsOf(calls).filter(QStringLiteral("\"8. \"")).size(), 0);
}

// The second block repeats the first 270 points further right: the rules at 160 and 188 come back
// at 430 and 458. The rule at 280 is drawn once.
TEST_F(StudentListsTest, BothColumnsPrintAtNineAndThePrintSizeIsRestored)
{
    globalsModule::FontSize = 12;
    TwoColumnLayout layout;
    layout.withClass = true;
    layout.withBirthday = true;
    const QStringList calls = twoColumns({1, 2}, layout);
    EXPECT_EQ(globalsModule::FontSize, 12);
    // Data columns are set smaller than the rest of the list, 7 against 9, whatever the global
    // size is. Student 2 has no printable birthday.
    EXPECT_EQ(textsOf(calls).filter(QStringLiteral("\"14.03.2002\" Arial 7")).size(), 1);
    EXPECT_EQ(textsOf(calls).filter(QStringLiteral("\"Stand: 12.09.2016\" Arial 9")).size(), 1);
    // Edges 160, 188 and 268: rules at the left edges of both data columns in both blocks.
    // One row: the rules end one line height (10) below it.
    for (const char *rule : {"line 160 40 160 81 w0", "line 430 40 430 81 w0", "line 188 40 188 81 w0",
                             "line 458 40 458 81 w0", "line 280 40 280 81 w0"})
        EXPECT_TRUE(calls.contains(QString::fromLatin1(rule))) << rule;
}

TEST_F(StudentListsTest, LongTwoColumnListAtFourteenBreaksWhereThePageEnds)
{
    globalsModule::FontSize = 14;
    TwoColumnLayout layout;
    layout.withBirthday = true;
    layout.heading = QStringLiteral("  Ausflug");
    // 130 students make 65 rows in two columns; with 52 rows on the first page, 13 are left for
    // the second.
    const QStringList calls = twoColumns(manyStudents(130), layout);
    expectGolden(QStringLiteral("student_list_two_columns_pages"), calls);
    const QList<double> lowest = lowestPerPage(calls);
    ASSERT_EQ(lowest.size(), 2);   // 52 rows of two fit an A4 page at 14
    for (double y : lowest)
        EXPECT_LE(y, PageHeight - PageFoot);
    for (int n = 1; n <= 130; ++n)
        EXPECT_EQ(textsOf(calls).filter(QStringLiteral("\"%1. \"").arg(n)).size(), 1) << n;
    // The heading stands on both pages, and its leading spaces are kept.
    EXPECT_EQ(textsOf(calls).filter(QStringLiteral("\"  Ausflug\"")).size(), 2);
}

// Name and class have to reach their columns as separate values. If a row were joined with
// semicolons and split again, these names would push the class out of its place.
TEST_F(StudentListsTest, ASemicolonInANameShiftsNoColumn)
{
    addStudent(900, QStringLiteral("Kurz;Lang"), QStringLiteral("Eva;Maria"), QStringLiteral("9b"));
    TwoColumnLayout layout;
    layout.withClass = true;
    const QStringList texts = textsOf(twoColumns({900}, layout));
    EXPECT_EQ(texts.filter(QStringLiteral("\"Kurz;Lang, Eva;Maria\"")).size(), 1);
    EXPECT_EQ(texts.filter(QStringLiteral("\"9b\"")).size(), 1);
}

TEST_F(StudentListsTest, ExportIsTabSeparatedWithCrLineEndsInTheChosenEncoding)
{
    addStudent(901, QStringLiteral("Müßig"), QStringLiteral("Jürgen"), QString());
    DataColumns columns{};
    columns[ClassColumn] = true;
    columns[BirthdayColumn] = true;
    columns[EmailColumn] = true;
    columns[TelephoneColumn] = true;
    // 999 has no record and is left out; list order, not number order.
    const QByteArray windows = exportBytes(school.db(), {901, 2, 999, 1}, columns, exportEncoding(QStringLiteral("Windows")));
    // Empty fields keep their tabs, so every row has the same number of columns. The literal for
    // Äbel is in two pieces because b and e are hexadecimal digits and would otherwise be read as
    // part of the escape.
    const QByteArray expected = QByteArray("Name\tVorname\tKlasse\tGeburtstag\tTelefon\tE-Mail\r")
                                + "M\xFC\xDFig\tJ\xFCrgen\t\t\t\t\r"
                                + "\xC4" "bel\t\xD6mer\t9b\t\t0451 22\t\r"
                                + "Zander\tZoe\t9a\t14.03.2002\t0451 11\tzoe@schule.de\r";
    EXPECT_EQ(windows, expected);
    // The same name gives other bytes on the Mac: ü is 9F instead of FC, ß is A7 instead of DF.
    // With no column chosen, only the two name fields remain.
    const QByteArray mac = exportBytes(school.db(), {901}, DataColumns{}, exportEncoding(QStringLiteral("Mac")));
    EXPECT_EQ(mac, QByteArray("Name\tVorname\rM\x9F\xA7ig\tJ\x9Frgen\r"));
    EXPECT_FALSE(windows.contains('\n'));

    DataColumns emailOnly{};
    emailOnly[EmailColumn] = true;
    // An empty list of students still gives the heading row.
    EXPECT_TRUE(exportBytes(school.db(), {}, emailOnly, platform::Encoding::WindowsLatin2) == "Name\tVorname\tE-Mail\r");
}

TEST_F(StudentListsTest, ExportFileNameIsSafeAndTheFileIsReplaced)
{
    EXPECT_EQ(exportFileName(QStringLiteral("Jg 9")), QStringLiteral("Daten Jg 9.xls"));
    // The slash becomes an underscore while the dots stay, so the result is a single file name and
    // not a path.
    EXPECT_EQ(exportFileName(QStringLiteral("../x")), QStringLiteral("Daten .._x.xls"));
    QTemporaryDir folder;
    DataColumns none{};
    const QString first = writeExport(school.db(), folder.path(), QStringLiteral("9/10"), {1, 3}, none,
                                      platform::Encoding::WindowsLatin2);
    ASSERT_EQ(first, QDir(folder.path()).filePath(QStringLiteral("Daten 9_10.xls")));
    // The second export is shorter than the first, so a file that was overwritten without being
    // cut would still show old rows at its end.
    const QString second = writeExport(school.db(), folder.path(), QStringLiteral("9/10"), {3}, none,
                                       platform::Encoding::WindowsLatin2);
    EXPECT_EQ(second, first);
    QFile file(second);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("Name\tVorname\rAdam\tAnna\r"));
    // One file in the folder means that the second export left neither a copy nor a temporary file
    // behind.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 1);
}

// Each list through the printer path into a PDF; with VELORIN_PDF_DIR set the files are kept
// there, to be looked at.
TEST_F(StudentListsTest, EachListMakesAPdf)
{
    // Takes a side setting other than the fixture's 0, so the lists also run with a value the
    // drawing tests above do not use.
    globalsModule::RaLi = 20;
    const PrintRun r = run();
    OneColumnLayout one;
    one.size = 11;
    one.data[ClassColumn] = true;
    one.data[BirthdayColumn] = true;
    one.blankWidthsMm = {25, 25, 30};
    one.blankHeadings = {QStringLiteral("Mo"), QStringLiteral("Di"), QStringLiteral("Bemerkung")};
    one.heading = QStringLiteral("Anwesenheit Theater-AG");
    one.endText = QStringLiteral("Bitte die Liste am Ende des Halbjahres im Sekretariat abgeben.");
    TwoColumnLayout two;
    two.withClass = true;
    two.withBirthday = true;
    two.endText = one.endText;
    QList<int> students = {1, 2, 3, 4, 5, 6};
    // Together 66 students, enough for a long list, with the awkward names of the first six at its
    // head.
    students += course30();
    // The lambdas refer to the run, the layouts and the list of students above, which all live
    // until expectPdfs() is done.
    const QList<QPair<QString, Drucken1::Printout>> printouts = {
        {"student_list", [&](auto &g, double w, double h) { Liste(g, r, w, h, students, one); }},
        {"student_list_two_columns", [&](auto &g, double w, double h) { Liste2spaltig(g, r, w, h, students, two); }},
    };
    expectPdfs(printouts);
}

} // namespace
