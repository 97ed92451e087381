#pragma once

#include "richtext/model/ft_base.h"
#include "richtext/model/ft_structures.h"

#include <memory>

class FTInsertionPoint;
class FTPage;
class FTParagraph;
class FTPicture;
namespace platform {
class Graphics;
}

// The part of one paragraph that lies on one page: a run of the paragraph's composed lines,
// the page's number, where composition placed it and where it was last drawn.
class FTParagraphProxy : public FTBase {
public:
    FTParagraphProxy(RichTextControl *control, FTParagraph *paragraph, int page, int lineStart, int lineEnd,
                     double composePosition);

    // Leaves the paragraph's and the page's proxy lists and drops the paragraph.
    void clear();
    void audit() override;

    int getPage() const { return page_; }
    int getAbsolutePage() const { return page_; }
    void setPage(const FTPage &page);
    int getLineStart() const { return lineStart_; }
    int getLineEnd() const { return lineEnd_; }
    int getLineCount() const { return lineEnd_ - lineStart_ + 1; }
    void getStartAndEndLines(int &first, int &last) const { first = lineStart_; last = lineEnd_; }
    double getComposePosition() const { return composePosition_; }
    // Moves a proxy whose lines did not change to another place of the page layout.
    void place(int page, double composePosition) { page_ = page; composePosition_ = composePosition; }
    int getProxyId() const { return id_; }
    FTParagraph *getParent() const { return parent_; }
    double getYPosition() const { return yPos_; }
    int getParagraphStart() const { return int(yPos_); }
    void setXPosition(double x) { xPos_ = x; }
    void setYPosition(double y) { yPos_ = y; }
    double getXPosition() const { return xPos_; }

    // Height in whole pixels at the scale; at scale 1 from a cache filled on first use.
    double getHeight(bool withBeforeSpace, double scale);

    // --- hit tests (page coordinates of the last drawing) ---------------------------------
    bool isPointInParagraph(bool withBeforeSpace, int x, int y, bool verticalOnly, double scale) const;
    bool isPointBeforeParagraph(int y) const { return double(y) < yPos_; }
    bool isPointAfterParagraph(bool withBeforeSpace, int y) const;
    // The caret offset in the paragraph at the point, with its bias.
    int findOffset(int x, int y, int firstLine, int lastLine, bool &bias) const;
    double findLineHeightToOffset(int offset, bool toTop, double scale) const;

    // --- pictures ---------------------------------------------------------------------------
    bool containsPicture(const FTPicture *picture) const;
    bool findPictureCoordinates(const FTPicture *picture, int &x, int &y) const;
    // The first picture of the proxy's lines whose box holds the page point.
    FTPicture *isPointInPicture(int x, int y, double scale) const;

    // --- drawing ----------------------------------------------------------------------------
    int drawPageView(platform::Graphics &g, bool drawBeforeSpace, double y, const FTInsertionPoint *ip,
                     bool printing, double scale);
    int drawNormalView(platform::Graphics &g, bool drawBeforeSpace, double y, const FTInsertionPoint *ip);
    bool getDrawBeforeSpace() const { return drawBeforeSpace_; }

private:
    double displayScale() const;
    int drawLines(platform::Graphics &g, double y, bool printing, double printScale, const FTInsertionPoint *ip);
    void drawBackground(platform::Graphics &g, int x, int y, bool printing, double printScale);
    void drawInsertionPoint(platform::Graphics &g, double x, double y, double right, const FTInsertionPoint *ip);

    double composePosition_ = 0;
    bool drawBeforeSpace_ = false;
    DoubleCache heightCache_;
    int id_ = 0;
    int lineEnd_ = 0;
    int lineStart_ = 0;
    int page_ = 0;
    FTParagraph *parent_ = nullptr;
    double xPos_ = 0;
    double yPos_ = 0;
};

using FTParagraphProxyPtr = std::shared_ptr<FTParagraphProxy>;
