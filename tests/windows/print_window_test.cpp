/*
 * Works the print window through its controls and actions and checks the lists, selections,
 * filters, end texts, column widths, templates, previews and printing. A test usually sets
 * globals, opens the window, acts on it and then reads controls, recorded messages, written files
 * or the texts of the recorded preview. Globals such as margins and font size must be set before
 * opening, since the window fills its fields from them then. A file or folder answer is queued
 * with dialogs.answer() before the action that asks for it. Tests that call Drucken::instance()
 * themselves store the result in printWindow, so that TearDown() closes it.
 */
#include "print_window_school.h"
#include "support/waiting_pipe.h"

#include "core/context_rules.h"
#include "core/globals.h"
#include "platform/input_limits.h"
#include "platform/text_files.h"
#include "widgets/autolistbox.h"
#include "widgets/select_cell_list_box.h"
#include "windows/print/drucken.h"
#include "windows/print/print_cycle.h"
#include "windows/start/start_targets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using PrintWindow = PrintWindowTest;

QString textOf(const QPlainTextEdit *area)
{
    return area->toPlainText();
}

TEST_F(PrintWindow, SupportAreaSetsTheKindBeforeTheCourseListFills)
{
    globalsModule::KuA = QStringLiteral("N");   // as a menu leaves it: only the area is set
    useContext(2);
    // Set to "N" once more after useContext(), so the "F" expected below has to come from opening
    // the window. Were the kind set after the list is filled, the elective courses 10 and 11 would
    // be listed instead of 20.
    globalsModule::KuA = QStringLiteral("N");
    printWindow = Drucken::instance();
    EXPECT_EQ(printWindow->windowTitle(), QStringLiteral("Drucken - Förderkurse"));
    EXPECT_EQ(printWindow->context().kind, QStringLiteral("F"));
    EXPECT_EQ(columnTexts(*printWindow->ListBox1(), 0), QStringList{QStringLiteral("20")});
    EXPECT_EQ(globalsModule::KuA, QStringLiteral("F"));
}

TEST_F(PrintWindow, TheStartWindowsButtonOpensThePrintWindowInItsArea)
{
    useContext(2);
    const startwindow::Opener opener = startwindow::openerFor(startwindow::Target::Drucken);
    // The opener is a callable that can be empty; calling an empty one would end the test with an
    // exception instead of a plain failure.
    ASSERT_TRUE(bool(opener));
    opener(-1);
    printWindow = Drucken::instance();
    EXPECT_TRUE(printWindow->isVisible());
    EXPECT_EQ(printWindow->context().kind, QStringLiteral("F"));
}

TEST_F(PrintWindow, OpeningFillsListsMarginsSizeAndClasses)
{
    globalsModule::RaOb = 12;
    globalsModule::RaLi = 30;
    globalsModule::FontSize = 14;
    Drucken *window = openPrintWindow();
    EXPECT_EQ(window->line("RandOben2")->text(), QStringLiteral("12"));
    EXPECT_EQ(window->line("RandLinks2")->text(), QStringLiteral("30"));
    EXPECT_EQ(window->zeichen()->currentText(), QStringLiteral("7"));   // 14 has no item to select
    EXPECT_EQ(window->ListBox2()->listCount(), 6);
    EXPECT_EQ(window->SchZahl()->text(), QStringLiteral("6"));
    EXPECT_FALSE(window->Alpha()->isVisible());   // 56 rows or fewer
    EXPECT_EQ(columnTexts(*window->ListBox1(), 0), (QStringList{QStringLiteral("10"), QStringLiteral("11")}));
    EXPECT_EQ(window->ListBox1()->cell(0, 2), QStringLiteral("Deutsch 10"));
    // The year group has the three classes 9a to 9c, so the boxes 0 to 2 are shown and box 3 is
    // the first hidden one.
    EXPECT_TRUE(window->Kla(2)->isVisible());
    EXPECT_FALSE(window->Kla(3)->isVisible());
    window->KuWahl()->setCurrentIndex(3);
    EXPECT_EQ(window->ListBox1()->cell(0, 2), QStringLiteral("Deu 10"));

    // Another year group chosen meanwhile: the window keeps listing its own.
    globalsModule::Jhrg = QStringLiteral("10b");
    window->SchWahl()->setCurrentIndex(window->SchWahl()->findText(QStringLiteral("9b")));
    // Classes are dealt out in turn, so 9b holds the numbers with (number - 1) % 3 == 1, which are
    // 2 and 5. Had the window followed the global to 10b, these rows would be missing.
    EXPECT_EQ(columnTexts(*window->ListBox2(), 0), (QStringList{QStringLiteral("2"), QStringLiteral("5")}));
    EXPECT_EQ(window->SchZahl()->text(), QStringLiteral("2"));
}

