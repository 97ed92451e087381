/*
 * Switches the control between its view modes, changes zoom, margins and page size, and converts
 * points between display and page. A mode change stores Mode, readies the clipping page and scroll
 * bars, and runs updateFull or resize to compose and draw. Margin and page size changes are
 * recorded with the undo manager, zoom is not. The conversions gather scroll position, zoom and
 * page measures into a view_geometry::View and leave the arithmetic to that namespace.
 */
#include "richtext/control/vezevozad_ezid.h"

#include "richtext/control/ft_scrollbar.h"
#include "richtext/model/ft_document.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/model/ft_picture.h"
#include "richtext/undo/ruz_undo_manager.h"

#include <cmath>

// View modes, zoom, page geometry and the conversions between display and page.

void VezevozadEzid::checkDisplayMode()
{
    doc_->setPageSize(PageWidth, PageHeight);
    // In SingleView only the page size above is applied; the margins stay as they are.
    if (Mode == PageView || Mode == NormalView) {
        doc_->setLeftMargin(LeftMargin);
        doc_->setRightMargin(RightMargin);
        doc_->setTopMargin(TopMargin);
        doc_->setBottomMargin(BottomMargin);
        if (Mode == PageView)
            setPageViewMode();
        else
            setNormalViewMode();
    } else if (Mode == EditView) {
        setEditViewMode(EditViewMargin);
    }
}

void VezevozadEzid::setPageViewMode()
{
    if (showPagedView(PageView))
        raiseTextChanged();
}

void VezevozadEzid::setNormalViewMode()
{
    showPagedView(NormalView);
}

// Answers false when there is no document: the mode is kept, but nothing is laid out and
// setPageViewMode raises no text change.
bool VezevozadEzid::showPagedView(ViewMode mode)
{
    Mode = mode;
    if (!doc_)
        return false;
    doc_->adjustClippingPage();
    doc_->checkPictureSizes();
    updateFull();
    resize();
    vScrollTo(0);
    showHorizontalScrollbar(true);
    showVerticalScrollbar(true);
    return true;
}

void VezevozadEzid::setEditViewMode(double top, double bottom, double left, double right)
{
    enterEditOrSingleView(EditView, top, bottom, left, right);
}

void VezevozadEzid::setSingleViewMode(double top, double bottom, double left, double right)
{
    enterEditOrSingleView(SingleView, top, bottom, left, right);
}

void VezevozadEzid::enterEditOrSingleView(int mode, double top, double bottom, double left, double right)
{
    if (!doc_) {
        Mode = mode;
        return;
    }
    // Held back so that the zoom, mode and margin changes lead to one redraw at the end. The
    // earlier state is put back, not simply cleared, so a caller already holding updates back
    // keeps doing so.
    const bool previous = setInhibitUpdates(true);
    // Must come before Mode is set: setScale returns at once in the edit and single views and
    // would leave the old zoom in place.
    setScale(1, true);
    Mode = mode;
    doc_->setMargins(left, right, top, bottom);
    doc_->adjustClippingPage();
    showHorizontalScrollbar(mode == SingleView);
    showVerticalScrollbar(true);
    setInhibitUpdates(previous);
    // In the edit view resize marks every paragraph dirty itself, as the page takes the display's
    // width. In the single view it would not, so updateFull does.
    if (mode == EditView)
        resize();
    else
        updateFull();
}

namespace {

bool viewHoldsPictures(const FTParagraph &paragraph)
{
    for (int i = 0; i < paragraph.getItemCount(); ++i) {
        if (dynamic_cast<const FTPicture *>(paragraph.getItem(i)))
            return true;
    }
    return false;
}

} // namespace

