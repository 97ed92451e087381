#pragma once

#include "richtext/model/ft_base.h"
#include "richtext/model/ft_insertion_offset.h"
#include "richtext/model/ft_structures.h"
#include "richtext/model/picture_budget.h"
#include "richtext/model/picture_data_in_xml.h"
#include "richtext/model/style_id_map.h"
#include "platform/byte_chunks.h"
#include "platform/printer_setup.h"
#include "platform/text_files.h"
#include "platform/text_size.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>

#include <array>
#include <climits>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

class FTCharacterStyle;
class FTInsertionPoint;
class FTObject;
class FTStyleRun;
class FTPage;
class FTParagraph;
class PictureDecoding;
class FTParagraphProxy;
class FTParagraphStyle;
class FTPicture;
class FTSegment;
class FTTabStop;
class FTUpdateDataTimer;
class QDomDocument;
class QDomElement;
class QXmlStreamWriter;
class DocumentXmlInput;
namespace platform {
class ByteSource;
class Graphics;
}

// The text one control shows and edits: its paragraphs, its composed pages, its style
// registries and default tab stops, the page size and margins, and what must be recomposed.
// Layout is in points at 72 per inch; composition runs at zoom 1 whatever the display zoom.
class FTDocument : public FTBase {
public:
    FTDocument(RichTextControl *control, const QColor &background);
    ~FTDocument() override;
    FTDocument(const FTDocument &) = delete;
    FTDocument &operator=(const FTDocument &) = delete;

    std::unique_ptr<FTDocument> clone(RichTextControl *control) const;
    void dispose();
    // For a document given up, not to be shown or edited again: lets go of a part of it, at
    // most `count` of its pages or else of its paragraphs (the last ones of each), and
    // answers whether any is left; what is left goes with the document.
    bool letGoOfSome(int count);
    void audit() override;
    QString dump() const;
    int operator_compare(const FTDocument &other) const;

    // --- paragraph list ---------------------------------------------------------------------
    FTParagraph *addNewParagraph(FTParagraph *after);
    // Inserts an existing paragraph at the index (appends past the end) and renumbers.
    void insertParagraph(int index, const std::shared_ptr<FTParagraph> &paragraph);
    // Removes the paragraph at the index, with its proxies, and renumbers.
    void removeParagraph(int index);
    // The empty paragraph that layout puts in front of a first paragraph starting a page, put
    // there now, the caret staying with its text: an edit at the text's start that gives the
    // first paragraph a page break holds it as its own, and its undo takes it out again.
    // Nothing while a run of insertions is open.
    void placeParagraphInFrontOfFirstPage();
    // Puts `paragraphs` in place of the `count` paragraphs from `first` on and answers those,
    // taken out whole (their proxies let go); the ones put in are to be composed.
    std::vector<std::shared_ptr<FTParagraph>> replaceParagraphs(int first, int count,
                                                                std::vector<std::shared_ptr<FTParagraph>> paragraphs);
    // While it lives, paragraphs put in one after another behind the place where the first of
    // them went in cost what they are, wherever that place is: from the second on (from the
    // first without pagination in steps, where an insertion numbers those behind it), the
    // paragraphs behind them wait outside the list (nothing done meanwhile may look for them)
    // and come back behind the new ones, numbered once, when it ends; one paragraph alone goes
    // in as without it. One at a time: an inner one leaves the outer at work. Every insertion
    // of the document that may put in many paragraphs runs within one.
    class RunOfInsertions {
    public:
        explicit RunOfInsertions(FTDocument &document);
        ~RunOfInsertions();
        RunOfInsertions(const RunOfInsertions &) = delete;
        RunOfInsertions &operator=(const RunOfInsertions &) = delete;

    private:
        friend class FTDocument;
        // The paragraphs from `from` on wait, with their dirty marks and the pending cut.
        void holdBack(int from);

        FTDocument &document_;
        bool open_ = false;
        bool placedOne_ = false;   // a paragraph went in in front of others
        bool holding_ = false;
        std::vector<std::shared_ptr<FTParagraph>> behind_;
        std::vector<int> dirtyBehind_;   // counted from the first of them
        std::optional<int> pendingBehind_;
    };
    FTParagraph *getParagraph(int index) const;
    std::shared_ptr<FTParagraph> getParagraphPtr(int index) const;
    int getParagraphCount() const { return static_cast<int>(paragraphs_.size()); }
    FTParagraph *getNextParagraph(int index) const { return getParagraph(index + 1); }
    FTParagraph *getPreviousParagraph(int index) const { return getParagraph(index - 1); }
    int findParagraphIndex(int id) const;
    int getParagraphStart(const FTParagraph &paragraph) const;
    int getParagraphStart(int index) const;
    int getNextAbsoluteIndex() const { return getParagraphCount(); }
    // Numbers the paragraphs from `from` on by their places.
    void updateParagraphIndexes(int from);
    // With pagination in steps an insertion or removal is noted instead of numbering every
    // later paragraph again (an edit then touches none far behind it): a paragraph whose
    // index is getFirstPlaceChange() or more follows the changes it has not seen when asked.
    // The idle pass numbers every paragraph again once the pages are done.
    int getFirstPlaceChange() const { return firstPlaceChange_; }
    std::size_t getPlaceChangeCount() const { return placeChanges_.size(); }
    void followPlaceChanges(const FTParagraph &paragraph, int &index, std::size_t &seen) const;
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
    // The control shows the frame around the text area.
    bool showMarginGuides() const;

