#pragma once

#include "richtext/model/ft_base.h"

#include <QColor>
#include <QRect>
#include <QString>
#include <QStringList>

#include <memory>

class FTCharacterStyle;
class FTParagraph;
class QDomElement;
class XmlAttributes;
class QObject;
class RTFWriter;
struct RTFStyleAttributes;

namespace platform {
class Graphics;
}

// The class of an item, as far as the model tells items apart: a custom object is a picture,
// an item of any other class (one a host derives from the item itself) is "other".
enum class ItemKind : unsigned char { other, run, tab, marker, hiddenText, picture };

// The inline item of a paragraph: text runs, tabs, markers, pictures and custom objects.
// Positions are 1-based and inclusive in the owning paragraph; an item of length 0 ends one
// before its start. Items are held by std::shared_ptr; `paragraph` is a back reference.
//
// The measurement and painting hooks are the virtual `Event_...` functions; a class that
// does not answer one gives 0, false or draws nothing.
class FTObject : public FTBase, public std::enable_shared_from_this<FTObject> {
public:
    // Binds to the control; a new id from the shared counter when assignId is true. Each class
    // of item the model knows gives its kind.
    FTObject(RichTextControl *control, bool assignId, ItemKind kind = ItemKind::other);
    // The same, then reads the attributes every item carries from its element.
    FTObject(RichTextControl *control, const XmlAttributes &element, bool assignId,
             ItemKind kind = ItemKind::other);
    ~FTObject() override;

    // (The colours and flags stand together so an item, one per run and line piece, has no
    // padding.)
    QColor markColor = QColor(0, 0, 0);
    QColor textColor = QColor(0, 0, 0);
    bool marked = false;
    bool strikeThrough = false;
    bool underline = false;

private:
    // (In the byte the flags above leave free.)
    const ItemKind kind_;

public:
    // Which class the item is of, given by that class at construction: the paths that pass
    // every item of a document ask it in place of a cast, which looks through the class tree.
    ItemKind kind() const { return kind_; }

    // A copy of the item (the base answers the item itself, shared).
    virtual std::shared_ptr<FTObject> clone();

    // --- hooks ------------------------------------------------------------------------------
    virtual double Event_Ascent(double scale) { (void)scale; return 0; }
    virtual bool Event_ConstructContextualMenu(QObject *baseMenuItem, int x, int y);
    virtual bool Event_ContextualMenuAction(QObject *menuItem);
    virtual double Event_Height(double scale) { (void)scale; return 0; }
    virtual void Event_PaintBackground(platform::Graphics &g, int x, int y, int left, int right,
                                       double top, double lineHeight, bool printing, double scale);
    virtual void Event_PaintForeground(platform::Graphics &g, int x, int y, int left, int right,
                                       double beforeSpace, double afterSpace, bool printing,
                                       double scale);
    virtual double Event_PartialWidth(int first, int last, double scale, double x);
    virtual void Event_ScaleChanged() {}
    virtual double Event_Width(double scale, double x) { (void)scale; (void)x; return 0; }

    // --- entry points ---------------------------------------------------------------------
    bool callConstructContextualMenu(QObject *baseMenuItem, int x, int y);
    bool callContextualMenuAction(QObject *menuItem);
    void callScaleChanged();