TEST_F(PrintWindow, EachStudentPopupEntryListsItsStudents)
{
    // Done before the window opens, because the popup's entries are gathered then; "J9" appears
    // there between the entry for all students and the classes.
    ASSERT_TRUE(school.db().execute(QStringLiteral("UPDATE Schueler SET SchJahrgang = 'J9'")));
    Drucken *window = openPrintWindow();
    EXPECT_EQ(popupTexts(*window->SchWahl()), QStringList({"", "alle Schüler", "J9", "9a", "9b", "9c"}));
    const struct {
        const char *entry;
        QStringList students;
    } cases[] = {
        {"alle Schüler", {"1", "2", "3", "4", "5", "6"}},
        {"9c", {"3", "6"}},
        {"J9", {"1", "2", "3", "4", "5", "6"}},
        {"9a", {"1", "4"}},
    };
    // The entries are chosen one after the other in the same window, so rows left over from the
    // previous choice would show: the list goes from 6 rows to 2, back to 6 and down to 2 again.
    for (const auto &c : cases) {
        window->SchWahl()->setCurrentIndex(window->SchWahl()->findText(QString::fromUtf8(c.entry)));
        QStringList listed = columnTexts(*window->ListBox2(), 0);
        // Only the set of students is compared, not the order of the rows. Sorting as text is
        // enough here, since the numbers have one digit.
        listed.sort();
        EXPECT_EQ(listed, c.students) << c.entry;
        EXPECT_EQ(window->SchZahl()->text(), QString::number(c.students.size())) << c.entry;
    }
}

// A year group without classes or courses has nothing for the overviews: the show button says
// so instead of doing nothing.
TEST_F(PrintWindow, APrintoutWithNothingToPrintSaysSo)
{
    useContext(2);
    globalsModule::selectYearGroup(QStringLiteral("leer"), 2016, 1);
    // The empty year group and the class count of 0 are in place before the window is made, so it
    // finds neither courses nor classes.
    globalsModule::AnzKlass = 0;
    printWindow = Drucken::instance();
    for (int choice : {5, 6}) {
        SCOPED_TRACE(choice);
        // Messages pile up over both rounds of the loop; comparing only those added since this
        // point shows that either choice gives exactly one.
        const qsizetype before = dialogs.messages().size();
        printWindow->Wahl(choice)->setChecked(true);
        printWindow->AutoButton3_Action();
        EXPECT_EQ(previews, 0);
        EXPECT_EQ(dialogs.messages().mid(before), QStringList({"Es gibt nichts zu drucken."}));
    }
}

