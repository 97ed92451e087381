// The print window's show and print buttons: the printout chosen on the page
// "Listen/Übersichten", or on the page "Schülerlisten" the student list or the spreadsheet
// export, drawn into the preview and, when the user prints, onto the printer.

#include "widgets/list_fillers.h"
#include "windows/print/drucken.h"

#include "core/globals.h"
#include "platform/database.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "printing/student_export.h"
#include "printing/student_list.h"
#include "printing/student_list_two_columns.h"
#include "printing/window_printouts.h"
#include "widgets/autolistbox.h"
#include "windows/print/print_cycle.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>

#include <cmath>

namespace {

} // namespace

// Turns the choices in the window into a printout and hands it to the print cycle, either for the
// preview alone or for the printer. Druck() is the entry: it takes over margins and end text,
// passes the student list page on to DruckStudentLists() and otherwise picks the printout by the
// selected Wahl button. Printouts are functions that draw when called, so some settings are read
// only during drawing. The spreadsheet export branches off before the print cycle and writes a
// file instead.
void Drucken::Wahl_Action()
{
    Kurseintrag();
}

// Element 8 of st is the prompt to choose classes, which matters only for this order. The text
// must match the popup's item exactly.
void Drucken::OrdnLehrer_Change()
{
    setShownOnPage(st(8), OrdnLehrer()->currentText() == QLatin1String("Klassen"));
}

void Drucken::Druck(bool preview)
{
    // Stays false on every early return and is set only just before the print cycle starts.
    drucke = false;
    // Stored globally because the width calculation reads RaLi from there.
    globalsModule::RaOb = studentlists::leadingWholeNumber(line("RandOben2")->text());
    globalsModule::RaLi = studentlists::leadingWholeNumber(line("RandLinks2")->text());
    ZusatzTxt = Zusatztext()->toPlainText();
    // The code below dereferences the database pointer, also in DruckStudentLists() and
    // ListeExport().
    if (!globalsModule::KurseDB)
        return;
    if (TabPanel1()->currentIndex() == StudentListsPage) {
        DruckStudentLists(preview);
        return;
    }

    PrintRun run{*globalsModule::KurseDB, context_};
    run.context.projectWeek = globalsModule::Prowo;
    const int lineSpacing = studentlists::leadingWholeNumber(line("ZA")->text());
    int choice = -1;
    // There is no Wahl element 1. With no button selected, choice stays -1 and the message after
    // the switch asks what to print.
    for (int index : {0, 2, 3, 4, 5, 6, 7})
        if (Wahl(index)->isChecked())
            choice = index;

    std::optional<Drucken1::Printout> printout;
    switch (choice) {
    case 0:
        // If the course check fails, printout stays empty and the same message follows.
        if (KursVorwahl())
            printout = windowprintouts::participantLists(run, selectedCourses(), lineSpacing, ZusatzTxt);
        break;
    case 2:
        if (KursVorwahl())
            printout = windowprintouts::nameLists(run, selectedCourses(), lineSpacing, ZusatzTxt);
        break;
    case 3:
        if (KursVorwahl())
            printout = windowprintouts::telephoneChains(run, selectedCourses(), box("CheckTel")->isChecked());
        break;
    case 4: {
        QList<int> classes;
        // Stops at the 26 class boxes even if there are more classes. The number passed on is
        // index + 1, so box 0 stands for class 1.
        for (int i = 0; i < std::min<qsizetype>(context_.classes.size(), 26); ++i)
            if (Kla(i)->isChecked())
                classes << i + 1;
        const QString order = OrdnLehrer()->currentText();
        // Ticked classes are required only for the order "Klassen"; the other orders go ahead with
        // an empty list.
        if (order != QLatin1String("Klassen") || !classes.isEmpty())
            printout = windowprintouts::courseStudentOverview(run, order, selectedCourses(), classes);
        else
            return;   // no class chosen: nothing to draw
        break;
    }
    case 5:
    case 6:
        // Both overviews are made of the courses the window lists.
        if (ListBox1()->listCount() == 0) {
            printcycle::tellNothingToPrint();
            return;
        }
        printout = choice == 5 ? windowprintouts::classTeacherTable(run) : windowprintouts::courseCounts(run);
        break;
    case 7:
        if (MenueListboxPopup::SchVorwahl(*ListBox2())) {
            if (!box("CheckFoerder")->isChecked() && !box("CheckNeigung")->isChecked())
                return;   // neither kind of course chosen: nothing to draw
            printout = windowprintouts::letters(run, selectedStudents(), box("CheckFoerder")->isChecked(),
                                                line("Beginn")->text(), ZusatzTxt);
        }
        break;
    default:
        break;
    }
    if (!printout) {
        platform::dialogs().message(QStringLiteral("Was soll gedruckt werden?"));
        return;
    }
    drucke = preview;
    printcycle::run(*printout, preview);
}

void Drucken::DruckStudentLists(bool preview)
{
    // Replaces the end text that Druck() took from the first page, before a layout method reads
    // it.
    ZusatzTxt = Zusatztext1()->toPlainText();
    if (!MenueListboxPopup::SchVorwahl(*ListBox2()))
        return;
    // The preview flag plays no part in the export.
    if (box("Exportliste")->isChecked()) {
        ListeExport();
        return;
    }
    const PrintRun run{*globalsModule::KurseDB, context_};
    const QList<int> students = selectedStudents();
    Drucken1::Printout printout;
    if (spalten()->currentText() == QLatin1String("1")) {
        // Widths and layout are read anew on each drawing, so changes made in the window in
        // between take effect. The window must outlive the printout because it is captured by
        // pointer.
        printout = [this, run, students](Drucken1::PageSurface &g, double w, double h) {
            Listenspaltenbreite();
            studentlists::Liste(g, run, w, h, students, oneColumnLayout());
        };
    } else {
        // Here the layout is captured once, so later changes in the window do not reach this
        // printout.
        printout = [run, students, layout = twoColumnLayout()](Drucken1::PageSurface &g, double w, double h) {
            studentlists::Liste2spaltig(g, run, w, h, students, layout);
        };
    }
    drucke = preview;
    printcycle::run(printout, preview);
}

void Drucken::ListeExport()
{
    // Slot 0 stays false, as the columns are numbered from 1 like the Check boxes.
    studentlists::DataColumns columns{};
    for (int column = 1; column <= 4; ++column)
        columns[size_t(column)] = Check(column)->isChecked();
    platform::FileRequest request;
    request.acceptCaption = QStringLiteral("Auswählen");
    const QString folder = platform::dialogs().selectFolder(request);
    if (folder.isEmpty())
        return;
    const QString written = studentlists::writeExport(*globalsModule::KurseDB, folder, context_.yearGroup, selectedStudents(),
                                                      columns, studentlists::exportEncoding(PopCode2()->currentText()));
    // An empty result means that nothing was written; the message then names the path of the
    // intended file.
    if (written.isEmpty())
        platform::dialogs().message(QStringLiteral("Die Exportdatei kann nicht geschrieben werden."),
                                    platform::childPath(folder, studentlists::exportFileName(context_.yearGroup)));
}
