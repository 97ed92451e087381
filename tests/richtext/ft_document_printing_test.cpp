/*
 * Prints composed documents and checks that the call puts the screen layout back. One test paints
 * a real PDF through a QPainter and counts sheets in the callback that print runs between pages;
 * the other lets the drawing surface throw partway. Both read margins before print and compare
 * them afterwards, so those readings have to come after compose and before the call.
 */
#include "layout_fixture.h"
#include "sample_document.h"

#include "platform/graphics.h"

#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

namespace {

class PrintingTest : public LayoutFixture {};

// A surface whose drawing fails after a number of calls, as a broken printer would.
class FailingGraphics : public platform::RecordingGraphics {
public:
    void drawString(const QString &text, double x, double y) override
    {
        // Three strings are passed on and the fourth throws, so print is left with its work half
        // done.
        if (++strings_ > 3)
            throw std::runtime_error("printer gone");
        RecordingGraphics::drawString(text, x, y);
    }

private:
    int strings_ = 0;
};

TEST_F(PrintingTest, PrintsThePagesOnThePrintableAreaAndRestoresTheLayout)
{
    control.setDefaultFont(QStringLiteral("Arial"));
    document->clearParagraphs();
    sample::fill(*document, control, 4);
    document->compose();
    const int pages = document->getNumberOfPages();
    const DisplayMargins margins = document->getDisplayMargins();
    control.zoom = 1.5;

    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("druck.pdf"));
    QPdfWriter writer(pdf);
    writer.setResolution(300);
    writer.setPageSize(QPageSize(QPageSize::Letter));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    // Starts at 1 because a QPdfWriter already stands on its first page; a document of 4 pages
    // needs only 3 callbacks.
    int sheets = 1;
    {
        // The inner block ends the painter, which completes the PDF before its size is read below.
        QPainter painter(&writer);
        platform::PainterGraphics g(&painter, 612, 792, 1.0 / (300.0 / 72));
        // At 300 dots per inch, 8.5 by 11 inches are 2550 by 3300, the same sheet as 612 by 792
        // points above.
        PrinterSetup setup{300, 2550, 3300, 2550, 3300, 0, 0};
        // The range runs far past the last page, so the sheet count matches only if print stops at
        // the end of the document.
        document->print(g, setup, 0, 99, [&] {
            writer.newPage();
            ++sheets;
        });
    }

    EXPECT_EQ(sheets, pages);
    EXPECT_EQ(document->getDisplayMargins(), margins);
    EXPECT_DOUBLE_EQ(document->getPageWidth(), 8.5);
    EXPECT_DOUBLE_EQ(control.zoom, 1.5);
    EXPECT_EQ(document->getNumberOfPages(), pages);
    EXPECT_GT(QFileInfo(pdf).size(), 1000);
    const QString folderForPictures = qEnvironmentVariable("VELORIN_LAYOUT_SCREENSHOTS");
    if (!folderForPictures.isEmpty())
        QFile::copy(pdf, QDir(folderForPictures).filePath(QStringLiteral("druck.pdf")));
}

TEST_F(PrintingTest, FailingPrinterStillGetsTheScreenLayoutBack)
{
    setTextWidth(300);
    for (int i = 0; i < 20; ++i)
        paragraph(QStringLiteral("Zeile %1").arg(i));
    document->compose();
    const DocumentMargins size = document->getDocumentMargins();
    const DisplayMargins margins = document->getDisplayMargins();
    control.zoom = 2.0;
    FailingGraphics g;
    // Unlike the first setup the two areas differ: -150 and -300 are minus half of 5100 - 4800 and
    // of 6600 - 6000.
    PrinterSetup setup{600, 4800, 6000, 5100, 6600, -150, -300};
    EXPECT_THROW(document->print(g, setup, 0, 5, {}), std::runtime_error);
    EXPECT_EQ(document->getDocumentMargins(), size);
    EXPECT_EQ(document->getDisplayMargins(), margins);
    EXPECT_DOUBLE_EQ(control.zoom, 2.0);
    EXPECT_DOUBLE_EQ(document->getParagraph(0)->getWrapWidth(), 300 - 0.0);
}

} // namespace
