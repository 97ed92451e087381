#pragma once

#include "printing/page_layer.h"

#include <QPainter>
#include <QPicture>

#include <memory>
#include <vector>

class QPagedPaintDevice;

namespace Drucken1 {

// Preview pages: one recorded page picture per page, as large as the page at the current
// scale; a finished page goes into its slot `globalsModule::bild` of the page list.
class PreviewPictures : public PageDevice {
public:
    PreviewPictures(double widthPoints, double heightPoints);
    ~PreviewPictures() override;

    platform::Graphics &graphics() override { return *graphics_; }
    void nextPage(double widthPoints, double heightPoints) override;
    void finish() override;

private:
    void startPicture(double widthPoints, double heightPoints);

    QPicture picture_;
    QPainter painter_;
    std::unique_ptr<platform::PainterGraphics> graphics_;
    int slot_ = 0;
    QRect bounds_;
};

// A printer or PDF: one painter over all pages; a page break keeps the text settings.
// Coordinates are taken from the paper's corner (the device should print the full page).
class PagedDevicePages : public PageDevice {
public:
    explicit PagedDevicePages(QPagedPaintDevice &device);
    ~PagedDevicePages() override;

    platform::Graphics &graphics() override { return *graphics_; }
    void nextPage(double widthPoints, double heightPoints) override;
    void finish() override;
    // False when the device could not be opened for painting.
    bool isActive() const { return painter_.isActive(); }

private:
    QPagedPaintDevice &device_;
    QPainter painter_;
    std::unique_ptr<platform::PainterGraphics> graphics_;
};

// Recorded pages for tests and golden files. `keepState`: a page break keeps the text
// settings, as a printer does; otherwise each page starts with a fresh surface, as a preview
// picture does.
class RecordedPages : public PageDevice {
public:
    RecordedPages(double widthPoints, double heightPoints, bool keepState);

    platform::Graphics &graphics() override { return pages_.back(); }
    void nextPage(double widthPoints, double heightPoints) override;

    int pageCount() const { return int(pages_.size()); }
    const platform::RecordingGraphics &page(int index) const { return pages_.at(size_t(index)); }
    // Every call, each page introduced by a line "page N".
    QStringList calls() const;

private:
    std::vector<platform::RecordingGraphics> pages_;
    bool keepState_;
};

} // namespace Drucken1
