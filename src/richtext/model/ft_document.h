#pragma once

#include "richtext/model/ft_base.h"
#include "richtext/model/ft_insertion_offset.h"
#include "richtext/model/ft_structures.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

class FTCharacterStyle;
class FTInsertionPoint;
class FTPage;
class FTParagraph;
class FTParagraphProxy;
class FTParagraphStyle;
class FTPicture;
class FTSegment;
class FTTabStop;
class FTUpdateDataTimer;
namespace platform {
class Graphics;
}

// The text one control shows and edits: its paragraphs, its composed pages, its style
// registries and default tab stops, the page size and margins, and what must be recomposed.
// Layout is in points at 72 per inch; composition runs at zoom 1 whatever the display zoom.
// What printing needs of the printer: its resolution and the printable area and paper in
// dots; the paper's edges relative to the printable area's origin (0 or negative).
struct PrinterSetup {
    double resolution = 72;
    double printableWidth = 612;
    double printableHeight = 792;
    double paperWidth = 612;
    double paperHeight = 792;
    double paperLeft = 0;
    double paperTop = 0;
};

class FTDocument : public FTBase {
public:
    FTDocument(RichTextControl *control, const QColor &background);
    ~FTDocument() override;
    FTDocument(const FTDocument &) = delete;
    FTDocument &operator=(const FTDocument &) = delete;

    std::unique_ptr<FTDocument> clone(RichTextControl *control) const;
    void dispose();
    void audit() override;
    QString dump() const;
    int operator_compare(const FTDocument &other) const;

    // --- paragraph list ---------------------------------------------------------------------
    FTParagraph *addNewParagraph(FTParagraph *after);
    // Inserts an existing paragraph at the index (appends past the end) and renumbers.
    void insertParagraph(int index, const std::shared_ptr<FTParagraph> &paragraph);
    // Removes the paragraph at the index, with its proxies, and renumbers.
    void removeParagraph(int index);
    FTParagraph *getParagraph(int index) const;
    std::shared_ptr<FTParagraph> getParagraphPtr(int index) const;
    int getParagraphCount() const { return static_cast<int>(paragraphs_.size()); }
    FTParagraph *getNextParagraph(int index) const { return getParagraph(index + 1); }
    FTParagraph *getPreviousParagraph(int index) const { return getParagraph(index - 1); }
    int findParagraphIndex(int id) const;
    int getParagraphStart(const FTParagraph &paragraph) const;
    int getParagraphStart(int index) const;
    int getNextAbsoluteIndex() const { return getParagraphCount(); }
    void updateParagraphIndexes(int from);
    void clearParagraphs();

    // --- page geometry (inches unless named a length: points at scale 1) ---------------------
    double getPageWidth() const { return docMargins_.pageWidth; }
    double getPageHeight() const { return docMargins_.pageHeight; }
    void setPageSize(double width, double height);
    DocumentMargins getDocumentMargins() const { return docMargins_; }
    void setDocumentMargins(const DocumentMargins &margins);
    double getTopMargin() const { return margins_.top; }
    double getBottomMargin() const { return margins_.bottom; }
    double getLeftMargin() const { return margins_.left; }
    double getRightMargin() const { return margins_.right; }
    void setTopMargin(double inches) { margins_.top = inches; }
    void setBottomMargin(double inches) { margins_.bottom = inches; }
    void setLeftMargin(double inches) { margins_.left = inches; }
    void setRightMargin(double inches) { margins_.right = inches; }
    DisplayMargins getDisplayMargins() const { return margins_; }
    void setDisplayMargins(const DisplayMargins &margins) { margins_ = margins; }
    void setMargins(double left, double right, double top, double bottom);
    void setMargins(const DisplayMargins &margins);
    double getResolution() const { return resolution_; }
    void setResolution(int resolution) { resolution_ = resolution; }
    int getPageSpace() const { return pageSpace_; }
    void setPageSpace(int pixels) { pageSpace_ = pixels; }
    void setNormalViewLength(double inches) { normalViewPageHeight_ = inches; }
    QColor getPageBackgroundColor() const { return pageBackgroundColor_; }
    void setPageBackgroundColor(const QColor &color) { pageBackgroundColor_ = color; }
    void computeBorderColors(const QColor &color);
    QColor getPageBorderColor(int index) const { return borderColors_.at(index); }
    double getPageWidthLength() const;
    int getPageHeightLength() const;
    double getLeftMarginWidth() const;
    double getRightMarginWidth() const;
    double getMarginWidth() const;
    double getMarginHeight() const;
    int getPageTop(int page, double scale) const;
    int getStartOfPageDistance(int page) const;
    double getTotalPageLength() const;

