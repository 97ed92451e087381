#include "richtext/control/vezevozad_ezid.h"

#include "richtext/control/ft_scrollbar.h"
#include "richtext/model/ft_document.h"

#include <QElapsedTimer>
#include <QRegion>
#include <QScopedValueRollback>
#include <QTimer>

// The update cycle: deferred and immediate redraws, suspending them, and emptying the content.

void VezevozadEzid::update()
{
    if (!isInhibitUpdates())
        updateFlag = true;
}

void VezevozadEzid::update(bool compose, bool redraw)
{
    if (isInhibitUpdates() || !initialized_ || !doc_)
        return;
    updateFlag = false;
    std::vector<ProxyState> before;
    const bool partial = redraw && partialRedrawPossible();
    if (partial)
        before = visibleProxyStates();
    {
        // A view moved by the new scroll bar range or to the caret is drawn below, once.
        const QScopedValueRollback drawNext(drawAfterScrollbarRange_, redraw);
        if (compose) {
            doc_->compose();
            adjustScrollbarParameters();
            if (doc_->isPaginationPending() && paginationTimer_)
                paginationTimer_->start();
        }
        scrollToCaretWhenAsked();
    }
    QRegion area;
    if (partial && redrawChangedLines(before, area)) {
        if (!area.isEmpty())
            QWidget::update(area.translated(1, 1));
        return;
    }
    if (redraw)
        draw();
    QWidget::update();
}

void VezevozadEzid::pictureDecoded()
{
    invalidateBackground();
    update();
    redrawAtNextPass();
}

void VezevozadEzid::redrawAtNextPass()
{
    if (redrawTimer_ && !redrawTimer_->isActive())
        redrawTimer_->start();
}

void VezevozadEzid::continuePagination()
{
    // Updates held back (a batch of changes, printing) hold the pass back too: the update
    // that ends them starts it again.
    if (isInhibitUpdates() || !initialized_ || !doc_)
        return;
    // Slices of a few milliseconds: a paragraph is cut in a fraction of a microsecond, but
    // one whose lines wait to be composed (a text just read) takes some microseconds.
    constexpr int kParagraphsAStep = 250;
    constexpr qint64 kSliceMilliseconds = 4;
    const int pages = doc_->estimatedPageCount();
    QElapsedTimer slice;
    slice.start();
    bool pending = true;
    while (pending && slice.elapsed() < kSliceMilliseconds)
        pending = doc_->paginateSome(kParagraphsAStep);
    if (pending) {
        paginationTimer_->start();
        return;
    }
    // Every page is known now: the scroll bar shows their number, and a display that showed
    // pages beyond the last one is drawn again.
    adjustScrollbarParameters();
    if (doc_->getNumberOfPages() != pages)
        update(false, true);
}

void VezevozadEzid::updateDraw()
{
    if (isInhibitUpdates() || !doc_)
        return;
    if (updateFlag)
        update(doc_->hasDirtyParagraphs(), true);
    scrollToCaretWhenAsked();
}

void VezevozadEzid::updateFull()
{
    if (isInhibitUpdates() || !doc_)
        return;
    hasMoved = true;
    doc_->markAllParagraphsDirty();
    update(true, true);
}

void VezevozadEzid::updatePages(bool compose, bool redraw)
{
    if (doc_)
        doc_->markAllPagesDirty();
    update(compose, redraw);
}

void VezevozadEzid::updatePartial(int pagesBefore, int pagesAfter)
{
    hasMoved = true;
    if (doc_)
        doc_->markAllVisibleParagraphsDirty(pagesBefore, pagesAfter);
    update(true, true);
}

void VezevozadEzid::Refresh(bool)
{
    update(true, true);
}

void VezevozadEzid::deleteAll()
{
    if (!doc_)
        return;
    doc_->deleteAll();
    setStyleBinding(nullptr);
    resize();
    vScrollTo(0);
    hScrollTo(0);
    raiseTextChanged();
    updateFull();
}

std::unique_ptr<FTDocument> VezevozadEzid::clone(VezevozadEzid &target) const
{
    if (!doc_)
        return nullptr;
    auto copy = doc_->clone(&target);
    copy->computeBorderColors(target.BackgroundColor);
    return copy;
}

int VezevozadEzid::getVScrollMaximum() const
{
    return vScrollbar_ ? vScrollbar_->maximum() : 0;
}