    // --- what the text holds ----------------------------------------------------------------
    // What the text holds now (see platform::TextSize): the count of its paragraphs kept with
    // the document as they come and go, each one that changed since the last question counted
    // again (so a question costs what changed). The styles the text may use are the
    // document's catalogue, not its text: a host gives them, a reader adds to them.
    platform::TextSize textSize() const;
    // A paragraph of the list changed (FTParagraph::forgetSharedCopy tells it once).
    void paragraphSizeChanged(FTParagraph &paragraph) const;
    // How far a reading or a composition is: `done` of `inAll`.
    using Watch = std::function<void(qint64 done, qint64 inAll)>;
    // While one is held, each paragraph the document begins (as every reader begins them: RTF,
    // document XML, plain text) first checks that the text read so far holds no more than
    // `limits`, and throws platform::TextBeyondLimits when it holds more; `check` does the same
    // for the last paragraph, once the reading has ended.
    // A watch, when given, hears from the readers how far they are in their input (`done` of
    // `inAll` bytes, `inAll` 0 when unknown) at least every few hundred kilobytes and at every
    // paragraph; it may throw (platform::ReadingStopped) to end the reading there.
    class ReadingLimits {
    public:
        ReadingLimits(FTDocument &document, const platform::TextSize &limits, Watch watch = {});
        ~ReadingLimits();
        ReadingLimits(const ReadingLimits &) = delete;
        ReadingLimits &operator=(const ReadingLimits &) = delete;
        void check() const { document_.checkReadingLimits(); }

    private:
        FTDocument &document_;
        std::optional<platform::TextSize> before_;
        Watch watchBefore_;
    };
    // The limits a reading is held within, if any: a reader checks what it holds of a paragraph
    // it has not ended against them as it reads.
    const std::optional<platform::TextSize> &readingLimits() const { return readingLimits_; }
    // A reader tells the characters of the catalogue it has read so far (the names of styles and
    // fonts, what a host keeps beside the text): no part of what the limits count, they are held
    // to their own bound (limits::CatalogueCharacters) while limits are in force; past it the
    // reading ends with platform::TextBeyondLimits.
    void catalogueRead(qint64 characters) const;
    // A reader tells the watch of the limits in force, if any, how far it is in its input.
    void readingAt(qint64 done, qint64 inAll) const
    {
        if (readingWatch_)
            readingWatch_(done, inAll);
    }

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
    void clearParagraphStyles()
    {
        paragraphStyles_.clear();
        paragraphStylesChanged();
    }
    void setDefaultParagraphStyle(const std::shared_ptr<FTParagraphStyle> &style)
    {
        defaultParagraphStyle_ = style;
        paragraphStylesChanged();
    }
    // Counts the changes of the paragraph styles, the default one included: the name a
    // paragraph's style id stands for may have changed with any of them.
    int paragraphStylesVersion() const { return paragraphStylesVersion_; }

    // --- dirty tracking and the background pass ------------------------------------------------
    void setDirtyParagraph(int index);
    void clearDirtyParagraphs() { dirtyIndexes_.clear(); }
    bool hasDirtyParagraphs() const { return !dirtyIndexes_.empty(); }
    // Whether every paragraph is marked (the marks are distinct places of the list).
    bool isEveryParagraphMarked() const { return dirtyIndexes_.size() == paragraphs_.size(); }
    void markAllPagesDirty() { allPagesDirty_ = true; }
    // Paragraphs from `from` on moved by delta places (one was inserted or removed): their
    // marks move with them.
    void shiftDirtyParagraphs(int from, int delta);
    void markAllParagraphsDirty();
    void markAllVisibleParagraphsDirty(int pagesBefore, int pagesAfter);
    void scanForDirtyParagraphs();
    int findVisiblePage(int displayY) const;
    void notifyChangeScale();
    void scale();
    void startThreads();
    void releaseThreads();
    void restartUpdateData();
    // The decoded pixels the document's pictures may hold at one time.
    PictureBudget &pictureBudget() { return pictureBudget_; }
    // The decodes of the document's pictures on threads of their own (made when first asked for).
    PictureDecoding &pictureDecoding();

    // --- repagination and the page list --------------------------------------------------------
    void compose();
    FTPage *getPage(int pageIndex) const;
    // The pages known; while pagination is pending an estimate (see paginatedPages).
    int getNumberOfPages() const { return static_cast<int>(pages_.size()); }

