#pragma once

#include "richtext/model/ft_base.h"
#include "richtext/model/ft_structures.h"
#include "richtext/model/picture_data_in_xml.h"
#include "richtext/model/small_list.h"
#include "platform/byte_chunks.h"
#include "platform/text_size.h"

#include <QColor>
#include <QImage>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class FTCharacterStyle;
class FTInsertionPoint;
class FTLine;
enum class FTLineOrigin : char;
class FTObject;
class FTParagraphProxy;
class FTPicture;
class FTStyleRun;
class FTTabStop;
struct ParagraphXml;
class QDomElement;
class XmlAttributes;
class QXmlStreamWriter;
class RTFWriter;

// One paragraph of a rich-text document: its inline items in text order, its attributes,
// its explicit tab stops, the lines it was last composed into and its parts on pages.
//
// Positions are 1-based character numbers; a caret offset counts the characters before the
// caret (0 .. length). Every change ends with makeDirty, which records the paragraph with
// its document; the document's composition pass then calls composeLines.
class FTParagraph : public FTBase {
public:
    using ObjectPtr = std::shared_ptr<FTObject>;
    using ObjectList = std::vector<ObjectPtr>;
    using TabStopList = std::vector<std::shared_ptr<FTTabStop>>;

    // What a paragraph format sets: the attributes and the tab stops (the document's default
    // ones it was given among them, shared with the document).
    struct Format {
        ParagraphAttributes attributes;
        TabStopList tabStops;
        bool addDefaultTabStops = true;

        bool operator==(const Format &) const = default;
    };

    // A paragraph continuing the paragraph style of `source` (its style and attributes).
    FTParagraph(RichTextControl *control, int index, const FTParagraph &source);
    // A paragraph in the paragraph style with the given id.
    FTParagraph(RichTextControl *control, int index, int styleId);
    ~FTParagraph() override;

    // --- model and maintenance --------------------------------------------------------------
    // The place in the document's list (brought up to date first when the document numbers
    // its paragraphs lazily).
    int getAbsoluteIndex() const;
    // Sets the place, as right for the document's present numbering.
    void setAbsoluteIndex(int index);
    int getId() const { return id_; }
    void clear();
    void clearItems(int last);
    void clearProxies(int fromPage);
    void reset();
    // Marks the paragraph for composition, as `changes` changes since the last one.
    void makeDirty(int changes = 1);
    bool isDirty() const { return dirty_; }
    // The caret offset of an insertion, from where the next composition may restart; kept
    // only while that insertion is the paragraph's one change since its last composition.
    void setComposeLinesHint(int offset);
    int getComposeLinesHint() const { return characterInsertionPoint_; }
    void updateData();
    void updatePositions(bool force);
    void notifyChangeScale();

    // --- attributes and styles --------------------------------------------------------------
    int getAlignment() const { return pa_.alignment; }
    double getLineSpacing() const { return pa_.lineSpacing; }
    int getParagraphStyle() const { return pa_.paragraphStyle; }
    double getFirstIndent() const { return pa_.firstIndent; }
    double getLeftMargin() const { return pa_.leftMargin; }
    double getRightMargin() const { return pa_.rightMargin; }
    QColor getBackgroundColor() const { return pa_.backgroundColor; }
    bool getPageBreak() const { return pa_.pageBreak; }
    ParagraphAttributes getParagraphAttributes() const { return pa_; }
    void setAfterSpace(double inches);
    void setAlignment(int alignment);
    void setBackgroundColor();
    void setBackgroundColor(const QColor &color);
    void setBeforeSpace(double inches);
    void setFirstIndent(double inches);
    void setLeftMargin(double inches);
    void setLineSpacing(double spacing);
    void setPageBreak(bool on);
    void setParagraphAttributes(const ParagraphAttributes &attributes);
    // Every attribute but the paragraph style at once, kept in range as its setter keeps it;
    // marked once, as more than one change (every line may move).
    void changeAttributes(ParagraphAttributes attributes);
    // Takes the paragraph style's attributes (and, with `update`, its character attributes).
    void setParagraphStyle(int styleId, bool update);
    void setRightMargin(double inches);
    Format getFormat() const;
    // Takes the format (undo and redo of a paragraph format put back the one they kept);
    // marked for composition when it differs from the paragraph's.
    void setFormat(const Format &format);
    // Takes the source's attributes and tab stops; with `update` also its paragraph style.
    void copyParagraphStyle(const FTParagraph &source, bool update);
    void verifyAttibutes();
    void setParent(RichTextControl *control) override;

