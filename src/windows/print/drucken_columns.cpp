// The layout of the student lists on the page "Schülerlisten": the fixed column widths, the
// free width left for the blank columns and their widths, and the list templates.

#include "windows/print/drucken.h"

#include "core/globals.h"
#include "core/name_lookups.h"
#include "platform/dialogs.h"
#include "platform/file_types.h"
#include "platform/input_limits.h"
#include "platform/outside_text.h"
#include "platform/text_files.h"
#include "printing/page_layer.h"
#include "printing/student_list.h"
#include "printing/student_list_two_columns.h"
#include "widgets/autolistbox.h"
#include "windows/print/list_templates.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <cmath>

using studentlists::leadingNumber;

namespace {

// Keeps the widths on the student list page in step with each other. Fixed column widths follow
// from the character size, the free width from the page, the left margin and the ticked columns,
// and the last blank column receives what the others leave over. The text of Sbreite is the shared
// state: Listenspaltenbreite() sets it, Check_Action() adjusts it, and the sharing out among the
// blank columns reads it. The two layout methods gather the fields for the drawing code.
constexpr int BlankColumns = listtemplates::BlankColumns;

void setTextColour(QLineEdit &field, QRgb colour)
{
    QPalette palette = field.palette();
    palette.setColor(QPalette::Text, QColor::fromRgb(colour));
    field.setPalette(palette);
}

} // namespace

void Drucken::TabPanel1_Change(int page)
{
    showPageControls(page);
    if (page == StudentListsPage)
        Listenspaltenbreite();
}

// Runs when the student list page is opened and again on each drawing of the one-column list.
// Slots 1 to 4 of spalte take the optional columns, 9 the number and 10 the name.
void Drucken::Listenspaltenbreite()
{
    // printsettings() is asked only for the page size here, so the print flag gets its earlier
    // value back, whatever the call does to it.
    const bool printing = globalsModule::gPrintOkay;
    const std::optional<Drucken1::PrinterSetup> setup = Drucken1::printsettings();
    globalsModule::gPrintOkay = printing;
    const studentlists::FixedWidths widths = studentlists::fixedWidths(studentlists::leadingWholeNumber(zeichen()->currentText()));
    spalte[9] = widths.number;
    spalte[10] = widths.name;
    studentlists::DataColumns ticked{};
    for (int column = 1; column <= 4; ++column) {
        spalte[column] = widths.data[size_t(column)];
        ticked[size_t(column)] = Check(column)->isChecked();
    }
    // Without a printer setup the old text of Sbreite stays, and the remainder below is worked out
    // from that.
    if (setup)
        Sbreite()->setText(QString::number(studentlists::freeWidthMm(setup->pageWidth, globalsModule::RaLi, widths, ticked)));
    lastBlankColumnRemainder();
}

// With 180 mm free and three columns, widths of 60 and 70 leave 50 for the third. With fewer than
// two columns the first field takes the whole free width.
void Drucken::lastBlankColumnRemainder()
{
    const int shown = studentlists::leadingWholeNumber(spalten11()->currentText());
    if (shown < 2) {
        Spaltebr(0)->setText(Sbreite()->text());
        return;
    }
    double sum = 0;
    // Truncates after each addition, so 20.7 and 20.7 count as 20 and then 40, not 41.
    for (int i = 0; i <= shown - 2; ++i)
        sum = std::trunc(sum + leadingNumber(Spaltebr(i)->text()));
    const int free = studentlists::leadingWholeNumber(Sbreite()->text());
    QLineEdit *last = Spaltebr(shown - 1);
    // Red marks a remainder of 4 mm or less, which may be negative: a sum of 176 out of 180 is
    // already red.
    setTextColour(*last, sum + 4 >= free ? 0xFF0000 : 0x000000);
    last->setText(QString::number(free - int(sum)));
}

// Expects the box to be in its new state already and spalte, in points, to be filled by
// Listenspaltenbreite(). At 180 mm free, ticking a column of 25.4 mm gives 154.6, shown as 155.
void Drucken::Check_Action(int index)
{
    const double free = leadingNumber(Sbreite()->text());
    const double share = spalte[index] / studentlists::PointsPerMm;
    const double changed = Check(index)->isChecked() ? free - share : free + share;
    Sbreite()->setText(QString::number(std::lround(changed)));
    lastBlankColumnRemainder();
}

void Drucken::spalten11_Open()
{
    {
        // The direct call below updates the fields even if the first item was already current;
        // blocking the signal keeps it from doing so a second time.
        const QSignalBlocker quiet(spalten11());
        spalten11()->setCurrentIndex(0);
    }
    spalten11_Change();
}

void Drucken::spalten11_Change()
{
    const int shown = studentlists::leadingWholeNumber(spalten11()->currentText());
    for (int i = 0; i < BlankColumns; ++i) {
        setShownOnPage(Spaltebr(i), i < shown);
        setShownOnPage(Ueberschr(i), i < shown);
    }
}

void Drucken::spalten_Change()
{
    QCheckBox *telephone = Check(4);
    if (spalten()->currentText() == QLatin1String("2")) {
        telephone->setEnabled(false);
        if (telephone->isChecked()) {
            // The box must be unticked before Check_Action(4) runs, which then gives the column's
            // width back; with the box still ticked it would subtract the width again.
            telephone->setChecked(false);
            Check_Action(4);
        }
    } else {
        telephone->setEnabled(true);
    }
}