void VezevozadEzid::setScale(double zoom, bool redraw)
{
    // Written as a negation so that NaN is refused along with zero and negative values.
    if (!(zoom > 0) || Mode == EditView || Mode == SingleView)
        return;
    // Never below 1: zoom 0.5 gives displayScale_ 1 and scale_ 0.5, zoom 2 gives 2 for both.
    displayScale_ = zoom < 1 ? 1.0 : zoom;
    scale_ = zoom;
    this->zoom = zoom;
    if (!redraw || !doc_)
        return;
    doc_->adjustClippingPage();
    // Lines are composed at zoom 1, so a new zoom keeps them; only paragraphs holding
    // pictures or objects, whose drawn size follows the zoom, are composed anew, and the
    // pages are laid out again.
    doc_->notifyChangeScale();
    for (int i = 0; i < doc_->getParagraphCount(); ++i) {
        if (viewHoldsPictures(*doc_->getParagraph(i)))
            doc_->setDirtyParagraph(i);
    }
    doc_->markAllPagesDirty();
    raiseTextChanged();
    hasMoved = true;
    update(true, true);
}

void VezevozadEzid::setMargins(double left, double right, double top, double bottom)
{
    if (!doc_)
        return;
    // Unchanged margins return before the undo manager is called, so setting them again records
    // nothing. The comparison is exact.
    if (left == doc_->getLeftMargin() && right == doc_->getRightMargin() && top == doc_->getTopMargin()
        && bottom == doc_->getBottomMargin())
        return;
    // The original is saved while the document still has the old margins, the new ones after the
    // last setter.
    undo_->saveOriginalMargins(QStringLiteral("Margins"));
    doc_->setLeftMargin(left);
    doc_->setRightMargin(right);
    doc_->setTopMargin(top);
    doc_->setBottomMargin(bottom);
    undo_->saveNewMargins();
    doc_->markAllParagraphsDirty();
    raiseTextChanged();
    update(true, true);
}

void VezevozadEzid::setPageSize(double width, double height)
{
    if (!doc_ || (width == doc_->getPageWidth() && height == doc_->getPageHeight()))
        return;
    undo_->saveOriginalPage(QStringLiteral("Page Size"));
    doc_->setPageSize(width, height);
    doc_->adjustClippingPage();
    undo_->saveNewPage();
    raiseTextChanged();
    updateFull();
}

void VezevozadEzid::resize()
{
    if (!initialized_)
        return;
    adjustScrollbars();
    adjustDisplayPicture();
    if (Mode == EditView || Mode == SingleView)
        doc_->addDefaultTabStops(1, getDefaultTabStop());
    // A new display width is a new page width here, so lines break anew. The update composes, sets
    // the scroll bars and draws, which is why the steps below are skipped.
    if (Mode == EditView) {
        doc_->setPageSize(getDisplayWidth() / doc_->getResolution(), doc_->getPageHeight());
        doc_->adjustClippingPage();
        doc_->markAllParagraphsDirty();
        update(true, true);
        return;
    }
    adjustScrollbarParameters();
    hasMoved = true;
    draw();
    QWidget::update();
}

int VezevozadEzid::calculateDisplayAlignmentOffset(int alignment) const
{
    if (!doc_)
        return 0;
    return view_geometry::alignmentOffset(alignment, getDisplayWidth(), doc_->getPageWidthLength(), scale_);
}

view_geometry::View VezevozadEzid::viewGeometry() const
{
    view_geometry::View v;
    v.pageView = isPageViewMode();
    v.scale = scale_;
    v.xDisplayPosition = xDisplayPosition_;
    v.yDisplayPosition = yDisplayPosition_;
    v.alignmentOffset = xDisplayAlignmentOffset;
    // Without a document the page height and gap keep the defaults of View.
    if (doc_) {
        v.pageHeightLength = doc_->getPageHeightLength();
        v.pageSpace = doc_->getPageSpace();
    }
    return v;
}

void VezevozadEzid::convertDisplayToPageCoordinates(int x, int y, int &page, int &px, int &py) const
{
    const view_geometry::PagePoint p = view_geometry::displayToPage(viewGeometry(), x, y);
    page = p.page;
    px = p.x;
    py = p.y;
}

void VezevozadEzid::convertPageToDisplayCoordinates(int page, int pageX, int pageY, int &displayX,
                                                    int &displayY) const
{
    view_geometry::pageToDisplay(viewGeometry(), page, pageX, pageY, displayX, displayY);
}