    // --- composition ------------------------------------------------------------------------
    void composeLines();
    void computeHeight();

    // --- tab stops --------------------------------------------------------------------------
    const std::vector<std::shared_ptr<FTTabStop>> &getTabStops();
    // The positions of the paragraph's own stops, without the document's default ones, which
    // this does not add to the paragraph.
    std::vector<double> ownTabStops() const;
    double findTabStop(double x);
    void addTabStop(int tabType, double position);
    void clearTabStops();
    bool hasTabs() const;

    // --- page proxies -----------------------------------------------------------------------
    void addFullProxy(int page, double composePosition);
    void addPartialProxy(int page, int lineStart, int lineEnd, double composePosition);
    // addFullProxy, reusing the paragraph's one full proxy when it has one: it leaves its
    // old page and is moved, keeping its measurements.
    void placeFullProxy(int page, double composePosition);
    void removeProxy(int id);
    FTParagraphProxy *getProxyById(int id) const;
    FTParagraphProxy *getProxyItem(int index) const;
    const std::shared_ptr<FTParagraphProxy> &getProxyPtr(int index) const { return proxies_.at(index); }
    int getProxyItemCount() const { return static_cast<int>(proxies_.size()); }
    bool hasPageProxy(int page) const;
    int getFirstProxyPage() const;
    int getLastProxyPage() const;
    bool getProxyLines(int available, int &lineStart, int &lineEnd, bool reset);

    // --- heights and widths (points at scale 1 unless a scale is given) ----------------------
    double getBeforeParagraphSpace() const { return pa_.beforeSpace; }
    double getAfterParagraphSpace() const { return pa_.afterSpace; }
    double getBeforeParagraphSpaceLength();
    double getAfterParagraphSpaceLength();
    double getWrapWidth();
    double getFirstLineWidth(double scale) const;
    double getFirstIndentWidth(double scale) const;
    double getLeftMarginWidth() const;
    double getRightMarginWidth() const;
    double getSingleLineWidth();
    double getHeight(bool withSpaceBefore);
    double getHeight(bool withSpaceBefore, int firstLine, int lastLine, double scale);

    // --- item and line lookups --------------------------------------------------------------
    int findItem(int offset, bool takeEmpty) const;
    void findRunItem(int position, int &item, int &local) const;
    // findRunItem of both ends of the positions first..last.
    void findRunRange(int first, int last, int &firstItem, int &firstLocal, int &lastItem, int &lastLocal) const;
    void getIndexOffsetFromPosition(int offset, int &item, int &local) const;
    int getPosition(int item, int local) const;
    void findLine(int firstLine, int offset, bool bias, int &line, int &lineOffset) const;
    int getInsertionLine(int offset, bool bias, int &lineOffset) const;
    int getLength();
    FTLine *getLine(int index) const;
    // Gives the line the pieces its composition gave it (see FTLine::Origin), made again
    // from the items as they are now.
    void addLinePieces(FTLine &line, FTLineOrigin origin, int first, int last) const;
    int getLineCount() const { return static_cast<int>(lines_.size()); }
    int getLineLength(int first, int last) const;
    FTObject *getItem(int index) const;
    const ObjectPtr &getItemPtr(int index) const { return items_.at(index); }
    int getItemCount() const { return static_cast<int>(items_.size()); }
    const ObjectList &items() const { return items_; }
    // The items in the normal form optimizeParagraph gives them: as the document XML writes
    // them and as every reader of the paragraph's files makes them again, so what the
    // paragraph holds is counted on these (text_size_count). The paragraph's own when nothing
    // changed since they were last brought into that form, else a copy brought into it in
    // `copy`.
    const ObjectList &itemsAsWritten(ObjectList &copy) const;