    // --- watching a composition ----------------------------------------------------------------
    // While one is held, the composition (the marking of every paragraph, the composition of
    // their lines and their cut into pages) tells the watch how far it is (`done` of `inAll`
    // paragraphs) every few dozen paragraphs or lines, with the control's updates held back:
    // what the watch serves meanwhile (events) neither composes nor draws the text half
    // composed. The watch may throw (platform::ReadingStopped) to end the composition there;
    // the document is then left half composed, to be given up.
    class CompositionWatch {
    public:
        CompositionWatch(FTDocument &document, Watch watch);
        ~CompositionWatch();
        CompositionWatch(const CompositionWatch &) = delete;
        CompositionWatch &operator=(const CompositionWatch &) = delete;

    private:
        FTDocument &document_;
        Watch watchBefore_;
    };
    bool isCompositionWatched() const { return bool(compositionWatch_); }
    // A step of the composition at the paragraph of index `paragraph`: without a watch it
    // costs a test, with one a count.
    void composingAt(int paragraph) const
    {
        if (compositionWatch_ && ++composingSteps_ % kComposingStepsWatched == 0)
            tellCompositionWatch(paragraph);
    }
    // A paragraph is marked in a fraction of a microsecond, a line composed in a few: the
    // watch hears within a millisecond or so, and costs next to nothing beside the steps.
    static constexpr int kComposingStepsWatched = 64;

    // --- pagination in steps -------------------------------------------------------------------
    // With steps on (the control that shows the document turns them on), compose() cuts pages
    // only through the pages on display and a few beyond, and through the caret's paragraph.
    // The paragraphs after that are pending: they keep the proxies of an earlier cut until
    // paginateSome (the control's idle pass) or paginateThrough/finishPagination cuts them.
    // Meanwhile the page list keeps the length it had (the scroll bar's estimate), and only
    // the pages before paginatedPages() hold what a complete pagination puts on them.
    void setPaginationInSteps(bool on) { paginationInSteps_ = on; }
    bool isPaginationPending() const { return pendingParagraph_ < getParagraphCount(); }
    int firstPendingParagraph() const { return pendingParagraph_; }
    int paginatedPages() const;
    // The page count (while pending, what the paragraphs cut so far promise), for the
    // scroll bar.
    int estimatedPageCount() const;
    // Cuts up to `paragraphs` pending paragraphs (compositions waiting first); true while
    // some are still pending.
    bool paginateSome(int paragraphs);
    // Cuts pending paragraphs until the pages up to `page` are complete and the paragraph at
    // index `paragraph` is cut.
    void paginateThrough(int page, int paragraph);
    // Cuts every pending paragraph. What needs all pages (their number, the last page,
    // printing, a comparison with a complete pagination) calls this first.
    void finishPagination();
    void clearPages();
    // Makes page pageIndex ready to be filled: beyond the list, appends the page the host
    // answers NewPage with (a plain page when it answers none); else empties that page.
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
    void draw(platform::Graphics &display, int x, int y, int width, int height);
    // Remakes the clipping page when the page size or the display scale changed. Drawing does
    // this first, so a document that is only read, written or printed never makes one.
    void adjustClippingPage();
    const QImage &getClippingPage() const { return clippingPage_; }
    // Takes the clipping page of the document this one takes the place of in its control.
    void takeClippingPageOf(FTDocument &replaced) { clippingPage_ = std::exchange(replaced.clippingPage_, QImage()); }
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

    // A detached copy of the text between two positions (empty for a reversed range).
    std::unique_ptr<FTSegment> getSegment(const FTInsertionOffset &start, const FTInsertionOffset &end) const;
    // A document of its own holding a copy of the text between two positions, with this
    // document's page size, margins, styles and default tab stops, bound to `control` (which
    // takes this document's control's defaults and must outlive the copy). Later changes of
    // either document leave the other as it is: what a copy to the clipboard keeps.
    std::unique_ptr<FTDocument> copyOfRange(RichTextControl &control, const FTInsertionOffset &start,
                                            const FTInsertionOffset &end) const;
    // The same without paragraphs: what is written around them (page size, margins, styles,
    // default tab stops, the identification strings).
    std::unique_ptr<FTDocument> copyOfSettings(RichTextControl &control) const;


    // --- caret and selection -------------------------------------------------------------
    // Which end of the selection the caret holds.
    enum AnchorTag { AnchorLeft = 0, AnchorRight = 1, AnchorNone = 2 };
    int getAnchor() const { return anchor_; }
    FTInsertionOffset getInsertionOffset() const;
    void setInsertionPoint(const FTInsertionOffset *offset, bool recompute);
    void setInsertionPoint(const FTInsertionOffset &offset, bool recompute) { setInsertionPoint(&offset, recompute); }
    void setInsertionPoint(FTParagraph *paragraph, int offset, bool recompute);
    void setInsertionPoint(int paragraph, int offset, bool recompute);
    void resetInsertionCaret();
    void blinkCaret(bool on);
    // A picture in resize mode counts as a selection of its one character.
    bool isSelected() const;
    // Copies of the selection's ends (unset copies when nothing is selected).
    void getSelectionRange(FTInsertionOffset &start, FTInsertionOffset &end) const;
    void setSelectionRange();
    // Stores copies of start..end; a reversed pair clears the selection.
    void setSelectionRange(const FTInsertionOffset &start, const FTInsertionOffset &end);
    void setSelectionRange(int startParagraph, int startOffset, int endParagraph, int endOffset);
    // Selects a range in either order (nothing while the control inhibits selections).
    void selectSegment(FTInsertionOffset start, FTInsertionOffset end);
    void selectSegment(int startParagraph, int startOffset, int endParagraph, int endOffset);
    void selectAll();
    void deselectAll();
    void reselect();
    bool isPositionSelected(const FTInsertionOffset &position) const;
    int getSelectionLength() const;
    // The paragraphs the selection covers text of (a selection ending at the start of a later
    // paragraph leaves that one out), else the caret's: what the paragraph commands format.
    void getSelectedParagraphIndexes(int &first, int &last) const;
    std::vector<FTParagraph *> getSelectedParagraphs() const;
    void markDirtySelectedParagraphs();
    void setAnchor();
    void updateSelectionAndAnchor(bool keep, const FTInsertionOffset &start, const FTInsertionOffset &end);