TEST_F(PrintWindow, CourseMembersAreSelectedForTheNameListAndTheStudentPage)
{
    Drucken *window = openPrintWindow();
    selectNumbers(*window->ListBox1(), {10});
    EXPECT_TRUE(window->selectedStudents().isEmpty());   // another printout is chosen
    window->Wahl(2)->click();
    // Choosing the printout applies the course selection made before it; from then on a changed
    // course selection carries the students along, as the next step shows with course 11.
    EXPECT_EQ(window->selectedStudents(), (QList<int>{1, 2, 3}));
    selectNumbers(*window->ListBox1(), {11});
    EXPECT_EQ(window->selectedStudents(), (QList<int>{2, 4}));
    window->BevelButton1_Action();   // every course: the members of the first
    EXPECT_EQ(window->selectedCourses(), (QList<int>{10, 11}));
    EXPECT_EQ(window->selectedStudents(), (QList<int>{1, 2, 3}));
    window->KuWahl()->setCurrentIndex(2);   // a refill drops the course selection, not the students'
    EXPECT_TRUE(window->selectedCourses().isEmpty());
    EXPECT_EQ(window->selectedStudents(), (QList<int>{1, 2, 3}));
    // With no course selected, this check returns false and leaves the message read below.
    EXPECT_FALSE(window->KursVorwahl());
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("Es sind keine Kurse ausgewählt"));
}

TEST_F(PrintWindow, FiltersNarrowTheListAndTheComplementAndNewStartBringRowsBack)
{
    Drucken *window = openPrintWindow();
    window->TabPanel1()->setCurrentIndex(Drucken::StudentListsPage);
    window->CheckAusw(0)->click();   // "m": the girls leave
    // Four rows are left: 1, 3 and 5, and also 6, because a student without a stored gender passes
    // either gender filter.
    EXPECT_EQ(window->SchZahl()->text(), QStringLiteral("4"));
    window->CheckAusw(1)->click();   // and "w": only the student without a gender stays
    EXPECT_EQ(columnTexts(*window->ListBox2(), 0), QStringList{QStringLiteral("6")});
    // Starting anew refills the list with all six students and also clears the ticks; a tick left
    // behind would no longer match the rows shown.
    window->BevelButton3_Action();
    EXPECT_EQ(window->ListBox2()->listCount(), 6);
    EXPECT_FALSE(window->CheckAusw(0)->isChecked());

    selectNumbers(*window->ListBox1(), {10, 11});
    window->Logik(0)->setChecked(true);   // 'und'
    window->CheckAusw(2)->click();
    // With 'und' a student must belong to both chosen courses. Course 10 has 1, 2, 3 and course 11
    // has 2, 4, so only 2 remains.
    EXPECT_EQ(columnTexts(*window->ListBox2(), 0), QStringList{QStringLiteral("2")});
    // The complement swaps the listed students for the others of the year group: 2 gives way to
    // the remaining five, and a second call brings 2 back.
    window->Komplem_Action();
    EXPECT_EQ(window->ListBox2()->listCount(), 5);
    EXPECT_FALSE(columnTexts(*window->ListBox2(), 0).contains(QStringLiteral("2")));
    window->Komplem_Action();
    EXPECT_EQ(columnTexts(*window->ListBox2(), 0), QStringList{QStringLiteral("2")});

    window->BevelButton3_Action();
    window->Logik(1)->setChecked(true);   // 'oder'
    window->CheckAusw(2)->click();
    // With 'oder' one of the courses is enough, and 2 is listed once although it is in both. 5
    // belongs only to the support course and 6 to none, so both are left out.
    EXPECT_EQ(window->ListBox2()->listCount(), 4);   // 1, 2, 3, 4
}

TEST_F(PrintWindow, LetterClickMarksSurnamesInBold)
{
    Drucken *window = openPrintWindow();
    // Columns count from 0, so "A" is 0 and "N" is 13. The surnames of the school begin with
    // "Name", so the first row must turn bold; the click on the empty cell below takes the marking
    // back.
    window->Alpha()->Event_CellClick(0, 13, 1, 1);   // "N"
    EXPECT_TRUE(window->ListBox2()->cellFont(0, 1).bold());
    window->Alpha()->Event_CellClick(1, 13, 1, 1);   // an empty cell
    EXPECT_FALSE(window->ListBox2()->cellFont(0, 1).bold());
}