// The button's caption is its state: "=" spreads the free width and turns to "-", the next press
// empties all eight fields and turns it back. 180 mm over 7 columns gives 26 each.
void Drucken::gleich_Action()
{
    if (gleich()->text().compare(QLatin1String("="), Qt::CaseInsensitive) == 0) {
        gleich()->setText(QStringLiteral("-"));
        const int shown = studentlists::leadingWholeNumber(spalten11()->currentText());
        const double free = leadingNumber(Sbreite()->text());
        for (int i = 0; i < shown; ++i)
            Spaltebr(i)->setText(QString::number(std::lround(free / shown)));
    } else {
        gleich()->setText(QStringLiteral("="));
        for (int i = 0; i < BlankColumns; ++i)
            Spaltebr(i)->clear();
    }
}

void Drucken::CheckProwo1_Action()
{
    // Druck() hands this flag to the printouts of the first page.
    globalsModule::Prowo = box("CheckProwo1")->isChecked();
}

void Drucken::ListeSichern_Action()
{
    platform::FileRequest request;
    request.title = QStringLiteral("Vorlage speichern");
    request.folder = listtemplates::templateFolder(globalsModule::DBPfad, true);
    request.suggestedName = QStringLiteral("Liste.txt");
    const QString path = platform::dialogs().saveFile(request);
    if (path.isEmpty())
        return;
    listtemplates::ListTemplate values;
    values.heading = line("Ueberschrift")->text();
    values.count = spalten11()->currentText();
    // Stores all eight columns, also those hidden by a smaller count, so loading brings their
    // texts back.
    for (int i = 0; i < BlankColumns; ++i) {
        values.widths[i] = Spaltebr(i)->text();
        values.headings[i] = Ueberschr(i)->text();
    }
    values.pitch = line("ZA1")->text();
    if (!platform::writeTextFile(path, listtemplates::compose(values)))
        platform::dialogs().message(QStringLiteral("Die Listenvorlage kann nicht gesichert werden."), path);
}

void Drucken::Listeladen_Action()
{
    platform::FileRequest request;
    request.title = QStringLiteral("Wählen Sie eine Listenvorlage");
    request.filter = FileTypes::filter(QStringLiteral("text/plain"));
    request.folder = listtemplates::templateFolder(globalsModule::DBPfad, false);
    const QString path = platform::dialogs().openFile(request);
    if (path.isEmpty())
        return;
    platform::TextRefusal refusal = platform::TextRefusal::None;
    const std::optional<QByteArray> bytes = platform::readOutsideBytes(path, platform::limits::OwnFileBytes, refusal);
    if (platform::isToldWithItsReason(refusal)) {
        platform::showRefusal(refusal, path, platform::limits::OwnFileBytes);
        return;
    }
    if (!bytes) {
        platform::dialogs().message(QStringLiteral("Die Listenvorlage kann nicht gelesen werden."), path);
        return;
    }
    const listtemplates::ListTemplate values =
        listtemplates::parse(platform::textOfFileBytes(*bytes, platform::Encoding::Utf8));
    line("Ueberschrift")->setText(values.heading);
    // The items run from 1 to 8, so a count of 3 selects index 2, while 0 or 9 selects nothing
    // (-1).
    const int item = studentlists::leadingWholeNumber(values.count) - 1;
    {
        const QSignalBlocker quiet(spalten11());
        spalten11()->setCurrentIndex(item >= 0 && item < spalten11()->count() ? item : -1);
    }
    spalten11_Change();
    for (int i = 0; i < BlankColumns; ++i) {
        Spaltebr(i)->setText(values.widths.at(i));
        Ueberschr(i)->setText(values.headings.at(i));
    }
    line("ZA1")->setText(values.pitch);
    {
        // Saving stores no number of student columns, so loading goes back to one, and
        // spalten_Change() enables the telephone box again.
        const QSignalBlocker quiet(spalten());
        spalten()->setCurrentIndex(0);
    }
    spalten_Change();
}

studentlists::OneColumnLayout Drucken::oneColumnLayout() const
{
    studentlists::OneColumnLayout layout;
    layout.size = studentlists::leadingWholeNumber(zeichen()->currentText());
    layout.pitch = studentlists::leadingWholeNumber(line("ZA1")->text());
    for (int column = 1; column <= 4; ++column)
        layout.data[size_t(column)] = Check(column)->isChecked();
    const int shown = std::clamp(studentlists::leadingWholeNumber(spalten11()->currentText()), 0, BlankColumns);
    for (int j = 0; j < shown; ++j) {
        layout.blankWidthsMm << leadingNumber(Spaltebr(j)->text());
        layout.blankHeadings << Ueberschr(j)->text();
    }
    layout.heading = line("Ueberschrift")->text();
    const int courseRow = ListBox1()->listIndex();
    // Column 0 of the row holds the course number and column 3 the teacher; without a selected row
    // the list gets no course line.
    if (Wahl(2)->isChecked() && courseRow >= 0)
        layout.courseLine = studentlists::CourseLine{globalsModule::Kursname2(ListBox1()->cell(courseRow, 0).toInt()),
                                                     globalsModule::lehrername(ListBox1()->cell(courseRow, 3))};
    layout.rules = box("CheckLinien")->isChecked();
    layout.endText = ZusatzTxt;
    return layout;
}

studentlists::TwoColumnLayout Drucken::twoColumnLayout() const
{
    studentlists::TwoColumnLayout layout;
    layout.withClass = Check(1)->isChecked();
    layout.withBirthday = Check(2)->isChecked();
    layout.heading = line("Ueberschrift")->text();
    layout.endText = ZusatzTxt;
    return layout;
}