    // --- positions and hit testing ------------------------------------------------------------
    // Caret offset of the x position (pixels at the display scale, from the text's left edge)
    // on the given line.
    int findOffsetInLine(int line, double x, double scale);
    // The x (display scale) of the caret offset on its line, without indent or alignment.
    int getCaretOffset(int offset, bool bias);
    // The caret's place relative to the text start of the part beginning at line lineStart.
    void getInsertionPoint(int lineStart, const FTInsertionPoint &ip, double &x, double &y,
                           double &ascent, double &descent);
    bool containsPicture(const FTPicture *picture) const;
    // Whether the paragraph lies in the document's selection (the caret's paragraph does).
    bool hasSelection() const;
    bool isFirstPositionSelected() const;
    bool isLastPositionSelected() const;
    int findOffsetOfPicture(const FTPicture *picture) const;
    int findPictureItem(int id) const;
    FTPicture *findPictureItem(int x, int y) const;
    bool isOffsetPicture(int offset) const;
    FTPicture *hasResizeModePicture() const;
    void deselectResizePictures();
    void checkPictureSizes();

    // --- editing ----------------------------------------------------------------------------
    void insertString(int offset, const QString &text);
    // Moves the objects out of the list into the paragraph at the offset; the list keeps its
    // room (a reader fills it again for the next paragraph).
    void insertObjects(int offset, ObjectList &&objects);
    void insertObject(int index, const ObjectPtr &object, bool update);
    void insertPicture(int offset, const std::shared_ptr<FTPicture> &picture);
    void insertPicture(int offset, const QImage &picture);
    void insertTabCharacter(int offset);
    void deleteCharacter(int position);
    // Deletes the characters first..last and the items among them; hidden text in front of
    // the first goes too, hidden text behind the last stays.
    void deleteSegment(int first, int last);
    // Deletes the hidden text behind the last character.
    void deleteHiddenTextAtEnd();
    void splitItem(int index, int local);
    // Gives the paragraph the items of the list and the list the paragraph's (undo and redo
    // of a character format put back the items they kept).
    void exchangeItems(ObjectList &items);
    ObjectList getLeftOvers(int position);

    // --- run optimisation and case changes ---------------------------------------------------
    void optimizeParagraph();
    void removeEmptyStyleRuns();
    void removeMarkers();
    void changeToLowerCase();
    void changeToUpperCase();
    void changeToTitleCase();
    void changeToLowerCase(int first, int last);
    void changeToUpperCase(int first, int last);
    void changeToTitleCase(int first, int last);

    // --- character formatting of ranges (positions first..last) -----------------------------
    void changeBackgroundColor();
    void changeBackgroundColor(const QColor &color);
    void changeBackgroundColor(int first, int last);
    void changeBackgroundColor(int first, int last, const QColor &color);
    void changeCharacterStyle(int id);
    void changeCharacterStyle(int first, int last, int id);
    void changeColor(const QColor &color);
    void changeColor(int first, int last, const QColor &color);
    void changeFont(const QString &name);
    void changeFont(int first, int last, const QString &name);
    void changeMark();
    void changeMark(const QColor &color);
    void changeMark(int first, int last);
    void changeMark(int first, int last, const QColor &color);
    void changeSize(int size);
    void changeSize(int first, int last, int size);
    void changeStyle(int code, bool on);
    void changeStyle(int first, int last, int code, bool on);
    void updateWithStyle(const FTCharacterStyle *style);
    void updateWithStyle(int first, int last, const FTCharacterStyle *style);

    // --- text -------------------------------------------------------------------------------
    QString getText(bool withPictures);
    QString getText(int first, int last) const;
    // The character at the 0-based offset of getText(true), found without building the text;
    // empty beyond the end.
    QString characterAt(int offset) const;
    // True when the 0-based offset stands between the two UTF-16 units of a surrogate pair.
    bool splitsSurrogatePair(int offset) const;
    int getWordCount();
    static bool isSpace(const QString &character);

