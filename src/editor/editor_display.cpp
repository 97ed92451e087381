/*
 * Builds the configured rich-text control, names the editor in a document's XML data and prints
 * the control's text. The control receives its settings, its two scroll bars and a drawing hook
 * that adds the page number, both on screen and on paper. For printing, the page layout is worked
 * out from the document and the stored setup, then handed to the control's own printer dialog.
 * Document sizes are in inches and printer sizes in points, hence the factor 72.
 */
#include "editor/editor_display.h"

#include "editor/page_number.h"

#include "richtext/control/ft_scrollbar.h"
#include "richtext/control/vezevozad_ezid.h"
#include "richtext/model/ft_document.h"
#include "richtext/model/ft_page.h"

#include "core/globals.h"
#include "platform/graphics.h"
#include "settings/print_setup.h"

#include <QPageLayout>

namespace {

FTScrollbar *makeScrollbar(QWidget *parent, Qt::Orientation orientation, const char *name)
{
    auto *bar = new FTScrollbar(orientation, parent);
    bar->setObjectName(QLatin1String(name));
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setSingleStep(8);
    bar->setPageStep(20);
    bar->setTracking(true);
    return bar;
}

} // namespace

VezevozadEzid *makeEditorDisplay(QWidget *parent, const QString &defaultFont, int defaultFontSize,
                                 const QString &pageNumberFont)
{
    auto *display = new VezevozadEzid(parent);
    display->setObjectName(QStringLiteral("TestDisplay"));
    // Page and margins are in inches: 8.5 less two margins of 1 leaves 6.5 for the text's width.
    display->PageWidth = 8.5;
    display->PageHeight = 11;
    display->LeftMargin = 1;
    display->RightMargin = 1;
    display->TopMargin = 1;
    display->BottomMargin = 1;
    display->setDefaultTabStop(0.5);
    display->EditViewMargin = 0.06;
    display->EditViewPrintMargin = 0.5;
    display->Mode = VezevozadEzid::PageView;
    display->readOnly = false;
    display->setDefaultFont(defaultFont);
    display->setDefaultFontSize(defaultFontSize);
    display->defaultTextColor = Qt::black;
    display->BackgroundColor = QColor(160, 173, 205);
    display->BorderColor = QColor(160, 160, 160);
    display->CaretColor = Qt::black;
    display->invisiblesColor = QColor(82, 106, 255);
    display->marginGuideColor = QColor(202, 202, 202);
    display->showInvisibles = true;
    display->ShowMarginGuides = true;
    display->ShowPilcrows = true;
    display->DrawControlBorder = true;
    display->DragAndDrop = true;
    display->allowPictures = true;
    display->allowBackgroundUpdates = true;
    display->UndoLimit = 128;
    display->VScrollbarAutoHide = true;
    display->HScrollbarAutoHide = true;
    display->DisplayAlignment = 1;
    display->xDisplayAlignmentOffset = 0;
    display->setFocusPolicy(Qt::StrongFocus);
    FTScrollbar *vertical = makeScrollbar(display, Qt::Vertical, "VScrollbar");
    FTScrollbar *horizontal = makeScrollbar(display, Qt::Horizontal, "HScrollbar");
    // The control gets at its bars through these functions. They hold plain pointers, which stay
    // valid because the bars are children of the display.
    display->GetVerticalScrollbar = [vertical] { return vertical; };
    display->GetHorizontalScrollbar = [horizontal] { return horizontal; };
    // Page view only: on screen at the display scale, on paper at the printer's.
    display->PostPageDraw = [display, pageNumberFont](platform::Graphics &g, FTPage &page, bool printing,
                                                      double printScale) {
        // The hook is stored in the display it points to, so that pointer lasts as long as the
        // hook; the font name is copied because the parameter ends with this call. Without a
        // document there is no page geometry to place the number by.
        if (!display->isPageViewMode() || !display->getDoc())
            return;
        // The screen's zoom must not affect the number on paper, so printing takes the scale
        // passed in.
        const double scale = printing ? printScale : display->getDisplayScale();
        drawPageNumber(g, *display->getDoc(), page.getAbsolutePage(), scale, pageNumberFont);
    };
    return display;
}

void setEditorXmlIdentity(FTDocument &document)
{
    document.setXMLCreator(QStringLiteral("RUZ Demo"));
    document.setXMLFileType(QStringLiteral("Demo RUZ Document"));
    document.setXMLFileVersion(QStringLiteral("1.0"));
    document.setXMLDocumentTag(QStringLiteral("Nothing"));
}

// Without a document no dialog appears. If the stored setup gives no layout, the start is A4
// portrait with zero margins; orientation and paper size are then replaced by the document's.
void printEditorText(VezevozadEzid &display)
{
    const FTDocument *document = display.getDoc();
    if (!document)
        return;
    // The printer gets the text's own paper (a text read from a file may bring another one than
    // the stored setup), so that every sheet holds exactly the lines of its page on screen.
    QPageLayout layout = DateiverwaltungUa::pageLayoutFromSetupText(globalsModule::gThePrintSettings)
                             .value_or(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    // A page of 8.5 by 11 inches becomes 612 by 792 points. A square page counts as portrait.
    const QSizeF paper(document->getPageWidth() * 72, document->getPageHeight() * 72);
    const bool landscape = paper.width() > paper.height();
    layout.setOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    // QPageSize describes the upright sheet and the orientation turns it, so a landscape page of
    // 792 by 612 goes in as 612 by 792. The fuzzy match lets a size that is slightly off through
    // rounding still count as the standard paper.
    layout.setPageSize(QPageSize(landscape ? paper.transposed() : paper, QPageSize::Point, QString(),
                                 QPageSize::FuzzyMatch));
    display.printWithDialog(layout);
}