TEST_F(PrintWindow, EndTextsAreStoredReplacedAndReadBack)
{
    Drucken *window = openPrintWindow();
    QComboBox *combo = window->ComboBem();
    combo->setCurrentIndex(1);
    combo->setEditText(QStringLiteral("2: Elternabend"));
    window->Zusatztext()->setPlainText(QStringLiteral("Am Montag\num 19 Uhr"));
    window->TexteSichern_Action();
    const QString store = programFolder.file(QStringLiteral("Listen_Vorlagen/Zusatztexte.txt"));
    // An entry is stored as its name in brackets with the text directly after it. The text may run
    // over several lines, and a line break ends the entry.
    EXPECT_EQ(platform::readTextFile(store).value_or(QString()), QStringLiteral("(2: Elternabend)Am Montag\num 19 Uhr\n"));
    EXPECT_EQ(combo->count(), 4);
    // The entry was typed at index 1 but stands at the front after saving, as the only stored one.
    // The combo then rests on index 1 with an empty text area, ready for another text, and
    // ComboBem1 on the other page is filled anew as well.
    EXPECT_EQ(combo->itemText(0), QStringLiteral("2: Elternabend"));
    EXPECT_EQ(window->ComboBem1()->itemText(3), QStringLiteral("4:"));
    EXPECT_EQ(combo->currentIndex(), 1);
    EXPECT_TRUE(textOf(window->Zusatztext()).isEmpty());

    // Saving the entry again under its own name replaces it where it stands.
    combo->setCurrentIndex(0);
    EXPECT_EQ(textOf(window->Zusatztext()), QStringLiteral("Am Montag\num 19 Uhr"));
    window->Zusatztext()->setPlainText(QStringLiteral("Am Dienstag (neu)"));
    window->TexteSichern_Action();
    // The file holds one entry, not two: saving under a known name overwrites the old text. The
    // brackets in "(neu)" stay part of the text, because they do not open a line.
    EXPECT_EQ(platform::readTextFile(store).value_or(QString()), QStringLiteral("(2: Elternabend)Am Dienstag (neu)\n"));

    // A new window reads the store.
    window->close();
    Drucken *again = Drucken::instance();
    // The first window is closed, so the pointer is set to the second one for TearDown() to close.
    printWindow = again;
    EXPECT_EQ(again->ComboBem1()->itemText(0), QStringLiteral("2: Elternabend"));
    again->ComboBem1()->setCurrentIndex(0);
    EXPECT_EQ(textOf(again->Zusatztext1()), QStringLiteral("Am Dienstag (neu)"));
}

TEST_F(PrintWindow, LoadingEndTextsRefusesWordFilesByTheirExtension)
{
    Drucken *window = openPrintWindow();
    QTemporaryDir dir;
    const QString word = dir.filePath(QStringLiteral("Bericht.DOCX"));
    const QString plain = dir.filePath(QStringLiteral("Wortfeld.txt"));
    // This content would be a valid store, so the refusal can only come from the extension, and
    // the capital letters show that its case does not matter. The other file's name begins with
    // "Wort" and is still accepted.
    ASSERT_TRUE(platform::writeTextFile(word, QStringLiteral("(1: A)x\n")));
    // A new entry begins where a line starts with a bracketed name. "zwei (Zeile)" has its bracket
    // further along and therefore continues the first entry, which keeps its line break.
    ASSERT_TRUE(platform::writeTextFile(plain, QStringLiteral("(1: A)eins\nzwei (Zeile)\n(3: C)drei\n")));
    dialogs.answer(word);
    window->BemLaden_Action();
    EXPECT_EQ(dialogs.messages().last(),
              QStringLiteral("Die Datei hat das falsche Format. Es muss ein reines Text-Format sein."));
    dialogs.answer(plain);
    window->BemLaden_Action();
    // Two entries were read and three further items follow them, just as one stored entry gives a
    // count of four in the test before.
    ASSERT_EQ(window->ComboBem()->count(), 5);
    EXPECT_EQ(window->ComboBem()->itemText(1), QStringLiteral("3: C"));
    EXPECT_EQ(window->bemerku[0][2], QStringLiteral("eins\nzwei (Zeile)"));
}