    // --- picture resize mode ---------------------------------------------------------------
    bool isInResizeMode() const { return getResizePicture() != nullptr; }
    FTPicture *getResizePicture() const;
    FTParagraph *getResizeParagraph() const;
    int getResizeHandle() const { return resizeHandle_; }
    bool isPointInPicture(int x, int y, int scroll, int visibleHeight, FTParagraph *&paragraph,
                          FTPicture *&picture) const;
    void setResizePicture(FTPicture *picture, FTParagraph *paragraph, int x, int y);
    void setResizePicture(FTPicture *picture, FTParagraph *paragraph);
    void setResizePicture(FTParagraph *paragraph, int position, int x, int y);
    void setResizePicture();
    void setResizePictureAtOffset(const FTInsertionOffset &position);
    void findResizeModePicture(int x, int y);
    void deselectResizePictures();
    void clearResizePicture();

    // --- hit testing, lines and words --------------------------------------------------------
    bool findInsertionPoint(int x, int y, bool &bias);
    int findLineOffset(FTParagraph *paragraph, int x, int line, double scale) const;
    void findSelectionLines(int &firstParagraph, int &firstLine, int &lastParagraph, int &lastLine) const;
    bool isOffsetBetweenLines(const FTInsertionOffset &position) const;
    QString getCharacter(const FTInsertionOffset &position) const;
    // The UTF-16 units of the character after (`forward`) or before the position in its
    // paragraph: 2 for a surrogate pair, else 1. Caret steps and single deletions take them whole.
    int characterUnits(const FTInsertionOffset &position, bool forward) const;
    FTInsertionOffset findWordBoundaryAtInsertion(bool forward, bool withDividers) const;
    bool findWordBoundaryAtInsertion(FTInsertionOffset &start, FTInsertionOffset &end) const;
    bool findWordBoundaryAtOffset(const FTInsertionOffset &position, FTInsertionOffset &start,
                                  FTInsertionOffset &end) const;
    int getLength() const;
    int getLineCount() const;
    int getWordCount() const;

    // --- caret movement ----------------------------------------------------------------------
    // One character to the right (delta 1) or to the left (delta -1).
    void moveInsertionPoint(int delta, bool recompute);
    void moveInsertionPointByLine(int delta, int x, double scale);
    void moveToLine(FTParagraph *paragraph, int line, int x, double scale);
    void moveInsertionPointToBeginning(bool recompute);
    void moveInsertionPointToEnd(bool recompute);
    void moveInsertionPointToLineStart(bool recompute);
    void moveInsertionPointToLineEnd(bool recompute);
    void moveToPage(int page);
    FTInsertionOffset newInsertionOffset(const FTInsertionOffset &position);
    FTInsertionOffset newInsertionOffset(int paragraph, int offset);

    // --- selection extension (the ends are changed in place; true: a selection remains) ---------
    // Grows or shrinks the selection by one character, to the right (delta 1) or left (-1).
    void addToSelection(int delta);
    bool addToSelectionAnchorLeft(int delta, int length, FTInsertionOffset &start, FTInsertionOffset &end);
    bool addToSelectionAnchorRight(int delta, int length, FTInsertionOffset &start, FTInsertionOffset &end);
    bool addToSelectionAnchorNone(int delta, int length, FTInsertionOffset &start, FTInsertionOffset &end);
    void addToSelectionByLine(int delta);
    bool addToSelectionByLineAnchorLeft(int delta, FTInsertionOffset &start, FTInsertionOffset &end);
    bool addToSelectionByLineAnchorRight(int delta, FTInsertionOffset &start, FTInsertionOffset &end);
    bool addToSelectionByLineAnchorNone(int delta, FTInsertionOffset &start, FTInsertionOffset &end);
    bool addToSelectionByLineRangeCheck(int &paragraph, int &line) const;
    bool addToSelectionCheck(int startParagraph, int startOffset, int endParagraph, int endOffset, double x);

