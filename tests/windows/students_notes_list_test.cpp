// Removing a text from every note, the letter grid's marks and the e-mail address.

#include "students_school.h"

#include "widgets/autolistbox.h"
#include "windows/students/mail_link.h"
#include "windows/students/note_text_removal.h"
#include "windows/students/student_list.h"

#include <QFont>
#include <QScrollBar>
#include <QSet>

using namespace studentrecords;

// Nothing is trimmed or tidied after the cut: "Mathe Mathe" without "Mathe" keeps the blank that
// stood between the words.
TEST(NoteTextRemoval, CutsTheFirstOccurrenceWhateverItsCase)
{
    const struct {
        QString note, text, result;
    } cases[] = {
        {"Mathe Mathe", "Mathe", " Mathe"},              // only the first occurrence goes
        {"Nachhilfe IN Mathe", "in ", "Nachhilfe Mathe"},  // case ignored, neighbours join
        {"Förderung Mathe", "Mathe ", "Förderung Mathe"},  // a trailing blank is part of the text
        {"Mathe", "Mathe", ""},
        {"Lesen, Mathe", ", Mathe", "Lesen"},
        {"", "Mathe", ""},
        {"Übung", "übung", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(withoutFirstOccurrence(c.note, c.text), c.result) << c.note.toStdString() << " - " << c.text.toStdString();
}

using NoteTextRemovalTest = StudentSchoolTest;

TEST_F(NoteTextRemovalTest, ChangesOnlyTheNotesOfTheYearGroupThatHoldTheText)
{
    addStudent({.number = 1, .name = "A", .firstName = "a", .notes = "O'Brien-Test: LRS"});
    addStudent({.number = 2, .name = "B", .firstName = "b", .notes = "keine"});
    addStudent({.number = 3, .name = "C", .firstName = "c", .yearGroup = "10b", .notes = "o'brien-test: LRS"});
    addStudent({.number = 4, .name = "D", .firstName = "d"});
    // The apostrophe would end a quoted SQL text if the search text were pasted into the
    // statement. Students 1 and 3 both hold the text in another case, but 3 is in year group 10b,
    // so one changed note is counted.
    EXPECT_EQ(removeTextFromNotes(school.db(), "9a", "o'brien-TEST: "), 1);
    EXPECT_EQ(storedText("SELECT Notiz FROM Schueler WHERE SchNummer = 1"), "LRS");
    EXPECT_EQ(storedText("SELECT Notiz FROM Schueler WHERE SchNummer = 2"), "keine");
    EXPECT_EQ(storedText("SELECT Notiz FROM Schueler WHERE SchNummer = 3"), "o'brien-test: LRS");
    EXPECT_TRUE(dialogs.messages().isEmpty());
    // A text found nowhere counts 0, which callers can tell from the -1 of a failure.
    EXPECT_EQ(removeTextFromNotes(school.db(), "9a", "nirgends"), 0);
}

TEST_F(NoteTextRemovalTest, AFailureRestoresEveryNote)
{
    addStudent({.number = 1, .name = "A", .firstName = "a", .notes = "LRS gut"});
    addStudent({.number = 2, .name = "B", .firstName = "b", .notes = "LRS schwach"});
    // The trigger refuses student 2 alone, so the change to student 1 is one the database accepts.
    // Finding "LRS gut" afterwards shows that no part of the removal stays behind.
    ASSERT_TRUE(school.db().execute("CREATE TRIGGER refuse BEFORE UPDATE ON Schueler WHEN OLD.SchNummer = 2 "
                                    "BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"));
    EXPECT_EQ(removeTextFromNotes(school.db(), "9a", "LRS "), -1);
    EXPECT_EQ(storedText("SELECT Notiz FROM Schueler WHERE SchNummer = 1"), "LRS gut");
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0], "Datenbankfehler: gesperrt");
}

