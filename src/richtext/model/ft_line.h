#pragma once

#include "richtext/model/ft_base.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class FTObject;
class FTParagraph;
class FTParagraphProxy;
class FTPicture;
namespace platform {
class Graphics;
}

// How the paragraph composed a line, so it can make the same pieces again.
enum class FTLineOrigin : char {
    Unknown,         // pieces added by hand: kept for the line's life
    Range,           // the paragraph's items over the line's positions
    WholeParagraph,  // every item of the paragraph from the first (an unwrapped line)
    FirstItem,       // the first item alone (the line of an empty paragraph)
};

// One composed line of a paragraph: its place in the paragraph, its line type with the
// paragraph spacing it carries, measurements at scale 1 and where it was last drawn, and its
// pieces: copies of slices of the paragraph's items (pictures are shared, not copied).
//
// A document holds tens of thousands of lines while only those on display are drawn, so a
// composed line lets its pieces go when they can be made again from the paragraph (text
// runs and pictures; a tab keeps the stop it got for this line) and makes them again when
// something asks for them. Lines whose pieces were made again on demand are counted;
// `releaseIdlePieces` lets the pieces of the least recently used go.
class FTLine : public FTBase {
public:
    // A line of `paragraph` starting at the 1-based position `paragraphOffset` (0 for the
    // line of an empty paragraph), holding one empty text run as placeholder.
    FTLine(RichTextControl *control, FTParagraph *paragraph, int paragraphOffset, double lineSpacing);
    ~FTLine() override;
    FTLine(const FTLine &) = delete;
    FTLine &operator=(const FTLine &) = delete;

    using Origin = FTLineOrigin;
    void setOrigin(Origin origin) { origin_ = origin; }
    // Lets the pieces go when they can be made again (and the line was composed).
    void releasePieces();
    bool holdsPieces() const { return pieces_ != nullptr; }
    // Lets the pieces made again on demand go, but for the most recently used ones. Called
    // where no caller can be holding on to a line's pieces (before drawing a page and
    // before composing).
    static void releaseIdlePieces();
    // How many lines hold pieces made again on demand.
    static int piecesMadeOnDemand();
    // Whether composition lets pieces go (on unless turned off; off, lines keep the pieces
    // their composition gave them, as a measure to compare with).
    static void setLettingPiecesGo(bool on);

    // Appends an item; the first real item replaces the placeholder run.
    void addObject(const std::shared_ptr<FTObject> &item);
    // Gives every picture of the line the descent of the line's text (5% of the tallest
    // picture on a line without text).
    void computeDecent();

    double getAscent(double scale);
    double getDescent(double scale);
    // Tallest item times the line spacing, without paragraph spacing.
    double getHeight(double scale);
    // getHeight plus the space after and, with `withBefore`, the space before.
    double getLineHeight(bool withBefore, double scale);
    double getWidth(double scale);
    // Width of the line's first `offset` characters.
    double getOffsetWidth(int offset, double scale);
    double getOffsetAscent(int offset, double scale);
    double getOffsetDecent(int offset, double scale);
    // The offset in the line nearest to x (line-relative, pixels at the scale).
    int findOffset(double x, double scale);

    void setLineSpacing(double spacing) { lineSpacing_ = spacing; }
    double getLineSpacing() const { return lineSpacing_; }
    // 1 first line, 2 middle, 3 last, 4 only line; spaces in inches.
    void setLineType(int lineType, double beforeSpace, double afterSpace);
    int getLineType() const { return lineType_; }
    double getBeforeSpace() const { return beforeSpace_; }
    double getAfterSpace() const { return afterSpace_; }
    // Takes the decoration off blanks at both ends and renumbers the items.
    void trim(int alignment);
    void updateLinePositions();
    // Moves the line (and its items) by delta positions in its paragraph.
    void moveBy(int delta);
    // The first `characters` characters (blanks the line starts with) are not shown.
    void setHiddenLeading(int characters) { hiddenLeading_ = characters; }
    int getHiddenLeading() const { return hiddenLeading_; }
    // The last paragraph position the line's break depended on (what it measured and looked
    // at beyond its end); an edit behind it cannot move the break.
    void setReach(int position) { reach_ = position; }
    int getReach() const { return reach_; }
    // The width of the shown part: getWidth less the hidden leading blanks.
    double getVisibleWidth(double scale);