TEST_F(PrintWindow, ColumnWidthsFollowSizeMarginAndDataColumns)
{
    globalsModule::RaLi = 30;
    Drucken *window = openPrintWindow();
    window->TabPanel1()->setCurrentIndex(Drucken::StudentListsPage);
    EXPECT_EQ(window->Sbreite()->text(), QStringLiteral("127"));
    // With a single data column, that column gets the whole available width.
    EXPECT_EQ(window->Spaltebr(0)->text(), QStringLiteral("127"));
    window->Check(1)->click();
    // The ticked extra column takes 11 from the width left for the data columns: 127 - 11 = 116.
    EXPECT_EQ(window->Sbreite()->text(), QStringLiteral("116"));
    window->spalten11()->setCurrentIndex(2);
    window->Spaltebr(0)->setText(QStringLiteral("40"));
    window->Spaltebr(1)->setText(QStringLiteral("30"));
    window->korrektur_Action();
    // The last data column receives what the others leave: 116 - 40 - 30 = 46.
    EXPECT_EQ(window->Spaltebr(2)->text(), QStringLiteral("46"));
    EXPECT_EQ(window->Spaltebr(2)->palette().color(QPalette::Text), QColor(Qt::black));
    window->Spaltebr(1)->setText(QStringLiteral("80"));
    window->korrektur_Action();
    // 116 - 40 - 80 = -4. The negative rest is shown as it is and turned red instead of being cut
    // to 0, so the user sees by how much the columns are too wide.
    EXPECT_EQ(window->Spaltebr(2)->text(), QStringLiteral("-4"));
    EXPECT_EQ(window->Spaltebr(2)->palette().color(QPalette::Text), QColor(Qt::red));
    window->gleich_Action();
    EXPECT_EQ(window->gleich()->text(), QStringLiteral("-"));
    // The width is shared equally among three columns and rounded: 116 / 3 = 38.67 gives 39. The
    // button's caption changes to "-", and pressing it again empties the widths.
    EXPECT_EQ(window->Spaltebr(1)->text(), QStringLiteral("39"));
    window->gleich_Action();
    EXPECT_TRUE(window->Spaltebr(0)->text().isEmpty());

    window->Check(4)->click();
    window->spalten()->setCurrentIndex(1);   // two columns: no telephone
    EXPECT_FALSE(window->Check(4)->isEnabled());
    EXPECT_FALSE(window->Check(4)->isChecked());
    // The width is the same as with Check(1) alone, so the telephone tick that was taken away no
    // longer counts.
    EXPECT_EQ(window->Sbreite()->text(), QStringLiteral("116"));
}

TEST_F(PrintWindow, MarginsAreReadAsWholeNumbersAndKeptInThePreferences)
{
    Drucken *window = openPrintWindow();
    window->line("RandOben2")->setText(QStringLiteral("12.9"));
    window->line("RandLinks2")->setText(QStringLiteral("2,5"));
    window->TexteSichern1_Action();
    // The fraction is cut off, not rounded: "12.9" gives 12, not 13. In "2,5" the number ends at
    // the comma, which gives 2.
    EXPECT_EQ(globalsModule::RaOb, 12);
    EXPECT_EQ(globalsModule::RaLi, 2);
    const QString prefs = platform::readTextFile(programFolder.file(QStringLiteral("Velorin.pref"))).value_or(QString());
    EXPECT_TRUE(prefs.contains(QStringLiteral("#RandOben 12"))) << prefs.toStdString();
    EXPECT_TRUE(prefs.contains(QStringLiteral("#RandLinks 2"))) << prefs.toStdString();
    window->line("RandOben2")->setText(QStringLiteral("x"));
    window->Wahl(5)->click();
    window->AutoButton3_Action();   // every dispatch takes the margins from the fields
    // Text that does not begin with a number counts as 0; the earlier margin of 12 is not kept.
    EXPECT_EQ(globalsModule::RaOb, 0);
}