    void changeBackgroundColor();                     // background off, colour kept
    void changeBackgroundColor(const QColor &color);  // colour set and on
    void changeColor(const QColor &color);
    void changeMark();                                // mark off, colour kept
    void changeMark(const QColor &color);
    virtual void changeStyle(int code, bool on);      // 0 plain, 3 underline, 4 strike-through
    void clearLines();
    virtual void deleteText(int position) { (void)position; }
    void drawBackground(platform::Graphics &g, int x, int y, int left, int right, double top,
                        double height, bool printing, double scale);
    void drawForeground(platform::Graphics &g, int page, int x, int y, int left, int right,
                        double beforeSpace, double afterSpace, bool printing, double scale);
    void drawMark(platform::Graphics &g, int width, int x, int y, bool printing, double scale);
    void drawObjectBackground(platform::Graphics &g, int x, int right, double top, double height,
                              bool printing, double scale);
    void drawSelectedBackground(platform::Graphics &g, int x, int right, double top,
                                double height, bool printing);
    void drawStrikethrough(platform::Graphics &g, int width, int x, int y, bool printing,
                           double scale);
    void drawUnderline(platform::Graphics &g, int width, int x, int y, bool printing,
                       double scale);
    virtual void dump(QStringList &lines) const;
    double getAscent(double scale);
    QColor getBackgroundColor() const { return extrasOrNone().background; }
    // Writes the item attributes onto the element the writer has open, then "tg".
    void getBaseXML(QXmlStreamWriter &writer) const;
    virtual QString getCharacter(int offset) const { (void)offset; return QStringLiteral("@"); }
    double getDescent(double scale);
    int getEndPosition() const { return endPosition_; }
    double getHeight(double scale);
    int getId() const { return id_; }
    void getLastDrawnCoordinates(int &page, int &x, int &y) const;
    virtual int getLength() const { return 1; }
    QColor getObjectColor() const;
    double getObjectScale(bool printing, double scale) const;
    virtual QString getRTF(int first, int last) const { (void)first; (void)last; return {}; }
    // Sends the attributes every item has to the RTF writer.
    virtual void getRTF(RTFWriter &writer) const;
    void getSelection(int &first, int &last);
    void getSelectionDimensions(int &x, int &y, int &width, int &height) const;
    int getStartPosition() const { return startPosition_; }
    virtual QString getText(bool placeholder) const;
    virtual QString getText(int first, int last) const;
    double getWidth(double scale, double x);
    double getWidth(int first, int last, double scale, double x);
    // Writes the item's element; the base (markers) writes nothing.
    virtual void getXML(QXmlStreamWriter &writer) const { (void)writer; }
    bool hasLines() const { return underline || strikeThrough || marked; }
    virtual void insertText(int offset, const QString &text) { (void)offset; (void)text; }
    virtual bool isEmpty(bool flag) const { (void)flag; return false; }
    bool isFirstPositionSelected();
    bool isLastPositionSelected();
    virtual bool isMonolithic() const { return true; }
    virtual bool isResizable() const { return false; }
    virtual bool isSame(const FTObject &other) const { (void)other; return true; }
    bool isSelected() const;
    // Drops cached measurements.
    virtual void reset() {}
    void saveSelectDimensions(int x, int y, int width, int height);
    // The width of characters first..last at scale 1, or one a point off where that is
    // quicker to tell: for a guess or a decision that a point does not change.
    virtual double getRoughWidth(int first, int last) { return getWidth(first, last, 1.0, 0.0); }
    // The end offset of the part from `first` that fits into `width` points at scale 1.
    virtual int seekEndPosition(int first, int width) { (void)first; (void)width; return 0; }
    void setPosition(int start);
    virtual void updateWithStyle(const FTCharacterStyle *style);
    bool useBackgroundColor() const { return useBackgroundColorFlag_; }
    void setParagraph(FTParagraph *paragraph) { paragraph_ = paragraph; }
    FTParagraph *getParagraph() const { return paragraph_; }
    // Takes strike-through, underline and colours from the RTF reader's character state.
    virtual void copyStyleData(const RTFStyleAttributes &state);
    virtual void deleteRight(int local) { (void)local; }
    virtual void deleteMid(int first, int last) { (void)first; (void)last; }
    virtual void deleteLeft(int local) { (void)local; }
    // Keeps the units first..last alone: deleteRight(last), then deleteLeft(first).
    virtual void keepPiece(int first, int last)
    {
        deleteRight(last);
        deleteLeft(first);
    }

    // Which side of the item a line trims (layout state of the paragraph).
    int trimSide = 0;

protected:
    // Copies this item's state into the target (tag, positions, colours, id, lines,
    // selection rectangle); not the paragraph, back references or last drawn place.
    void copy(FTObject &target) const;
    // Binds the item without drawing an id (markers).
    FTObject(RichTextControl *control, ItemKind kind);

    FTParagraph *paragraph_ = nullptr;

private:
    void readBaseXml(const XmlAttributes &element);
    QColor selectionColor() const;
    void drawDecoration(platform::Graphics &g, const QColor &color, int width, int x, int yLine,
                        double penWidth, double penHeight, bool keepPenWidth);

    // The selected part of the item's paragraph; `emptyParagraph` tells an empty paragraph
    // inside the selection (no range then).
    void getSelection(int &first, int &last, bool &emptyParagraph);

    // What few items need, made when first needed: where the item was last drawn and the
    // selection rectangle it drew last (most items of a long document are never drawn), and a
    // background colour other than white.
    struct Extras {
        int drawnPage = 0;
        int drawnX = -11;
        int drawnY = 0;
        QRect selection;
        QColor background = QColor(255, 255, 255);
    };
    Extras &extras();
    const Extras &extrasOrNone() const;
    void setBackground(const QColor &color);

    std::unique_ptr<Extras> extras_;
    int endPosition_ = 0;
    int id_ = 0;
    int startPosition_ = 0;
    bool useBackgroundColorFlag_ = false;
};
