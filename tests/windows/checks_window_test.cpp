// The check and export window: how it opens for a working area, its tabs, and that its buttons
// reach the checks and exports with the window's own context.

#include "support/checks_school.h"
#include "support/control_texts.h"

#include "core/context_rules.h"
#include "core/globals.h"
#include "core/window_helpers.h"
#include "platform/list_box.h"
#include "platform/single_window.h"
#include "platform/text_files.h"
#include "widgets/auto_button.h"
#include "widgets/autolistbox.h"
#include "windows/checks/statistik_kontrolle.h"
#include "windows/print/print_cycle.h"
#include "windows/start/start_targets.h"
#include "widgets/preview_pages.h"

#include <QPrinter>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QToolButton>

namespace {

// The tests drive the check and export window from outside. The fixture fills a small school,
// opens the window through the start window's opener for one area and tab, and a test then clicks
// controls or calls their handlers. Results are read from list columns, files in the target
// folder, database rows and collected dialog messages. A scripted dialog answer has to be queued
// before the click that asks for it. The window is a single shared instance, so the destructor
// closes it and the next test starts with a new one.
class ChecksWindowTest : public ChecksSchoolTest {
protected:
    ChecksWindowTest()
    {
        // Two elective courses and one support course: area 1 lists Kun and Mus, area 2 lists Deu
        // alone. Course 1 names no teacher and gets the default, which appears as MEY in the
        // exported file names.
        addCourse({.number = 1, .subject = "Kun"});
        addCourse({.number = 2, .subject = "Mus", .teacher = "LEN"});
        addCourse({.number = 3, .kind = "F", .subject = "Deu"});
        addStudent({.number = 1, .name = "Berg", .firstName = "Anna"});
        addStudent({.number = 2, .name = "Ott", .firstName = "Otto", .schoolClass = "9b"});
        // The student comes first, then the course. Berg takes Kun 1 and Deu 1, Ott takes Mus 1
        // alone, so an export for one course can be told from an export for the other by the
        // student in it.
        assign(1, 1);
        assign(2, 2);
        assign(1, 3, "F");
    }

    ~ChecksWindowTest() override
    {
        // A test may already have closed the window, in which case there is no current one.
        if (StatistikKontrolle *open = SingleWindow<StatistikKontrolle>::current())
            open->close();
    }

    static StatistikKontrolle *open(int area, int tab)
    {
        // The area is selected before the opener runs, because the window takes its course kind
        // from it. The second step works on a window that is already open too, so calling this
        // helper twice returns the same pointer.
        globalsModule::selectWorkingArea(area);
        startwindow::openerFor(startwindow::Target::StatistikKontrolle)(tab);
        return SingleWindow<StatistikKontrolle>::current();
    }
};

TEST_F(ChecksWindowTest, OpensForTheWorkingAreaOfItsCommand)
{
    StatistikKontrolle *window = open(2, StatistikKontrolle::ExportTab);
    // The lines below dereference the pointer, so the test has to stop here if nothing opened.
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "Kontrolle, Statistik, Im- und Export");
    EXPECT_EQ(window->TabPanel1()->currentIndex(), StatistikKontrolle::ExportTab);
    EXPECT_EQ(window->s(17)->text(), "Förderkurse");
    EXPECT_EQ(window->context().kind, "F");
    EXPECT_EQ(globalsModule::KuA, "F");
    EXPECT_EQ(columnTexts(*window->ListBox1(), 2), QStringList({"Deu 1"}));
    // Both students are listed although only Berg takes Deu 1: with no course selected, the
    // student list follows the choice "alle Schüler" and not the course list.
    EXPECT_EQ(columnTexts(*window->ListBox2(), 1), QStringList({"Berg", "Ott"}));
    EXPECT_EQ(window->SchWahl()->currentText(), "alle Schüler");
    EXPECT_FALSE(window->verschluesselt);
    EXPECT_FALSE(window->CheckBox1()->isChecked());
}