TEST_F(PrintWindow, TemplatesKeepHeadingBlankColumnsAndPitch)
{
    Drucken *window = openPrintWindow();
    window->TabPanel1()->setCurrentIndex(Drucken::StudentListsPage);
    window->line("Ueberschrift")->setText(QStringLiteral("AG-Liste"));
    window->spalten11()->setCurrentIndex(2);
    window->Spaltebr(0)->setText(QStringLiteral("30"));
    window->Ueberschr(1)->setText(QStringLiteral("Mo"));
    // With three data columns this heading field is not in use, but its text is still expected in
    // the file and back in the field after loading.
    window->Ueberschr(6)->setText(QStringLiteral("versteckt"));
    window->line("ZA1")->setText(QStringLiteral("18"));
    const QString path = programFolder.file(QStringLiteral("Liste.txt"));
    dialogs.answer(path);
    window->ListeSichern_Action();
    const QStringList lines = platform::splitLines(platform::readTextFile(path).value_or(QString()));
    // The number of lines does not depend on how many columns are in use. Positions are fixed as
    // well: index 2 holds the column count and index 17 the heading of the unused field.
    ASSERT_EQ(lines.size(), 20);
    EXPECT_EQ(lines.at(2), QStringLiteral("3"));
    EXPECT_EQ(lines.at(17), QStringLiteral("versteckt"));

    // The controls are moved away from the saved values first; otherwise the checks after loading
    // would pass even if nothing were read.
    window->spalten11()->setCurrentIndex(0);
    window->line("Ueberschrift")->clear();
    window->Ueberschr(6)->clear();
    window->spalten()->setCurrentIndex(1);
    dialogs.answer(path);
    window->Listeladen_Action();
    EXPECT_EQ(window->line("Ueberschrift")->text(), QStringLiteral("AG-Liste"));
    EXPECT_EQ(window->spalten11()->currentText(), QStringLiteral("3"));
    EXPECT_TRUE(window->Ueberschr(2)->isVisible());
    EXPECT_EQ(window->Ueberschr(6)->text(), QStringLiteral("versteckt"));
    EXPECT_EQ(window->spalten()->currentText(), QStringLiteral("1"));
    // Two columns had switched the telephone box off; the template brings back one column, and the
    // box must become usable again with it.
    EXPECT_TRUE(window->Check(4)->isEnabled());
    EXPECT_TRUE(QDir(QFileInfo(globalsModule::DBPfad).absolutePath() + QStringLiteral("/Listen_Vorlagen")).exists());
}

// A list template past any size the program writes is refused before it is read; the window
// keeps what it shows.
TEST_F(PrintWindow, AnOversizeTemplateIsRefusedAndTheWindowKept)
{
    Drucken *window = openPrintWindow();
    window->TabPanel1()->setCurrentIndex(Drucken::StudentListsPage);
    window->line("Ueberschrift")->setText(QStringLiteral("AG-Liste"));
    const QString path = programFolder.file(QStringLiteral("Riesig.txt"));
    // The heading line alone is already past the limit; with "Kopf" and the closing lines the text
    // is seven characters longer than OwnFileBytes.
    ASSERT_TRUE(platform::writeTextFile(path, "Kopf" + QString(platform::limits::OwnFileBytes, u'x') + "\n3\n"));
    dialogs.answer(path);
    window->Listeladen_Action();
    // The complete list of messages is compared, so a second message about the same file would
    // fail the test too.
    EXPECT_EQ(dialogs.messages(), QStringList{"Die Datei „" + path + "“ ist zu groß: Eingelesen werden Dateien bis 1 MB. | "
                                              "Es wurde nichts eingelesen."});
    EXPECT_EQ(window->line("Ueberschrift")->text(), QStringLiteral("AG-Liste"));
}