    int getId() const { return id_; }
    const std::shared_ptr<FTObject> &getItem(int index) const { return items()[index]; }
    int getItemCount() const { return static_cast<int>(items().size()); }
    // The pieces (made again first when they were let go).
    const std::vector<std::shared_ptr<FTObject>> &items() const;
    // The first item covering the paragraph position; none when no item covers it.
    std::shared_ptr<FTObject> getItemFromOffset(int position) const;
    int getLength() const { return length_; }
    int getParagraphOffset() const { return paragraphOffset_; }
    FTParagraph *getParagraph() const { return paragraph_; }
    bool hasTabs() const;
    // No visible text: length 0, or (unless lengthOnly) every run made of blanks.
    bool isEmpty(bool lengthOnly) const;
    // Pictures are found by id: a line may hold the picture itself or a copy.
    bool containsPicture(const FTPicture *picture) const;
    bool findPictureCoordinates(const FTPicture *picture, int &x, int &y) const;
    // The line's text: tabs as tab characters, every other object a blank.
    QString getText() const;

    // --- drawing (records where the line was drawn) ---------------------------------------
    // Draws the line with its band top at y and returns the drawn height.
    int draw(FTParagraphProxy *proxy, platform::Graphics &g, bool drawBeforeSpace, int firstIndent,
             int page, double x, double y, int left, int right, int alignment, bool printing,
             double printScale, bool endOfDoc, bool selectPilcrow);
    int drawBackgrounds(platform::Graphics &g, double x, double y, int left, int right,
                        bool drawBeforeSpace, bool printing, double printScale);
    void drawForegrounds(platform::Graphics &g, int page, double x, double baseline, int left,
                         int right, bool printing, double printScale);

    int getYPos() const { return yPos_; }
    int getXPos() const { return xPos_; }
    int getTop() const { return top_; }
    int getBottom() const { return bottom_; }
    // The point lies in the line's band as last drawn (and right of its start unless
    // verticalOnly).
    bool isPointInLine(int x, int y, bool verticalOnly) const;

    QString dump() const;
    void dumpRuns(QStringList &lines) const;

    // --- selection (answers for the last drawing) ------------------------------------------
    // The rectangle of the selected items; false when none is selected.
    bool getSelectionDimensions(int &x, int &y, int &width, int &height) const;
    bool isLineSelected() const;
    bool isFirstPositionSelected() const;
    bool isLastPositionSelected() const;

private:
    struct Pieces;
    Pieces &pieces() const;
    std::vector<std::shared_ptr<FTObject>> &pieceList();
    bool canMakePiecesAgain() const;
    void makePiecesAgain();
    // Lets the pieces go: `always`, or when they can be made again.
    void releasePieces(bool always);
    double drawScale(bool printing, double printScale) const;
    FTObject &itemReachingOffset(int offset) const;
    bool handleLeadingSpaces(int index);
    bool handleTrailingSpaces(int index);
    void handlePilcrow(platform::Graphics &g, int x, int y, int lineHeight, double scale);
    std::shared_ptr<FTObject> splitOffBlanks(int index, int first, int last);

    // Which of the line's measurements: ascent, height (tallest item) and width.
    enum Metric { Ascent, Height, Width, MetricCount };
    // The measurement at the scale, measured from the pieces the first time: kept in the line
    // at scale 1 (composition and pagination), with the pieces at one other scale (drawing).
    template <typename Measure>
    double cached(Metric which, double scale, Measure measure);

    // Members ordered by size, so a line has no padding.
    double atScaleOne_[MetricCount] = {-1.0, -1.0, -1.0};
    mutable std::unique_ptr<Pieces> pieces_;
    FTParagraph *paragraph_ = nullptr;
    double afterSpace_ = 0;
    double beforeSpace_ = 0;
    double lineSpacing_ = 1.0;
    int alignment_ = 0;
    int bottom_ = 0;
    int hiddenLeading_ = 0;
    int reach_ = 0;
    int id_ = 0;
    int length_ = 0;
    int lineType_ = 2;
    int top_ = 0;
    int xPos_ = 0;
    int yPos_ = 0;
    int paragraphOffset_ = 0;
    bool drawBeforeSpace_ = false;
    bool endOfDoc_ = false;
    bool selectPilcrow_ = false;
    Origin origin_ = Origin::Unknown;
};