    // --- building, cloning, comparing --------------------------------------------------------
    void addObject(const ObjectPtr &item);
    void addObjectFast(const ObjectPtr &item);
    void addObjects(const ObjectList &items);
    void addParagraph(const FTParagraph &other);
    void addText(const QString &text, int styleId);
    void copyStyleAtOffset(int offset, FTStyleRun &target) const;
    std::shared_ptr<FTParagraph> clone() const;
    std::shared_ptr<FTParagraph> clone(int first, int last) const;
    // The paragraph's element of the document XML as it is now (see ParagraphXml), named with
    // its document's paragraph styles. Until the paragraph or those styles change the one
    // answered before is answered again, as long as someone still holds it.
    std::shared_ptr<const ParagraphXml> sharedXml();
    // The paragraph changed (every change of its own says so; an item that changes itself
    // tells it): the XML answered before is not answered again, and the document that counts
    // what the paragraph holds is told.
    void forgetSharedCopy();
    // The paragraph's share of the count of what a document's text holds (FTDocument::
    // textSize): the document that lists it, what it held when that document last counted it
    // and the paragraph style it named then, and whether it changed since (the paragraph then
    // tells the document, once).
    struct ListedSize {
        const FTDocument *in = nullptr;
        platform::TextSize size;
        int paragraphStyle = 0;
        bool changed = false;
    };
    ListedSize &listedSize() const { return listedSize_; }
    // Counts the changes of paragraphs whose XML someone holds, and of the documents' lists of
    // paragraphs and paragraph styles (noteChange), in any document: XML of paragraphs taken
    // one after another is that of one moment when the count is the same after the last as
    // before the first.
    static unsigned changeCount() { return changes_.load(std::memory_order_relaxed); }
    static void noteChange() { changes_.fetch_add(1, std::memory_order_relaxed); }
    int operator_compare(FTParagraph &other);

    // --- persistence and diagnostics ----------------------------------------------------------
    // Writes the attributes and the items in their normal form (as optimizeParagraph would
    // leave them) onto the "FTParagraph" element the writer has open; the paragraph's own
    // items stay as they are.
    void getXML(QXmlStreamWriter &writer) const;
    // The same with the paragraph style named as `styles` names it (a shared copy belongs to
    // no document).
    void writeXML(QXmlStreamWriter &writer, const FTDocument *styles) const;
    // The whole "FTParagraph" element so written, on its own; handed on to `take` as it is
    // written (false as soon as `take` refuses bytes).
    void writeElement(QXmlStreamWriter &writer, const FTDocument *styles) const;
    bool writeElement(const FTDocument *styles, const platform::ByteChunks::Take &take) const;
    // Reads the paragraph element: its attributes and its items in place of the paragraph's.
    void addXmlNode(const QDomElement &element);
    // The same with the items read from it already (the element's own children not read),
    // from its attributes alone.
    void addXmlNode(const XmlAttributes &element, ObjectList items);
    // Inserts the element's items at the offset (with its attributes when `takeAttributes`);
    // answers their length.
    int insertXmlNode(const QDomElement &element, int offset, bool takeAttributes);
    int insertXmlNode(const XmlAttributes &element, ObjectList items, int offset, bool takeAttributes);
    // The item an element of a paragraph stands for, a picture's with the data its reader
    // decoded (in place of its attributes' values); none for an element no one knows.
    ObjectPtr itemFromXml(const QDomElement &element, const PictureDataInXml::Decoded &data = {}) const;
    // Whether an element of that name is a run; the run read from its attributes alone.
    static bool isRunXml(QStringView name);
    ObjectPtr runFromXml(const XmlAttributes &element) const;
    QString dump() const;
    void audit() override;

private:
    // The UTF-16 unit at the 0-based offset of getText(true); none beyond the end.
    std::optional<QChar> unitAt(int offset) const;
    // Adds the item as addObject does, without making the paragraph dirty: true when it came in
    // as an item of its own (not refused, not joined to the run before it).
    bool takeObject(const ObjectPtr &item);
    void initialise(RichTextControl *control, int index);
    // Before a change of the items: every line that let its pieces go makes them again from
    // the items as composed, so until the next composition the lines answer as composed.
    void keepLinesAsComposed() const;
    void optimizeItems();
    // Brings `items` into the normal form optimizeParagraph describes. With `shared` the
    // items are the paragraph's own as well: a run that takes in its neighbour's text is
    // replaced by a copy, so the paragraph's stay as they are.
    void normalise(ObjectList &items, bool shared) const;
    void clearLines(int lastKept);
    // Erases the hidden text among the items without length just in front of the item at the
    // index; answers how many it erased.
    int eraseHiddenTextBefore(int index);
    ObjectPtr cloneItem(const ObjectPtr &item) const;
    ObjectPtr newStyleRun(bool paragraphStyled) const;
    bool picturesAllowed() const;
    bool isPictureItem(const FTObject &item) const;