// A list template that is a named pipe no one writes to is refused with one message, without
// being opened; the window keeps what it shows.
TEST_F(PrintWindow, ATemplateThatIsANamedPipeIsRefusedWithoutBeingOpened)
{
    Drucken *window = openPrintWindow();
    window->TabPanel1()->setCurrentIndex(Drucken::StudentListsPage);
    window->line("Ueberschrift")->setText(QStringLiteral("AG-Liste"));
    const WaitingPipe pipe(QStringLiteral("Vorlage.txt"));
    dialogs.answer(pipe.path());
    window->Listeladen_Action();
    EXPECT_EQ(dialogs.messages(), QStringList{"Die Datei „" + pipe.path() + "“ ist keine gewöhnliche Datei, sondern ein "
                                              "Ordner, ein Gerät oder eine Pipe. | Es wurde nichts eingelesen."});
    // Opening a pipe for reading normally blocks until someone writes to it, so the window would
    // hang. The kind of file must therefore be found out before opening it.
    EXPECT_FALSE(pipe.readerOpenedIt());
    EXPECT_EQ(window->line("Ueberschrift")->text(), QStringLiteral("AG-Liste"));
}

TEST_F(PrintWindow, PreviewShowsEverySelectedCourseAndNothingChosenAsks)
{
    Drucken *window = openPrintWindow();
    window->AutoButton3_Action();
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("Was soll gedruckt werden?"));
    EXPECT_EQ(previews, 0);

    window->Wahl(0)->click();
    window->AutoButton3_Action();
    // With a printout chosen but no course selected, two messages come in this order: the one
    // about the missing courses, then the general question. No preview is opened for either.
    EXPECT_EQ(dialogs.messages().mid(dialogs.messages().size() - 2),
              (QStringList{QStringLiteral("Es sind keine Kurse ausgewählt"), QStringLiteral("Was soll gedruckt werden?")}));

    selectNumbers(*window->ListBox1(), {10, 11});
    window->AutoButton3_Action();
    EXPECT_EQ(previews, 1);
    const QStringList texts = previewTexts();
    // One page for each of the two courses; the single match for either heading shows that no
    // course is drawn twice.
    EXPECT_EQ(texts.filter(QRegularExpression(QStringLiteral("^page "))).size(), 2);
    EXPECT_EQ(texts.filter(QStringLiteral("Deutsch 1")).size(), 1);
    EXPECT_EQ(texts.filter(QStringLiteral("Mathematik 1")).size(), 1);
}

TEST_F(PrintWindow, OverviewByClassesPreviewsEveryTickedClass)
{
    Drucken *window = openPrintWindow();
    window->Wahl(4)->click();
    window->AutoButton3_Action();   // no class ticked: nothing drawn, nothing asked
    EXPECT_EQ(previews, 0);
    window->Kla(0)->setChecked(true);
    window->Kla(2)->setChecked(true);
    window->AutoButton3_Action();
    EXPECT_EQ(previews, 1);
    // At least one page for each of the classes 9a and 9c. The count is left open upwards, because
    // a class may need more than one page.
    EXPECT_GE(previewTexts().filter(QRegularExpression(QStringLiteral("^page "))).size(), 2);
    window->OrdnLehrer()->setCurrentIndex(1);
    EXPECT_FALSE(window->st(8)->isVisible());
}

