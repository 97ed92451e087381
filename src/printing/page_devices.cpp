/*
 * Supplies the pages that printouts draw on: preview pictures, the pages of a paged device, or
 * recorded calls. A surface is ready once the device is constructed, `nextPage` replaces or
 * advances it, and `finish` ends the last page. The two painting devices also finish in their
 * destructors, so their `finish` does nothing on a second call.
 */
#include "printing/page_devices.h"

#include "core/globals.h"

#include <QPagedPaintDevice>

#include <cmath>

namespace Drucken1 {

PreviewPictures::PreviewPictures(double widthPoints, double heightPoints)
{
    startPicture(widthPoints, heightPoints);
}

PreviewPictures::~PreviewPictures()
{
    finish();
}

void PreviewPictures::startPicture(double widthPoints, double heightPoints)
{
    // A page picture of trunc(width × factor) by trunc(height × factor) pixels; one unit of
    // the surface is one pixel of the picture.
    const int width = int(std::trunc(widthPoints * factor));
    const int height = int(std::trunc(heightPoints * factor));
    picture_ = QPicture();
    painter_.begin(&picture_);
    bounds_ = QRect(0, 0, width, height);
    graphics_ = std::make_unique<platform::PainterGraphics>(&painter_, width, height, 72.0 / picture_.logicalDpiX());
    // Read at the start, so the page goes into its own slot even if `bild` changes before
    // `finish`; `bild` must be right before a page starts.
    slot_ = globalsModule::bild;
}

void PreviewPictures::finish()
{
    if (!painter_.isActive())
        return;
    graphics_.reset();
    painter_.end();
    // Makes the picture as large as the page, not just as large as what was drawn on it.
    picture_.setBoundingRect(bounds_);
    QVector<QPicture> &pages = globalsModule::p;
    // The list keeps one entry beyond the page's slot: slot 0 needs a size of 2.
    if (pages.size() <= slot_ + 1)
        pages.resize(slot_ + 2);
    pages[slot_] = picture_;
}

void PreviewPictures::nextPage(double widthPoints, double heightPoints)
{
    finish();
    startPicture(widthPoints, heightPoints);
}

PagedDevicePages::PagedDevicePages(QPagedPaintDevice &device)
    : device_(device), painter_(&device)
{
    const QSizeF size = device.pageLayout().fullRect(QPageLayout::Point).size();
    graphics_ = std::make_unique<platform::PainterGraphics>(&painter_, size.width(), size.height());
}

PagedDevicePages::~PagedDevicePages()
{
    finish();
}

// The requested size is ignored, and the same painter goes on drawing after the break.
void PagedDevicePages::nextPage(double, double)
{
    device_.newPage();
}

void PagedDevicePages::finish()
{
    if (!painter_.isActive())
        return;
    // The surface keeps its text settings over the page break; only the painter ends.
    graphics_.reset();
    painter_.end();
}

RecordedPages::RecordedPages(double widthPoints, double heightPoints, bool keepState)
    : keepState_(keepState)
{
    pages_.emplace_back(widthPoints, heightPoints);
}

void RecordedPages::nextPage(double widthPoints, double heightPoints)
{
    // Has to be a copy: `emplace_back` may move the pages and leave a reference into the old
    // storage dangling.
    const platform::GraphicsState state = pages_.back().state();
    pages_.emplace_back(widthPoints, heightPoints);
    if (keepState_)
        pages_.back().state() = state;
}

QStringList RecordedPages::calls() const
{
    QStringList lines;
    for (size_t index = 0; index < pages_.size(); ++index) {
        lines << QStringLiteral("page %1").arg(index + 1);
        lines << pages_[index].calls();
    }
    return lines;
}

} // namespace Drucken1