// A command that brings the open window to the front takes it over to its working area.
TEST_F(ChecksWindowTest, ACommandBringsTheOpenWindowOverToItsWorkingArea)
{
    StatistikKontrolle *window = open(1, StatistikKontrolle::ExportTab);
    EXPECT_EQ(window->s(17)->text(), "Neigungskurse");
    EXPECT_EQ(columnTexts(*window->ListBox1(), 2), QStringList({"Kun 1", "Mus 1"}));

    // Comparing the pointers shows that the open window was reused and no second one was made.
    EXPECT_EQ(open(2, StatistikKontrolle::KontrolleTab), window);
    EXPECT_EQ(window->TabPanel1()->currentIndex(), StatistikKontrolle::KontrolleTab);
    EXPECT_EQ(window->s(17)->text(), "Förderkurse");
    EXPECT_EQ(window->context().kind, "F");
    EXPECT_EQ(window->context().area, 2);
    EXPECT_EQ(columnTexts(*window->ListBox1(), 2), QStringList({"Deu 1"}));
}

TEST_F(ChecksWindowTest, TheTabsShowTheirControlsAndTheListsStay)
{
    StatistikKontrolle *window = open(1, StatistikKontrolle::ExportTab);
    // One row per tab: a control that must be visible there, one from another tab that must not
    // be, and whether BevelButton1 is shown.
    struct Case {
        int tab;
        QWidget *shown;
        QWidget *hidden;
        bool selectAll;
    };
    const Case cases[] = {
        {StatistikKontrolle::KontrolleTab, window->KursKontr(), window->Kursexport(), false},
        {StatistikKontrolle::ExportTab, window->Kursexport(), window->pbExpTAB(), true},
        {StatistikKontrolle::ExcelExportTab, window->pbExpTAB(), window->SchKontr(), false},
    };
    for (const Case &c : cases) {
        // Adds the tab number to a failure message, since the same expectations run for three
        // tabs.
        SCOPED_TRACE(c.tab);
        window->TabPanel1()->setCurrentIndex(c.tab);
        EXPECT_TRUE(c.shown->isVisible());
        EXPECT_FALSE(c.hidden->isVisible());
        EXPECT_EQ(window->BevelButton1()->isVisible(), c.selectAll);
        // These lists, choosers and labels serve all three tabs and must therefore stay visible
        // whichever tab is in front.
        for (QWidget *always : std::initializer_list<QWidget *>{window->ListBox1(), window->ListBox2(), window->KuWahl(),
                                                                 window->SchWahl(), window->s(1), window->s(3)})
            EXPECT_TRUE(always->isVisible()) << always->objectName().toStdString();
    }
}

TEST_F(ChecksWindowTest, ClosingAndReopeningStartsAfresh)
{
    StatistikKontrolle *window = open(1, StatistikKontrolle::ExportTab);
    window->CheckBox1()->click();
    EXPECT_TRUE(window->verschluesselt);
    // The single-window entry must be cleared by the time this call returns; no events are
    // processed before the next line looks.
    window->Ausgang11_Action();
    EXPECT_EQ(SingleWindow<StatistikKontrolle>::current(), nullptr);
    // The pointer is fetched again because the old one belongs to the closed window.
    window = open(1, StatistikKontrolle::ExportTab);
    EXPECT_FALSE(window->verschluesselt);
    EXPECT_FALSE(window->CheckBox1()->isChecked());
}