    // --- insertion -----------------------------------------------------------------------------
    // Inserts text at the caret in place of the selection; CR splits paragraphs, Tab makes tab
    // items; `style` (may be none) is the pending typing style.
    void insertString(const QString &text, const FTCharacterStyle *style);
    void insertStyleAtInsertion(FTParagraph *paragraph, int offset, const FTCharacterStyle *style);
    void insertTabCharacter(const FTInsertionOffset &position);
    static QStringList segmentString(const QString &text);
    static QStringList splitString(const QString &text, const QString &separator);
    FTStyleRun *getCurrentStyleRun() const;
    FTParagraph *insertNewParagraph();
    FTParagraph *insertNewParagraph(const FTInsertionOffset &position);
    FTParagraph *insertNewParagraph(FTParagraph *paragraph, int offset);
    void insertObject(const std::shared_ptr<FTObject> &object);
    void insertPicture(const std::shared_ptr<FTPicture> &picture);
    void insertPicture(const QImage &picture);
    void insertPageBreak(const FTInsertionOffset &position);

    // --- deletion ----------------------------------------------------------------------------
    // Backspace (forward false) or Delete at the caret, removing `units` UTF-16 units (2 for a
    // surrogate pair; a picture in resize mode goes alone); true when two paragraphs were
    // joined, `removed` then describing the paragraph that disappeared.
    bool deleteCharacter(bool forward, std::shared_ptr<FTParagraph> &removed, int units = 1);
    void deleteSelected();
    void deleteSegment(FTInsertionOffset start, FTInsertionOffset end);
    void deleteParagraph(int id);
    // deleteParagraph of the paragraph at the index, without looking for its id.
    void deleteParagraphAt(int index);
    void combineParagraphs(int index);
    // The `count` paragraphs behind the one at the index joined to it, taken out at once.
    void combineParagraphs(int index, int count);
    // A copy of the item holding the `units` characters that end at the position (a run cut
    // down to them).
    std::shared_ptr<FTObject> getObjectAtOffset(const FTInsertionOffset &position, int units = 1) const;
    FTPicture *getPictureAtOffset(const FTInsertionOffset &position) const;

    // --- character formatting of a range -------------------------------------------------------
    void changeStyle(const FTInsertionOffset &start, const FTInsertionOffset &end, int code, bool on);
    void changePlainStyle(const FTInsertionOffset &start, const FTInsertionOffset &end, bool on);
    void changeBoldStyle(const FTInsertionOffset &start, const FTInsertionOffset &end, bool on);
    void changeItalicStyle(const FTInsertionOffset &start, const FTInsertionOffset &end, bool on);
    void changeUnderlineStyle(const FTInsertionOffset &start, const FTInsertionOffset &end, bool on);
    void changeSuperscript(const FTInsertionOffset &start, const FTInsertionOffset &end, bool on);
    void changeSubscript(const FTInsertionOffset &start, const FTInsertionOffset &end, bool on);
    void changeFont(const QString &name, const FTInsertionOffset &start, const FTInsertionOffset &end);
    void changeSize(int size, const FTInsertionOffset &start, const FTInsertionOffset &end);
    void changeCharacterStyle(const FTInsertionOffset &start, const FTInsertionOffset &end, int id);
    void changeTextColor(const FTInsertionOffset &start, const FTInsertionOffset &end, const QColor &color);
    void changeBackgroundColor(const FTInsertionOffset &start, const FTInsertionOffset &end, const QColor &color);
    void changeBackgroundColor(const FTInsertionOffset &start, const FTInsertionOffset &end);
    void changeMark(const FTInsertionOffset &start, const FTInsertionOffset &end, const QColor &color);
    void changeMark(const FTInsertionOffset &start, const FTInsertionOffset &end);
    void updateWithStyle(const FTInsertionOffset &start, const FTInsertionOffset &end, const FTCharacterStyle *style);
    void changeToLowerCase(const FTInsertionOffset &start, const FTInsertionOffset &end);
    void changeToUpperCase(const FTInsertionOffset &start, const FTInsertionOffset &end);
    void changeToTitleCase(const FTInsertionOffset &start, const FTInsertionOffset &end);
    void changeParagraphBackgroundColor(const FTInsertionOffset &start, const FTInsertionOffset &end);
    void changeParagraphBackgroundColor(const FTInsertionOffset &start, const FTInsertionOffset &end,
                                        const QColor &color);
    // The colour of the selected paragraphs (see getSelectedParagraphIndexes).
    void changeParagraphBackgroundColor(const QColor &color);

    // --- paragraph formatting of the selection ---------------------------------------------------
    void setParagraphAlignment(int alignment);
    void setLineSpacing(double spacing);
    void setParagraphStyle(int id);
    int selectionAlignment(int stopValue) const;
    double selectionLineSpacing(double stopValue) const;

    // --- attribute queries of the selection, or of the text at the caret ------------------------
    bool selectionBold(bool stopValue) const;
    bool selectionItalic(bool stopValue) const;
    bool selectionUnderline(bool stopValue) const;
    bool selectionStrikethrough(bool stopValue) const;
    bool selectionSubscript(bool stopValue) const;
    bool selectionSuperscript(bool stopValue) const;
    bool selectionMarked(bool stopValue) const;
    QString selectionFontName(const QString &stopValue) const;
    int selectionFontSize(int stopValue) const;
    QColor selectionFontColor(bool &uniform) const;
    QColor selectionBackgroundColor(bool &uniform) const;