TEST_F(PrintWindow, StudentListsPreviewAndTheExportWritesTheFile)
{
    Drucken *window = openPrintWindow();
    window->TabPanel1()->setCurrentIndex(Drucken::StudentListsPage);
    window->AutoButton3_Action();
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("Es sind keine Schüler ausgewählt"));

    // Selects all students of the list, which the numbering up to "6. " in the preview confirms.
    window->BevelButton2_Action();
    window->line("Ueberschrift")->setText(QStringLiteral("Alle"));
    window->Zusatztext1()->setPlainText(QStringLiteral("Endtext der Liste"));
    window->AutoButton3_Action();
    EXPECT_EQ(previews, 1);
    // Recorded text calls carry the drawn text in quotation marks. Searching with them matches the
    // whole text, not a part of a longer one.
    EXPECT_EQ(previewTexts().filter(QStringLiteral("\"6. \"")).size(), 1);
    EXPECT_EQ(previewTexts().filter(QStringLiteral("\"Endtext der Liste\"")).size(), 1);

    window->spalten()->setCurrentIndex(1);
    window->AutoButton3_Action();
    EXPECT_EQ(previews, 2);
    // In the two-column layout surname and first name are drawn as one text, joined by a comma.
    EXPECT_EQ(previewTexts().filter(QStringLiteral("\"Name 6, Vorname 6\"")).size(), 1);

    QTemporaryDir folder;
    window->box("Exportliste")->setChecked(true);
    window->Check(2)->setChecked(true);
    // With the export box ticked, the print button asks for a folder and writes a file there
    // instead of printing.
    dialogs.answer(folder.path());
    window->AutoButton2_Action();
    QFile file(QDir(folder.path()).filePath(QStringLiteral("Daten 9a.xls")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The file is plain text in spite of its extension: tabs part the columns and a carriage
    // return ends the row. The birthday column is there because Check(2) is ticked.
    EXPECT_TRUE(bytes.startsWith("Name\tVorname\tGeburtstag\r"));
    EXPECT_TRUE(bytes.contains("Name 1\tVorname 1\t01.03.2002\r"));
    EXPECT_EQ(previews, 2);
}

// Printing without preview: the printer dialog, then the list on the printer's pages (a PDF
// here); the widths computed inside the printer pass keep the printer mode.
TEST_F(PrintWindow, PrintingGoesStraightToThePrinter)
{
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("liste.pdf"));
    // Replaces the fixture's dialog, which declines. The path is captured by value, and the
    // fixture's destructor removes the callback.
    printcycle::setPrinterDialog([this, pdf](QPrinter &printer) {
        ++printerDialogs;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    Drucken *window = openPrintWindow();
    window->TabPanel1()->setCurrentIndex(Drucken::StudentListsPage);
    window->BevelButton2_Action();
    window->AutoButton2_Action();
    EXPECT_EQ(previews, 0);
    EXPECT_EQ(printerDialogs, 1);
    QFile file(pdf);
    // The file can be read at this point because the print run has finished its pages before the
    // action returns.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5) == "%PDF-");
    EXPECT_TRUE(globalsModule::gPrintOkay);
}

// With VELORIN_SCREENSHOT_DIR set, both pages of a filled window are saved to be looked at.
TEST_F(PrintWindow, FilledPagesCanBeGrabbedForLooking)
{
    Drucken *window = openPrintWindow();
    selectNumbers(*window->ListBox1(), {10});
    window->Wahl(2)->click();
    window->Kla(1)->setChecked(true);
    window->Zusatztext()->setPlainText(QStringLiteral("Bitte bis Freitag zurückgeben."));
    for (const int page : {0, 1}) {
        window->TabPanel1()->setCurrentIndex(page);
        // grab() renders the window into a picture without needing it on a screen, so the test
        // also runs where nothing is displayed.
        const QImage picture = window->grab().toImage();
        EXPECT_FALSE(picture.isNull());
        if (qEnvironmentVariableIsSet("VELORIN_SCREENSHOT_DIR"))
            picture.save(qEnvironmentVariable("VELORIN_SCREENSHOT_DIR") + QStringLiteral("/print_window_%1.png").arg(page + 1));
    }
}

} // namespace