    // --- styles and default tab stops ------------------------------------------------------
    void addCharacterStyle(const std::shared_ptr<FTCharacterStyle> &style);
    void addParagraphStyle(const std::shared_ptr<FTParagraphStyle> &style);
    FTCharacterStyle *getCharacterStyle(int id) const;
    FTCharacterStyle *getCharacterStyle(const QString &name) const;
    bool hasCharacterStyle(const QString &name) const { return getCharacterStyle(name) != nullptr; }
    FTParagraphStyle *getParagraphStyle(int id) const;
    FTParagraphStyle *getParagraphStyle(const QString &name) const;
    bool hasParagraphStyle(const QString &name) const;
    FTParagraphStyle *getDefaultParagraphStyle() const { return defaultParagraphStyle_.get(); }
    std::shared_ptr<FTParagraphStyle> createDefaultParagraphStyle();
    void addDefaultTabStops(int tabType, double interval);
    void addDefaultTabStop(int tabType, double position);
    const std::vector<std::shared_ptr<FTTabStop>> &getDefaultTabStops() const { return defaultTabStops_; }
    const QHash<int, std::shared_ptr<FTCharacterStyle>> &getCharacterStyles() const { return characterStyles_; }
    const QHash<QString, std::shared_ptr<FTParagraphStyle>> &getParagraphStyles() const { return paragraphStyles_; }
    void clearCharacterStyles() { characterStyles_.clear(); }
    void clearParagraphStyles() { paragraphStyles_.clear(); }
    void setDefaultParagraphStyle(const std::shared_ptr<FTParagraphStyle> &style) { defaultParagraphStyle_ = style; }

    // The four identification strings of the document XML ("version": c, ft, fv, dt).
    struct XmlIdentity {
        QString creator;
        QString fileType;
        QString fileVersion;
        QString documentTag;
    };
    XmlIdentity xmlIdentity;

    // --- dirty tracking and the background pass ------------------------------------------------
    void setDirtyParagraph(int index);
    void clearDirtyParagraphs() { dirtyIndexes_.clear(); }
    bool hasDirtyParagraphs() const { return !dirtyIndexes_.empty(); }
    void markAllPagesDirty() { allPagesDirty_ = true; }
    void markAllParagraphsDirty();
    void markAllVisibleParagraphsDirty(int pagesBefore, int pagesAfter);
    void scanForDirtyParagraphs();
    int findVisiblePage(int displayY) const;
    void notifyChangeScale();
    void scale();
    void startThreads();
    void releaseThreads();
    void restartUpdateData();

    // --- repagination and the page list --------------------------------------------------------
    void compose();
    FTPage *getPage(int pageIndex) const;
    int getNumberOfPages() const { return static_cast<int>(pages_.size()); }
    void clearPages();
    FTPage *addNewPage(int pageIndex, bool force);
    void checkPicture(FTPicture &picture);
    void checkPictureSizes();
    // Empties the document to one page and one empty paragraph and composes it.
    void deleteAll();