    // composition helpers
    void buildLayoutText();
    QChar layoutCharacter(int position) const;
    bool resynchronise(std::vector<std::unique_ptr<FTLine>> &oldLines, int position, int hint, int delta);
    std::unique_ptr<FTLine> parseWholeLine();
    std::unique_ptr<FTLine> parseLine(int &position, double width, bool firstLine);
    void findEndPosition(int startItem, int startOffset, int &endItem, int &endOffset, double width);
    void trimEndPosition(int startItem, int startOffset, int &endItem, int &endOffset);
    void trimStartPosition(int &startItem, int &startOffset);
    std::unique_ptr<FTLine> getSubRun(int position, int startItem, int startOffset, int endItem,
                                      int endOffset);
    void addPieces(FTLine &line, int startItem, int startOffset, int endItem, int endOffset) const;
    void releaseMeasurements();
    bool holdsCaret() const;
    void populateTabs(int itemIndex, int local, double lineWidth);
    bool setupChange(int first, int last, int &firstItem, int &lastItem);
    template <typename Change>
    void changeCase(Change change);
    template <typename Change>
    void changeCase(int first, int last, Change change);
    template <typename Change>
    void changeRange(int first, int last, bool runsOnly, Change change);
    template <typename Change>
    void changeAll(bool runsOnly, Change change);
    void readAttributes(const XmlAttributes &element);
    void readTabStops(const XmlAttributes &element);
    ObjectList itemsFromXml(const QDomElement &element) const;
    // The paragraph's tab stops and the document's default ones it was given.
    TabStopList &tabStopList();
    const TabStopList &tabStopsOrNone() const;
    void clearTabStopList();

    // What few paragraphs need, made when first needed: tab stops, and the width of the
    // paragraph on one line (asked for by the host only).
    struct Extras {
        TabStopList tabStops;
        double singleLineWidth = -1;
    };
    Extras &extras();

    // Composition state, one for all paragraphs, as one paragraph at a time is composed: the
    // text the break rules read (one character per position), how far the line being parsed
    // looked and the index of the last tab item (found when composition starts).
    inline static thread_local QString layoutText_;
    inline static std::atomic<unsigned> changes_{0};
    inline static thread_local int reach_ = 0;
    inline static thread_local int lastTabItem_ = -1;

    // Members ordered by size, so a paragraph (a million of them in a long list) has no
    // padding.
    ObjectList items_;
    std::vector<std::unique_ptr<FTLine>> lines_;
    SmallList<std::shared_ptr<FTParagraphProxy>> proxies_;
    std::weak_ptr<const ParagraphXml> sharedXml_;
    ParagraphAttributes pa_;
    double afterParagraphSpaceCache_ = -1;
    double beforeParagraphSpaceCache_ = -1;
    double height_ = -1;
    double wrapWidthCache_ = -1;
    std::unique_ptr<Extras> extras_;
    mutable int absoluteIndex_ = 0;
    // How many of the document's changes of places absoluteIndex_ has followed (see
    // FTDocument::followPlaceChanges, which keeps at most a few thousand); both brought up
    // to date when asked.
    mutable int placeChangesSeen_ = 0;
    int characterInsertionPoint_ = 0;
    int id_ = 0;
    int length_ = -1;
    int wordCountCache_ = -1;
    // Composition state: makeDirty calls since the last composition and the length then.
    int changesSinceComposition_ = 0;
    int composedLength_ = 0;
    mutable ListedSize listedSize_;
    // The items are in their normal form: brought into it, and no change since (every change
    // tells forgetSharedCopy, every change of the items begins with keepLinesAsComposed).
    mutable bool itemsNormal_ = false;
    bool addDefaultTabStops_ = true;
    bool dirty_ = false;
    bool positionsChanged_ = false;

public:
    // Whether the paragraph end is drawn selected (set by the selection code).
    bool selectPilcrow = false;
};

using FTParagraphPtr = std::shared_ptr<FTParagraph>;