    // --- plain text --------------------------------------------------------------------------
    // Paragraphs separated by one CR (none after the last); a tab item as the tab character,
    // every other non-text item as one blank. A range covers start up to, not including, end.
    QString getText() const;
    QString getText(const FTInsertionOffset &start, const FTInsertionOffset &end) const;
    // The whole text as getText() gives it, and whether it holds all of the document: read back
    // line by line it gives the same text. So every paragraph is as reading a line makes it (the
    // default paragraph style without tab stops of its own) and holds text in that style's
    // characters and tabs without lines or background, and nothing else (no picture, chart,
    // hidden text). The items count as the document XML writes them, not as edits left them: an
    // empty run that writing drops counts for nothing. Each paragraph is looked at while the
    // text is measured, before it is copied.
    struct PlainText {
        QString text;
        bool holdsAll = false;
    };
    PlainText getPlainText() const;
    // Replaces the paragraphs by the lines of the text (CR, LF or CR LF; tabs become tab
    // items) and puts the caret at the start.
    void setText(const QString &text);
    // The same from a file's bytes in the encoding (in UTF-16 where their byte-order mark names
    // it, whatever the encoding; a byte-order mark dropped), decoded, counted and told to the
    // watch of the limits in force a part at a time: no copy of the whole text is made beside
    // the paragraphs. A failed read leaves one empty paragraph and passes the error on.
    void readText(const QByteArray &bytes, platform::Encoding encoding);
    // The same bytes inserted at the caret, read as readText reads them: a part at a time, the
    // paragraph they grow counted against the limits in force after each part.
    void insertText(const QByteArray &bytes, platform::Encoding encoding);

    // --- RTF (through the conversion the program registers at start-up,
    // document_rtf_conversion.h; without one these throw NoRtfConversionError) ----------------
    // The whole document, or start..end, as one RTF document; a range carries every style,
    // the page size and the margins of the whole document.
    QByteArray getRTF() const;
    QByteArray getRTF(const FTInsertionOffset &start, const FTInsertionOffset &end) const;
    // The whole document as RTF in pieces that make it joined in order, for writing to a file
    // without joining them first.
    platform::ByteChunks getRTFPieces() const;
    // Reads RTF into the document at the caret with its page size and margins and puts the
    // caret at the start. A failed read (platform::ByteSourceError among the errors: a file
    // that can no longer be read) leaves one empty paragraph and passes the error on.
    void setRTF(platform::ByteSource &rtf);
    void setRTF(const QByteArray &rtf);
    // Inserts RTF at the caret in place of the selection; false (and no change) for empty text.
    bool insertRtfString(platform::ByteSource &rtf);
    bool insertRtfString(const QByteArray &rtf);

    // --- the document XML: root, "version", "FTDocument", "ParagraphStyles",
    // "CharacterStyles", "Paragraphs"; paragraphs, items and styles write and read their own
    // elements, and every object's "tg" passes through the control's tag hooks ---------------
    // The whole document; the control's SaveXML event may append elements to the root.
    QString getXML() const;
    // The same in UTF-8.
    QByteArray getXMLUtf8() const;
    // The same for a paste within the program: the pictures read from files name their
    // files in `aside` (appended there) in place of holding their data.
    QByteArray getXMLUtf8(PictureDataInXml::FilesAside &aside) const;
    // The list pictures add their files to while the document XML is written for a paste
    // within the program (getXMLUtf8); null otherwise.
    PictureDataInXml::FilesAside *filesAsideWritten() const { return filesAsideWritten_; }
    // The same handed on to `take` as it is written, a block at a time, so that it is never
    // held whole; false as soon as `take` refuses bytes.
    bool writeXml(const platform::ByteChunks::Take &take) const;
    // The whole document XML with the paragraphs `writeParagraphs` writes in place of its own.
    QString getXML(const std::function<void(QXmlStreamWriter &)> &writeParagraphs) const;
    // The content from start up to end with every section; no paragraph for an empty range.
    QString getXML(const FTInsertionOffset &start, const FTInsertionOffset &end) const;
    // The selection as XML with its range; without a selection an empty text and the caret.
    QString getSelectedXML(FTInsertionOffset &start, FTInsertionOffset &end) const;
    // Replaces the document section by section as the XML is read, a paragraph at a time
    // (other root children go to the control's LoadXMLItem event, then EndXMLLoad is raised),
    // and puts the caret at the start; the reading's watch hears how far it is (readingAt).
    // Empty text, XML without paragraphs and a failed read each leave one empty paragraph; a
    // failure is passed on (DocumentXmlError for text that is no well-formed XML or holds none
    // of the sections).
    void setXML(const QString &xml);
    // The same from the XML's bytes, of the encoding its declaration names, read as they are
    // (no text copy of the whole): a file's taken a block at a time, never held whole
    // (platform::ByteSourceError among the failures).
    void setXML(platform::ByteSource &xml);
    void setXML(const QByteArray &utf8);
    // Inserts the paragraphs of a document XML at the caret in place of the selection, read a
    // paragraph at a time; the first and the last merge with the text around the caret. Text
    // that is no well-formed XML throws DocumentXmlError where its reading meets the fault, the
    // part before it inserted: the recorded insertion puts the text back (RecordedEdits).
    void insertXml(const QString &xml, bool singleParagraphAttributes, bool firstParagraphAttributes);
    // The same of XML written for a paste within the program, its pictures' files in `aside`.
    void insertXml(const QString &xml, bool singleParagraphAttributes, bool firstParagraphAttributes,
                   const PictureDataInXml::FilesAside &aside);
    // Appends the other control's document after the last paragraph.
    void appendRUZ(RichTextControl &other);
    // The identification strings written into "version" (c, ft, fv, dt) and read back.
    QString getXMLCreator() const { return xmlCreator_; }
    QString getXMLFileType() const { return xmlFileType_; }
    QString getXMLFileVersion() const { return xmlFileVersion_; }
    QString getXMLDocumentTag() const { return xmlDocumentTag_; }
    void setXMLCreator(const QString &text) { xmlCreator_ = text; }
    void setXMLFileType(const QString &text) { xmlFileType_ = text; }
    void setXMLFileVersion(const QString &text) { xmlFileVersion_ = text; }
    void setXMLDocumentTag(const QString &text) { xmlDocumentTag_ = text; }