    // --- drawing and printing ------------------------------------------------------------------
    // Draws page `page` as page view shows it, onto a page-sized surface at the scale.
    void drawPage(platform::Graphics &g, int page, double scale, bool printing);
    // Draws the visible part onto the control's display: x is the pages' left edge, y the
    // display position of the document's top (0 or negative), height the display's height.
    // Each page is drawn into the clipping page and copied onto the display.
    void draw(platform::Graphics &display, int x, int y, int height);
    // Remakes the clipping page when the page size or the display scale changed.
    void adjustClippingPage();
    const QImage &getClippingPage() const { return clippingPage_; }
    // Lays the document out for the printer's printable area and draws the pages
    // firstPage..lastPage (0-based) onto g at the printer's scale, calling nextSheet before
    // every page but the first. Page size, margins and zoom are restored on every exit, also
    // when drawing fails.
    void print(platform::Graphics &g, const PrinterSetup &setup, int firstPage, int lastPage,
               const std::function<void()> &nextSheet);

    // --- pictures ------------------------------------------------------------------------------
    // The first page holding the picture; none when no page does.
    FTPage *findPageContainingPicture(const FTPicture *picture) const;

    FTInsertionPoint *getInsertionPoint() const { return insertionPoint_.get(); }

    // --- selection (the editing operations build on these) ---------------------------------
    // Copies of the selection's start and end; without a selection both stand at the caret.
    void getSelectionRange(FTInsertionOffset &start, FTInsertionOffset &end) const;
    bool isSelected() const;
    // Selects start..end (an unset start clears the selection).
    void setSelectionRange(const FTInsertionOffset &start, const FTInsertionOffset &end);
    // A detached copy of the text between two positions (empty for a reversed range).
    std::unique_ptr<FTSegment> getSegment(const FTInsertionOffset &start, const FTInsertionOffset &end) const;
    FTUpdateDataTimer *getUpdateDataTimer() const { return updateDataTimer_.get(); }
    bool isAllPagesDirty() const { return allPagesDirty_; }

protected:
    void checkFirstParagraph();
    void composeParagraphs(int &firstParagraph, int &lastParagraph, bool &layoutChanged);
    void composePageViewPages();
    int composePageProxies(int firstParagraph, int lastParagraph);
    bool placeParagraph(FTParagraph &p, int &page, double &position, bool &pageUsed, double available);
    void composePagePages(int firstPage, int lastPage, bool toEnd);
    int findStartParagraph(int page) const;
    void composeNormalViewPages();
    void composeNormalProxies(int firstParagraph, int lastParagraph);
    void composeNormalPages();

private:
    FTPage *appendPage();
    int displayHeight() const;
    double displayScale() const;
    void drawMarginGuides(platform::Graphics &g, double scale, double top);
    void drawOnClippingPage(const std::function<void(platform::Graphics &)> &paint);

    bool allPagesDirty_ = false;
    std::array<QColor, 7> borderColors_;
    QImage clippingPage_;
    int displayHeight_ = 792;   // the display's height as last drawn
    QHash<int, std::shared_ptr<FTCharacterStyle>> characterStyles_;
    std::shared_ptr<FTParagraphStyle> defaultParagraphStyle_;
    std::vector<std::shared_ptr<FTTabStop>> defaultTabStops_;
    std::unordered_set<int> dirtyIndexes_;
    DocumentMargins docMargins_{8.5, 11.0};
    std::unique_ptr<FTInsertionPoint> insertionPoint_;
    DisplayMargins margins_{0.5, 1.0, 0.4, 0.4};
    double normalViewPageHeight_ = 0;
    QColor pageBackgroundColor_ = QColor(255, 255, 255);
    std::vector<std::unique_ptr<FTPage>> pages_;
    int pageSpace_ = 10;
    std::vector<std::shared_ptr<FTParagraph>> paragraphs_;
    QHash<QString, std::shared_ptr<FTParagraphStyle>> paragraphStyles_;
    PrintMarginOffset printOffset_;
    double resolution_ = 72;
    std::unique_ptr<FTUpdateDataTimer> updateDataTimer_;
    FTInsertionOffset selectStart_;
    FTInsertionOffset selectEnd_;
};
