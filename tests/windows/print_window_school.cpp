/*
 * Fills the school database for the print window tests and puts recording callbacks in place of
 * the preview device, the preview window and the printer dialog. A preview reaches previewCalls
 * when its device is finished, and previewTexts() picks the page and text calls out of it. The
 * callbacks capture the fixture, so the destructor removes them.
 */
#include "print_window_school.h"

#include "core/context_rules.h"
#include "core/globals.h"
#include "windows/print/drucken.h"
#include "windows/print/print_cycle.h"
#include "widgets/autolistbox.h"

#include <QPainter>
#include <QPicture>

namespace {

// Recorded preview pages that also take their slot in the program's page list, so that the
// print cycle sees the pages it drew.
class RecordedPreview : public Drucken1::RecordedPages {
public:
    RecordedPreview(double width, double height, QStringList &sink) : RecordedPages(width, height, false), sink_(sink) {}
    void finish() override
    {
        // Assigned, not appended: the calls of an earlier preview are replaced.
        sink_ = calls();
        QPicture picture;
        QPainter painter(&picture);
        painter.drawPoint(0, 0);
        painter.end();
        // The slot is filled only if the current page index lies inside the list.
        if (globalsModule::bild >= 0 && globalsModule::bild < globalsModule::p.size())
            globalsModule::p[globalsModule::bild] = picture;
    }

private:
    QStringList &sink_;
};

} // namespace

PrintWindowTest::PrintWindowTest()
{
    globalsModule::FontName = QStringLiteral("Arial");
    globalsModule::FontSize = 10;
    globalsModule::gThePrintSettings = QStringLiteral("Width=595;Height=842;Orientation=Portrait");
    globalsModule::DBPfad = school.path();
    school.db().begin();
    for (int number = 1; number <= 6; ++number) {
        SchoolRows::Student student = studentRow(number, QStringLiteral("9%1").arg(QChar(u'a' + (number - 1) % 3)));
        // The order of the conditions matters: 6 is even and would otherwise become "w". So 1, 3,
        // 5 get "m", 2 and 4 get "w".
        student.gender = number == 6 ? QString() : number % 2 ? QStringLiteral("m") : QStringLiteral("w");
        student.birthDate = QStringLiteral("0%1.03.2002").arg(number);
        add.student(student);
    }
    addCourse(10, QStringLiteral("N"), QStringLiteral("Deu"), QStringLiteral("MEI"));
    addCourse(11, QStringLiteral("N"), QStringLiteral("Mat"), QStringLiteral("SCH"));
    addCourse(20, QStringLiteral("F"), QStringLiteral("Les"), QStringLiteral("SCH"));
    for (const auto &[student, course] : QList<QPair<int, int>>{{1, 10}, {2, 10}, {3, 10}, {2, 11}, {4, 11}})
        assign(student, course);
    assign(5, 20, QStringLiteral("F"));
    school.db().commit();

    Drucken1::setPreviewDeviceFactory([this](double width, double height) {
        return std::make_unique<RecordedPreview>(width, height, previewCalls);
    });
    printcycle::setPreviewWindow([this] {
        ++previews;
        // Previews end without the wish to print, so a preview alone does not lead to the printer
        // dialog.
        globalsModule::gPrintOkay = false;
    });
    printcycle::setPrinterDialog([this](QPrinter &) {
        ++printerDialogs;
        return false;
    });
}

PrintWindowTest::~PrintWindowTest()
{
    Drucken1::setPreviewDeviceFactory(nullptr);
    printcycle::setPreviewWindow(nullptr);
    printcycle::setPrinterDialog(nullptr);
    Drucken1::factor = 1.0;
}

void PrintWindowTest::TearDown()
{
    // printWindow is a QPointer and turns null if the test has already destroyed the window.
    if (printWindow)
        printWindow->close();
    MasterDataTest::TearDown();
}

Drucken *PrintWindowTest::openPrintWindow(int area)
{
    // The context comes first, because the window takes its area and course kind from it when it
    // opens.
    useContext(area);
    printWindow = Drucken::instance();
    return printWindow;
}

void PrintWindowTest::selectNumbers(Autolistbox &list, const QList<int> &numbers)
{
    // Without this, rows selected earlier would stay selected beside the wanted ones.
    list.clearSelection();
    for (int row = 0; row < list.listCount(); ++row)
        if (numbers.contains(list.cell(row, 0).toInt()))
            list.setRowSelected(row, true);
}

QStringList PrintWindowTest::previewTexts() const
{
    QStringList texts;
    for (const QString &call : previewCalls)
        if (call.startsWith(QLatin1String("page ")) || call.startsWith(QLatin1String("text ")))
            texts << call;
    return texts;
}