    FTUpdateDataTimer *getUpdateDataTimer() const { return updateDataTimer_.get(); }
    bool isAllPagesDirty() const { return allPagesDirty_; }

protected:
    // Writing the document XML: the root element with the document's "tg" and the four
    // sections before "Paragraphs", then each section's attributes or style children.
    virtual void createXmlDocument(QXmlStreamWriter &writer) const;
    virtual void getXMLVersionAttributes(QXmlStreamWriter &writer) const;
    virtual void getXMLDocumentAttributes(QXmlStreamWriter &writer) const;
    virtual void getXMLParagraphStyleAttributes(QXmlStreamWriter &writer) const;
    virtual void getXMLCharacterStyleAttributes(QXmlStreamWriter &writer) const;
    // Reading it: one handler per section of the root, given the section's element; the
    // paragraphs' handlers read theirs from the input, a paragraph at a time (`several` when
    // the section holds more than one).
    virtual void xmlHandleVersion(const QDomElement &element);
    virtual void xmlHandleDocument(const QDomElement &element);
    virtual void xmlHandleParagraphStyle(const QDomElement &element);
    virtual void xmlHandleCharacterStyle(const QDomElement &element);
    virtual void xmlHandleAddParagraphs(DocumentXmlInput &input);
    virtual void xmlHandleInsertParagraphs(DocumentXmlInput &input, bool singleParagraphAttributes,
                                           bool firstParagraphAttributes);

    // Puts an empty paragraph in front of a first paragraph starting a page; true when it did.
    bool checkFirstParagraph();
    void tellCompositionWatch(int paragraph) const;
    void composeParagraphs(int &firstParagraph, int &lastParagraph, bool &layoutChanged);
    void composePageViewPages();
    void paginate(int firstParagraph, int changedUpTo, int throughPage, int throughParagraph);
    int composePageProxies(int firstParagraph, int changedUpTo, int throughPage, int throughParagraph);
    void movePages(int moved, int oldPage, int delta);
    bool placeParagraph(FTParagraph &p, int &page, double &position, bool &pageUsed, double available);
    void composePagePages(int firstPage, int lastPage, bool toEnd);
    // The last page compose() cuts through synchronously: the last one on display and a few more.
    int stepHorizon() const;
    // Changes wait to be composed before the pending paragraphs (those among them are
    // composed as the cut reaches them).
    bool hasEditsBeforePending() const;
    int pagesOnDisplay() const;
    int findStartParagraph(int page) const;
    void composeNormalViewPages();
    void composeNormalProxies(int firstParagraph, int lastParagraph);
    void composeNormalPages();

private:
    void paragraphStylesChanged();
    // The paragraph's share joins (leaves) the count of what the text holds.
    void listSize(FTParagraph &paragraph);
    void unlistSize(FTParagraph &paragraph);
    void unlistAllSizes();
    // Counts again the paragraphs that changed since they were last counted.
    void countChanged() const;
    void checkReadingLimits() const;
    // Runs a reading of a whole text; one that fails leaves one empty paragraph, the caret at
    // its start, and passes its exception on.
    void readWhole(const std::function<void()> &read);
    // setXML's reading: nothing but an empty paragraph without input (blank text), else the
    // root's sections as they come.
    void readXml(DocumentXmlInput *input);
    // The root with the sections, the paragraphs `writeParagraphs` writes and the host's elements.
    void writeXml(QXmlStreamWriter &writer, const std::function<void(QXmlStreamWriter &)> &writeParagraphs) const;
    void readXmlSections(DocumentXmlInput &input);
    // The items of the paragraph element whose start the input has read, each counted as it
    // is read with what the text holds (in place of the paragraph's own when it is empty).
    std::vector<std::shared_ptr<FTObject>> readXmlItems(DocumentXmlInput &input, QDomDocument &dom, FTParagraph &paragraph);
    // Takes the mark of the paragraph at the index off (the paragraph was removed).
    void unmarkDirtyParagraph(int index);
    // Puts the paragraph into the list at the index (clamped) and notes the change of places; the
    // marks of the paragraphs behind it move with them.
    void placeInList(int index, const std::shared_ptr<FTParagraph> &paragraph);
    // Appends the page (a new plain page when none is given) as the last one.
    FTPage *appendPage(std::unique_ptr<FTPage> page = nullptr);
    int displayHeight() const;
    double displayScale() const;
    void drawOnClippingPage(const std::function<void(platform::Graphics &)> &paint);

