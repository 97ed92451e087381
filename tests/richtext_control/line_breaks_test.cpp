#include "control_host.h"

#include "platform/dialogs.h"
#include "richtext/model/ft_document.h"
#include "richtext/model/ft_line.h"
#include "richtext/model/ft_page.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/model/ft_paragraph_proxy.h"
#include "richtext/model/ft_style_run.h"

#include <QApplication>
#include <QPageLayout>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Where the document's lines and pages break: for every paragraph the offsets its lines begin
// at, and for every page the paragraph and line it begins with.
QStringList breaksOf(const FTDocument &document)
{
    QStringList breaks;
    for (int p = 0; p < document.getParagraphCount(); ++p) {
        const FTParagraph *paragraph = document.getParagraph(p);
        QStringList starts;
        for (int l = 0; l < paragraph->getLineCount(); ++l)
            starts << QString::number(paragraph->getLine(l)->getParagraphOffset());
        breaks << QStringLiteral("paragraph %1: %2").arg(p).arg(starts.join(QLatin1Char(' ')));
    }
    for (int page = 0; page < document.getNumberOfPages(); ++page) {
        const FTParagraphProxy *first = document.getPage(page)->getParagraph(0);
        breaks << QStringLiteral("page %1: paragraph %2 line %3")
                      .arg(page + 1)
                      .arg(first ? first->getParent()->getAbsoluteIndex() : -1)
                      .arg(first ? first->getLineStart() : -1);
    }
    return breaks;
}

// An editor on an A4 page with the sample text and a paragraph in each of the other carried
// families, over several pages.
struct A4Host : ControlHost {
    A4Host() : ControlHost(VezevozadEzid::PageView)
    {
        FTDocument &document = *control->getDoc();
        document.setPageSize(QPageSize(QPageSize::A4).size(QPageSize::Inch).width(),
                             QPageSize(QPageSize::A4).size(QPageSize::Inch).height());
        document.setMargins(0.9, 0.8, 0.75, 0.75);
        sample::fill(document, *control, 4);
        for (const QString &family : {QStringLiteral("Times New Roman"), QStringLiteral("Courier New")}) {
            FTParagraph *paragraph = sample::addParagraph(document, 1);
            auto run = sample::styledRun(*control, sample::kBody + QLatin1Char(' ') + sample::kBody, 11);
            run->setFont(family);
            paragraph->addObject(run);
        }
        control->updateFull();
        QApplication::processEvents();
    }
};

// A page layout as a printer or a PDF gives it: A4 with the printable area's margins.
QPageLayout a4With(const QMarginsF &hardwareMargins)
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, hardwareMargins, QPageLayout::Point);
}

// The breaks of the document while it is printed on the device (taken when the second sheet
// begins, when the whole document is laid out for the device).
QStringList printedBreaks(A4Host &host, std::unique_ptr<QPagedPaintDevice> device)
{
    platform::PagedDevicePrintJob job(std::move(device), 1, 0);
    QStringList breaks;
    host.control->print(job.graphics(), job.setup, 1, host.control->getDoc()->getNumberOfPages(), [&] {
        if (breaks.isEmpty())
            breaks = breaksOf(*host.control->getDoc());
        job.nextSheet();
    });
    job.finish();
    return breaks;
}

TEST(LineBreaks, TheScreenAtEveryZoomBreaksLinesAndPagesAsThePrinterAndThePdf)
{
    A4Host host;
    const QStringList onScreen = breaksOf(*host.control->getDoc());
    ASSERT_GT(host.control->getDoc()->getNumberOfPages(), 2);

    for (const double zoom : {0.5, 0.75, 1.25, 1.5, 2.0, 3.0, 1.0}) {
        host.control->setScale(zoom, true);
        QApplication::processEvents();
        EXPECT_EQ(breaksOf(*host.control->getDoc()), onScreen) << "zoom " << zoom;
    }

    QTemporaryDir folder;
    // A PDF has no hardware margins; printers have their own, in odd fractions of a point.
    for (const QMarginsF &margins : {QMarginsF(), QMarginsF(12.24, 11.76, 13.08, 12.6), QMarginsF(17.5, 17.5, 17.5, 17.5)}) {
        auto pdf = std::make_unique<QPdfWriter>(folder.filePath(QStringLiteral("breaks.pdf")));
        pdf->setResolution(1200);
        pdf->setPageLayout(a4With(margins));
        EXPECT_EQ(printedBreaks(host, std::move(pdf)), onScreen) << margins.left();
        EXPECT_EQ(breaksOf(*host.control->getDoc()), onScreen) << "after printing";
    }
}

} // namespace