TEST(LetterGrid, EveryLetterHasACellOfItsOwn)
{
    // A null character from a blank cell would count as an entry too. A size of 26 together with
    // the check for A to Z therefore rules out blanks and leftovers.
    QSet<QChar> letters;
    for (int row = 0; row < LetterRows; ++row) {
        for (int column = 0; column < LetterColumns; ++column)
            letters.insert(gridLetter(row, column));
    }
    EXPECT_EQ(letters.size(), 26);
    for (QChar letter = u'A'; letter <= u'Z'; letter = QChar(letter.unicode() + 1))
        EXPECT_TRUE(letters.contains(letter)) << letter.toLatin1();
    EXPECT_EQ(gridLetter(0, 0), QChar(u'A'));
    // Letters run on from row to row, 13 to a row: row 1, column 0 is letter 13 counted from 0, an
    // N. Column 13 and row 2 lie just outside and give a null character.
    EXPECT_EQ(gridLetter(0, 13), QChar());
    EXPECT_EQ(gridLetter(1, 0), QChar(u'N'));
    EXPECT_EQ(gridLetter(1, 12), QChar(u'Z'));
    EXPECT_EQ(gridLetter(2, 0), QChar());
}

// Needs no database: 31 rows whose column 0 repeats the row index, with surnames in column 1. Rows
// 12 and 20 start with a small v, row 30 with an A, the others with M.
class LetterMarksTest : public ::testing::Test {
protected:
    LetterMarksTest()
    {
        list.setColumnCount(3);
        // The 31 rows must not fit into the 120 pixels, or the list could not scroll and the
        // checks of the top row would mean nothing.
        list.resize(175, 120);
        for (int i = 0; i < 30; ++i)
            list.addRow({QString::number(i), i == 12 ? "v.Berg" : i == 20 ? "vogel" : QStringLiteral("M%1").arg(i), "x"});
        list.addRow({"30", "Adler", "x"});
    }

    QList<int> boldRows()
    {
        QList<int> rows;
        for (int row = 0; row < list.listCount(); ++row) {
            if (list.cellFont(row, 1).bold())
                rows << row;
        }
        return rows;
    }

    int topRow() { return list.rowAt(QPoint(1, 1)); }

    Autolistbox list;
};

// Each call replaces the marks of the one before. The capital V also finds "v.Berg" and "vogel"; a
// letter without a match clears the marks and answers -1.
TEST_F(LetterMarksTest, MarksTheSurnamesOfTheLetterAndScrollsToTheFirst)
{
    EXPECT_EQ(markSurnames(list, u'V'), 12);
    EXPECT_EQ(boldRows(), QList<int>({12, 20}));
    EXPECT_EQ(topRow(), 10);   // two rows above the first match

    EXPECT_EQ(markSurnames(list, u'A'), 30);
    EXPECT_EQ(boldRows(), QList<int>({30}));

    EXPECT_EQ(markSurnames(list, u'Q'), -1);
    EXPECT_TRUE(boldRows().isEmpty());
}

// Two rows above row 1 would be row -1, so the list stops at row 0. Scrolling to row 15 beforehand
// makes that movement visible.
TEST_F(LetterMarksTest, AMatchInTheFirstRowsScrollsToTheTop)
{
    list.scrollToRow(15, QAbstractItemView::PositionAtTop);
    list.setCell(1, 1, "Kraus");
    EXPECT_EQ(markSurnames(list, u'K'), 1);
    EXPECT_EQ(topRow(), 0);
    list.setCell(0, 1, "Jahn");
    list.scrollToRow(15, QAbstractItemView::PositionAtTop);
    EXPECT_EQ(markSurnames(list, u'J'), 0);
    EXPECT_EQ(topRow(), 15);   // a match in row 0 scrolls nothing
}

TEST(MailLink, HandsTheAddressOverAsOneEncodedRecipient)
{
    const struct {
        QString typed;
        QByteArray url;
    } cases[] = {
        {"kim@example.org", "mailto:kim@example.org"},
        {" kim@example.org", "mailto:%20kim@example.org"},
        {"kim@example.org?cc=boss@example.org&subject=x", "mailto:kim@example.org%3Fcc%3Dboss@example.org%26subject%3Dx"},
        {"o'brien@example.ie", "mailto:o%27brien@example.ie"},
    };
    for (const auto &c : cases) {
        const QUrl url = mailtoUrl(c.typed);
        EXPECT_TRUE(url.isValid());
        EXPECT_EQ(url.toEncoded(), c.url);
        // In a mailto address a bare question mark starts the header fields, such as cc or
        // subject. Encoded as %3F it stays part of the recipient, and the query is empty.
        EXPECT_TRUE(url.query().isEmpty());   // no header can be added
    }
    // Blank input gives an invalid URL, although the leading blank of a real address is kept as
    // %20.
    EXPECT_FALSE(mailtoUrl("").isValid());
    EXPECT_FALSE(mailtoUrl("   ").isValid());
}