    bool allPagesDirty_ = false;
    int paragraphStylesVersion_ = 0;
    // The paragraph styles by id, as they stood at paragraphStylesIndexed_.
    mutable std::unordered_map<int, FTParagraphStyle *> paragraphStylesById_;
    mutable int paragraphStylesIndexed_ = -1;
    PictureBudget pictureBudget_;
    std::unique_ptr<PictureDecoding> pictureDecoding_;
    bool paginationInSteps_ = false;
    // The first paragraph not cut for the text as it is now (the paragraph count when none):
    // moves with insertions and removals before it, as the dirty marks do.
    int pendingParagraph_ = 0;
    // The insertions (+1) and removals (-1) of paragraphs since every paragraph was last
    // numbered, in order, and the first place any of them changed.
    struct PlaceChange {
        int at = 0;
        int delta = 0;
    };
    std::vector<PlaceChange> placeChanges_;
    int firstPlaceChange_ = INT_MAX;
    // Notes that the paragraphs that stood at `from` and behind it moved by `delta` places
    // (an insertion at `from`, a removal in front of it).
    void notePlaceChange(int from, int delta);
    RunOfInsertions *runOfInsertions_ = nullptr;
    void renumberAll();
    std::array<QColor, 7> borderColors_;
    QImage clippingPage_;
    int displayWidth_ = 612;    // the display's size as last drawn
    int displayHeight_ = 792;
    QHash<int, std::shared_ptr<FTCharacterStyle>> characterStyles_;
    std::shared_ptr<FTParagraphStyle> defaultParagraphStyle_;
    std::vector<std::shared_ptr<FTTabStop>> defaultTabStops_;
    // Ascending without repeats: only the marks behind an insertion move, and a paragraph
    // marked behind every mark (each one a long text reads) is appended.
    std::vector<int> dirtyIndexes_;
    DocumentMargins docMargins_{8.5, 11.0};
    std::unique_ptr<FTInsertionPoint> insertionPoint_;
    DisplayMargins margins_{0.5, 1.0, 0.4, 0.4};
    double normalViewPageHeight_ = 0;
    QColor pageBackgroundColor_ = QColor(255, 255, 255);
    std::vector<std::unique_ptr<FTPage>> pages_;
    int pageSpace_ = 10;
    std::vector<std::shared_ptr<FTParagraph>> paragraphs_;
    // What the listed paragraphs held when last counted, and those that changed since.
    mutable platform::TextSize paragraphsSize_;
    mutable std::vector<FTParagraph *> sizesChanged_;
    // How many listed paragraphs name each paragraph style: the style's name counts for each.
    mutable std::unordered_map<int, qint64> paragraphsOfStyle_;
    std::optional<platform::TextSize> readingLimits_;
    Watch readingWatch_;
    Watch compositionWatch_;
    mutable int composingSteps_ = 0;   // told to the composition's watch at every kComposingStepsWatched-th
    QHash<QString, std::shared_ptr<FTParagraphStyle>> paragraphStyles_;
    PrintMarginOffset printOffset_;
    double resolution_ = 72;
    std::unique_ptr<FTUpdateDataTimer> updateDataTimer_;
    FTInsertionOffset selectStart_;
    FTInsertionOffset selectEnd_;
    int anchor_ = AnchorNone;
    int resizeHandle_ = 0;
    std::weak_ptr<FTParagraph> resizeParagraph_;
    std::weak_ptr<FTObject> resizePicture_;
    QString xmlCreator_;
    QString xmlFileType_;
    QString xmlFileVersion_;
    QString xmlDocumentTag_;
    // While setXML reads: the fresh ids of the character styles read, for the runs that follow.
    StyleIdMap xmlStyleIds_;
    // While XML for a paste within the program is written or read: its pictures' files.
    mutable PictureDataInXml::FilesAside *filesAsideWritten_ = nullptr;
    const PictureDataInXml::FilesAside *filesAsideRead_ = nullptr;
    // The file that went beside the XML read in place of the current picture element's data;
    // null when it names none (or none is read beside it).
    std::shared_ptr<const platform::EncodedPicture> fileAside(DocumentXmlInput &input) const;
};

// Text given as document XML that is no well-formed XML; the message is for the user.
class DocumentXmlError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
