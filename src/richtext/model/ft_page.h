#pragma once

#include "richtext/model/ft_base.h"

#include <memory>
#include <vector>

class FTInsertionPoint;
class FTParagraph;
class FTParagraphProxy;
class FTPicture;
namespace platform {
class Graphics;
}

// One composed page: its paragraph proxies from top to bottom, its number, and heights
// summed per bucket of 25 proxies so the long page of normal view is searched quickly.
class FTPage : public FTBase {
public:
    explicit FTPage(RichTextControl *control);
    ~FTPage() override;

    void audit() override;
    void addParagraph(FTParagraph &paragraph, double composePosition);
    void addParagraph(const std::shared_ptr<FTParagraphProxy> &proxy);
    void clear() { paragraphs_.clear(); }
    double computePositions();
    int findPositionSlot(int y, double &offset) const;
    int findParagraphIndex(int y) const;
    int findParagraphPosition(int index) const;
    FTParagraphProxy *findParagraph(int x, int y, double scale, bool verticalOnly) const;
    bool isPointBeforeParagraphs(int y) const;
    bool isPointAfterParagraphs(int y) const;
    void setInsertionPointToEnd(bool toStart);
    int getFirstLineId() const;
    FTParagraphProxy *getParagraph(int index) const;
    int getParagraphCount() const { return static_cast<int>(paragraphs_.size()); }
    int getAbsolutePage() const { return absolutePage_; }
    void setAbsolutePage(int page) { absolutePage_ = page; }
    void markAllParagraphsDirty();
    void markVisibleNormalModeParagraphsDirty();
    void removeParagraph(int index);
    void removeProxy(int id);
    bool containsPicture(const FTPicture *picture) const;
    bool findPictureCoordinates(const FTPicture *picture, int &x, int &y) const;

    // Draws the page's content onto a page-sized surface whose background is already filled
    // (page view and printing): PrePageDraw, the proxies (the first without its space before),
    // the margin guides on screen when the control shows them, PostPageDraw.
    void drawPageViewMode(platform::Graphics &g, const FTInsertionPoint *ip, bool printing, double scale);
    // Draws the part of the long page that a display-sized surface shows when the document
    // is scrolled to y (0 or negative), the same way: events, proxies, margin guides.
    void drawNormalViewMode(platform::Graphics &g, int y, const FTInsertionPoint *ip);

private:
    double displayScale() const;
    void drawNormalViewMarginGuides(platform::Graphics &g, int y, double ds);
    void frameTextArea(platform::Graphics &g, int x, int y, int width, int height);
    // The normal-view window clamped to the proxy list.
    void normalWindow(int &first, int &last) const;

    int absolutePage_ = 0;
    int endParagraphNormalMode_ = 0;
    std::vector<std::shared_ptr<FTParagraphProxy>> paragraphs_;
    std::vector<int> positions_;
    int startParagraphNormalMode_ = 0;
};