TEST_F(ChecksWindowTest, CourseExportOfTheSelectedCourses)
{
    StatistikKontrolle *window = open(1, StatistikKontrolle::ExportTab);
    dialogs.answer(QString());   // cancelled: nothing
    window->Kursexport()->click();
    EXPECT_TRUE(QDir(target.path()).isEmpty());

    // Selects both listed courses, Kun 1 and Mus 1; the expected files are one for each.
    window->BevelButton1()->click();
    // With this box ticked the files end in .bin. The teacher folder export in the next test runs
    // without it and writes .txt.
    window->CheckBox1()->click();
    dialogs.answer(target.path());
    window->Kursexport()->click();
    // A name is built from half-year key, kind, subject, course number and teacher: 2016-1, N,
    // Kun, 1 and MEY give "2016-1-N Kun 1 (MEY).bin". Sorting by name keeps the comparison
    // independent of the order in which the files were written.
    EXPECT_EQ(QDir(target.path()).entryList(QDir::Files, QDir::Name),
              QStringList({"2016-1-N Kun 1 (MEY).bin", "2016-1-N Mus 1 (LEN).bin"}));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(ChecksWindowTest, CourseExportIntoTeacherFolders)
{
    StatistikKontrolle *window = open(2, StatistikKontrolle::ExportTab);
    dialogs.answer(QString());   // cancelled: nothing
    window->Kursexport1()->click();
    EXPECT_TRUE(QDir(target.path()).isEmpty());

    dialogs.answer(target.path());
    window->Kursexport1()->click();
    // No course is selected and area 2 lists Deu 1 alone, yet Lena Neu gets a folder for her
    // elective Mus 1. This export covers the teachers of both kinds. Kun 1 and Deu 1 share a
    // teacher and therefore one folder.
    EXPECT_EQ(QDir(target.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name),
              QStringList({"2016-1 Herr DrMeyer", "2016-1 Lena Neu"}));
    // In the support area an elective course is still written as one.
    EXPECT_EQ(platform::readBinaryFile(target.filePath("2016-1 Lena Neu/2016-1-N Mus 1 (LEN).txt")),
              QByteArray(";1;2016-1;NgK;;Musik 1;Lena Neu; ;\rOtt, Otto;9b;;;;;;;;;;\r"));
}

TEST_F(ChecksWindowTest, ReportRemarksOfTheListedStudents)
{
    StatistikKontrolle *window = open(1, StatistikKontrolle::ExportTab);
    window->ListBox1()->setRowSelected(0, true);   // Kun 1
    window->Engage()->click();
    dialogs.answer(target.path());
    window->Kursexport2()->click();
    // Selecting Kun 1 narrows the export to its one student. Ott, who takes only Mus 1, gets no
    // file.
    EXPECT_EQ(QDir(target.path()).entryList(QDir::Files), QStringList({"Neig BergAnna.txt"}));
    EXPECT_EQ(platform::readTextFile(target.filePath("Neig BergAnna.txt")),
              "Anna hat am Neigungskurs 'Kunst' mit Engagement teilgenommen.\r");
}

TEST_F(ChecksWindowTest, TheFieldChooserListsTablesAndCollectsTheChoice)
{
    StatistikKontrolle *window = open(1, StatistikKontrolle::ExcelExportTab);
    EXPECT_EQ(columnTexts(*window->lbTable(), 0), QStringList({"Schueler", "Foerdern", "Faecher", "Lehrer", "Kurse", "KurseSch"}));
    EXPECT_EQ(window->CurrentTable, "Schueler");
    EXPECT_EQ(window->lbTable()->heading(0), "Tabellen");
    EXPECT_EQ(columnTexts(*window->lbFieldExport(), 0).first(), "SchNummer");

    // The handler is called directly in place of a mouse click; rows count from 0, so 4 is the
    // fifth table.
    window->lbTable_CellClick(4);   // Kurse
    EXPECT_EQ(window->CurrentTable, "Kurse");
    EXPECT_EQ(window->asFieldName.size(), 12);
    window->lbFieldExport()->setRowCheckState(5, Qt::Checked);   // FachKuerzel
    window->lbFieldExport()->setRowCheckState(6, Qt::Checked);   // KursNr
    // Drops are handed straight to the handler. Names are compared without regard to case, so
    // "kursnr" in the next drop counts as the KursNr added here, and FachKuerzel is turned away
    // with it.
    window->lbSortField_DropObject({"KursNr"});
    window->lbSortField_DropObject({"kursnr", "FachKuerzel"});   // known already: nothing of this drop is added
    window->lbSortField_DropObject({"Name"});
    EXPECT_EQ(columnTexts(*window->lbSortField(), 0), QStringList({"KursNr", "Name"}));
    window->lbSortField()->setListIndex(1);
    // The key is sent as an event so that it passes through the list's own key handling, which
    // removes the current row, here "Name".
    QKeyEvent backspace(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QApplication::sendEvent(window->lbSortField(), &backspace);
    EXPECT_EQ(columnTexts(*window->lbSortField(), 0), QStringList({"KursNr"}));

    window->pbExpTAB1()->click();
    // The chosen fields come out in the order of the field list, row 5 before row 6.
    EXPECT_EQ(window->asChosenField, QStringList({"FachKuerzel", "KursNr"}));
    EXPECT_EQ(window->asSortField, QStringList({"KursNr"}));
    // The support course Deu is exported as well, although the window was opened for area 1: the
    // table is written whole. All three courses have the sort value 1, so the expected order is
    // the one they were added in. Lines end in a carriage return alone.
    EXPECT_EQ(platform::readBinaryFile(programFolder.file("Datenexport/2016-1-Kurse.txt")),
              QByteArray("FachKuerzel;KursNr\rKun;1\rMus;1\rDeu;1\r"));
    EXPECT_EQ(dialogs.messages(), QStringList({"Export abgeschlossen: Kurse"}));
}

// The check runs once: the printout made from the preview shows the same findings, and a
// surname that the repair cut down to nothing is not deleted by a second check.
TEST_F(ChecksWindowTest, TheStudentCheckRunsOnceForPreviewAndPrint)
{
    // Three cases for the repair: student 3 has no surname and is deleted, "A-Meier" becomes
    // "Meier", and "B-" is cut down to an empty name but stays.
    addStudent({.number = 3, .name = "", .gender = "W"});
    addStudent({.number = 4, .name = "A-Meier", .gender = ""});
    addStudent({.number = 5, .name = "B-", .gender = "M"});
    // Gives the student who will be deleted a course, so that the last expectation can show the
    // assignment going too.
    assign(3, 1);
    globalsModule::gThePrintSettings = QStringLiteral("Width=595;Height=842;Orientation=Portrait");
    int previewPages = 0;
    int printed = 0;
    // Stands in for the preview window: it counts the pages and sets gPrintOkay, as a user who
    // goes on to print would.
    printcycle::setPreviewWindow([&] {
        previewPages = preview::pageCount(globalsModule::p);
        globalsModule::gPrintOkay = true;
    });
    // Stands in for the printer dialog and sends the output to a PDF file, so no real printer is
    // needed. Returning true accepts the dialog.
    printcycle::setPrinterDialog([&](QPrinter &printer) {
        ++printed;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(target.filePath("kontrolle.pdf"));
        return true;
    });

    StatistikKontrolle *window = open(1, StatistikKontrolle::KontrolleTab);
    window->AutoButton2()->Action();
    EXPECT_TRUE(window->CheckPrev()->isChecked());
    window->SchKontr()->click();

    printcycle::setPreviewWindow(nullptr);
    printcycle::setPrinterDialog(nullptr);
    // The factor is shared by the whole program, so it is set back for the tests that follow.
    Drucken1::factor = 1.0;
    EXPECT_EQ(previewPages, 1);
    EXPECT_EQ(printed, 1);
    EXPECT_TRUE(QFile::exists(target.filePath("kontrolle.pdf")));
    // The empty name at the end is student 5. A second check would have found it without a surname
    // and deleted it, leaving three rows.
    EXPECT_EQ(rows("SELECT Name FROM Schueler ORDER BY rowid"), QStringList({"Berg", "Ott", "Meier", ""}));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM KurseSch WHERE SchNummer = 3").first(), "0");
}

TEST_F(ChecksWindowTest, TheOptionKeyTicksOrUnticksEveryField)
{
    StatistikKontrolle *window = open(1, StatistikKontrolle::ExcelExportTab);
    platform::ListBox *fields = window->lbFieldExport();
    const auto ticked = [fields] {
        int count = 0;
        for (int row = 0; row < fields->listCount(); ++row)
            count += fields->rowCheckState(row) == Qt::Checked;
        return count;
    };
    fields->setRowCheckState(2, Qt::Checked);   // a plain click: one row
    EXPECT_EQ(ticked(), 1);
    // The clicked row already has its new state when the handler runs, and the other rows take it
    // over. Row 2 is ticked, so all become ticked; below, row 4 has just been unticked, so all
    // lose their tick.
    window->lbFieldExport_CellAction(2, true);
    EXPECT_EQ(ticked(), fields->listCount());
    fields->setRowCheckState(4, Qt::Unchecked);
    window->lbFieldExport_CellAction(4, true);
    EXPECT_EQ(ticked(), 0);
}

TEST_F(ChecksWindowTest, TheInfoIconExplainsTheSortList)
{
    QStringList shown;
    globalsModule::setMessagePresenter([&shown](const QString &text) { shown << text; });
    StatistikKontrolle *window = open(1, StatistikKontrolle::ExcelExportTab);
    EXPECT_FALSE(window->InfoKomp_MouseDown());
    // Reset before the first ASSERT, which could leave the test early while the presenter still
    // refers to the local list.
    globalsModule::setMessagePresenter(nullptr);
    ASSERT_EQ(shown.size(), 1);
    // The count includes empty pieces: the opening "\nWichtig!!\n\nDie" alone accounts for four of
    // the eight, two of them empty.
    EXPECT_EQ(shown.first().split('\n').size(), 8);
    EXPECT_TRUE(shown.first().startsWith("\nWichtig!!\n\nDie Sortierung legt fest"));
}

TEST_F(ChecksWindowTest, ChoosingACourseGroupRefillsTheListAndClearsTheSelection)
{
    StatistikKontrolle *window = open(1, StatistikKontrolle::ExportTab);
    window->BevelButton1()->click();
    EXPECT_EQ(window->ListBox1()->selCount(), 2);
    window->KuWahl()->setCurrentIndex(3);
    // The new group still lists two courses, so the empty selection comes from the refill and not
    // from an empty list.
    EXPECT_EQ(window->ListBox1()->listCount(), 2);
    EXPECT_EQ(window->ListBox1()->selCount(), 0);
}

// The checks work on the year group the window was opened for, whatever is chosen meanwhile.
TEST_F(ChecksWindowTest, TheChecksKeepTheWindowsYearGroup)
{
    StatistikKontrolle *window = open(1, StatistikKontrolle::KontrolleTab);
    globalsModule::selectYearGroup(QStringLiteral("10a"), 2016, 2);
    // Inf 1 has a teacher code without a name and no students, which gives the teacher check and
    // the course check one finding each.
    addCourse({.number = 9, .subject = "Inf", .teacher = "XYZ"});
    window->LehrerKontrolle1()->click();
    EXPECT_EQ(dialogs.messages(), QStringList({"Fehlender Name bei: XYZ"}));
    window->KursKontr()->click();
    // The messages accumulate over the test; mid(1) skips the teacher message checked above.
    EXPECT_EQ(dialogs.messages().mid(1), QStringList({"Im Kurs Inf 1 sind keine Schüler."}));
    window->KlassSuch()->click();
    // The text has one digit per class position. Berg's course sets the first digit, and Ott's
    // course sets the second because he is in 9b.
    EXPECT_EQ(rows("SELECT KursKlass FROM Kurse WHERE KursNummer IN (1, 2) ORDER BY KursNummer"),
              QStringList({"10000000000000000000000000", "01000000000000000000000000"}));
}

// Pictures of the three tabs; with VELORIN_SCREENSHOTS set they are kept in that folder.
TEST_F(ChecksWindowTest, TheTabsDrawTheirControls)
{
    StatistikKontrolle *window = open(1, StatistikKontrolle::KontrolleTab);
    QList<QImage> pictures;
    for (int tab : {0, 1, 2}) {
        window->TabPanel1()->setCurrentIndex(tab);
        // The window is drawn into a picture directly, so nothing depends on what covers it on the
        // screen.
        pictures << window->grab().toImage();
        const QString folder = qEnvironmentVariable("VELORIN_SCREENSHOTS");
        if (!folder.isEmpty())
            pictures.last().save(QDir(folder).filePath(QStringLiteral("checks_tab%1.png").arg(tab)));
    }
    EXPECT_NE(pictures[0], pictures[1]);
    EXPECT_NE(pictures[1], pictures[2]);
}

} // namespace
