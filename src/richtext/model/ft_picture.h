#pragma once

#include "richtext/model/picture_data_in_xml.h"
#include "richtext/model/ft_object.h"

#include "platform/picture.h"

#include <QImage>
#include <QString>

#include <memory>

class PictureDecoding;
namespace RTFUtilities {
struct PictureGroup;
}

// The inline item that shows a picture. It keeps its own 32-bit copy of the picture
// (`originalPicture`), the rendering at the display scale fitted to the text area
// (`display`) and, after a resize, the resized rendering (`scaledPicture`). Lengths at
// scale 1 are points; renderings are pixels at the display scale.
//
// A picture read from a file keeps the file's bytes and is decoded only when it is drawn
// (its size comes from the file), and then only to the size the text area shows at most
// (`working`): its full pixels are never kept. What is drawn is that picture scaled once to
// the size it is shown at (`rendering`), made again only when that size changes. Both count
// against its document's budget of decoded pixels (see PictureBudget): it may let its pixels
// go again and decode them when drawn next. One the budget cannot hold shows as a
// placeholder of its size. Until it is edited, it is written
// back as the file's bytes; the document XML carries those bytes too, so saving, copying
// and undo records never decode a picture.
class FTPicture : public FTObject {
public:
    // The side of a resize handle, in pixels on the display.
    static constexpr int HandleSize = 10;

    // Takes the picture; inhibitUpdates holds back the update mark while it is taken.
    FTPicture(RichTextControl *control, const QImage &picture, bool assignId, bool inhibitUpdates);
    // Keeps the file's bytes; nothing is decoded yet.
    FTPicture(RichTextControl *control, std::shared_ptr<const platform::EncodedPicture> file, bool assignId);
    // Reads an "FTPicture" element (or a custom object's element).
    // From its element; the data its reader decoded, when given, stands for the values of
    // the element's "e" and "d", and a file that went beside the XML (a paste within the
    // program) is taken itself, its bytes shared.
    FTPicture(RichTextControl *control, const QDomElement &element, bool assignId,
              const PictureDataInXml::Decoded &data = {});
    ~FTPicture() override;

    QString associatedFolderItem;            // the file the picture was inserted from
    QColor borderColor = QColor(0, 0, 0);    // frame colour in resize mode

    std::shared_ptr<FTObject> clone() override;
    void dump(QStringList &lines) const override;
    int getLength() const override { return display_.isNull() && !file_ ? 0 : 1; }
    void getRTF(RTFWriter &writer) const override;
    using FTObject::getRTF;
    void getXML(QXmlStreamWriter &writer) const override;
    bool isResizable() const override { return true; }
    int seekEndPosition(int first, int width) override { (void)first; (void)width; return 0; }

    double Event_Ascent(double scale) override;
    double Event_Height(double scale) override;
    void Event_PaintBackground(platform::Graphics &g, int x, int y, int left, int right,
                               double top, double lineHeight, bool printing,
                               double scale) override;
    void Event_PaintForeground(platform::Graphics &g, int x, int y, int left, int right,
                               double beforeSpace, double afterSpace, bool printing,
                               double scale) override;
    double Event_PartialWidth(int first, int last, double scale, double x) override;
    void Event_ScaleChanged() override;
    double Event_Width(double scale, double x) override;

    // --- the picture item's own events, answered by custom objects ------------------------
    virtual void PaintBackground(platform::Graphics &g, int x, int y, int left, int right,
                                 double top, double lineHeight, bool printing, double scale);
    virtual void PaintForeground(platform::Graphics &g, int x, int y, int left, int right,
                                 double beforeSpace, double afterSpace, bool printing,
                                 double scale);
    virtual void ScaleChanged(platform::Graphics &g) { (void)g; }
    // Whether a subclass answers PaintForeground (custom objects do).
    virtual bool handlesPaintForeground() const { return false; }

    // --- input hooks (custom objects override them) ----------------------------------------
    virtual void callGotFocus() {}
    virtual bool callKeyDown(const QString &key) { (void)key; return false; }
    virtual void callLostFocus() {}
    virtual void callMouseDown(int x, int y) { (void)x; (void)y; }
    virtual bool callMouseDrag(int x, int y) { (void)x; (void)y; return false; }
    virtual void callMouseMovement(int x, int y) { (void)x; (void)y; }
    virtual void callMouseUp(int x, int y) { (void)x; (void)y; }
    virtual bool callMouseWheel(int x, int y, int deltaX, int deltaY);
    virtual void callPaint(platform::Graphics &g, bool printing, double scale);
    virtual void callResize();
    virtual void callResized();
    // Writes the object's RTF itself; true when done (the picture item answers false).
    virtual bool callSaveRTF(RTFWriter &writer) const { (void)writer; return false; }
    // Opens the object's own element on the writer; false for a plain picture.
    virtual bool callSaveXML(QXmlStreamWriter &writer) const { (void)writer; return false; }

    void changeStyle(int code);   // toggles underline (3), strike-through (4); 0 plain
    using FTObject::changeStyle;
    void checkDimensions(int &width, int &height, int maxW, int maxH, bool keepRatio) const;
    void findDeltas(int width, int height, int &dx, int &dy) const;
    int getCurrentCursor() const { return currentCursor_; }
    void getCurrentSize(int &width, int &height) const;
    // The picture's pixels; a picture read from a file decodes them for the caller.
    QImage getOriginalPicture() const;
    // The resized rendering when there is one, else the display rendering; for a picture
    // read from a file the rendering last drawn.
    const QImage &getPicture() const
    {
        return !scaledPicture_.isNull() ? scaledPicture_ : file_ ? rendering_ : display_;
    }
    int getPictureHeight() const;
    int isPointInHandle(int x, int y) const;   // 5, 7, 8 or 0
    bool isPointWithin(int x, int y) const;
    bool isResizeMode() const { return resizeMode_; }
    void markForUpdate();
    virtual void resetSize();
    void resizePictureMouseDrag(int handle, int left, int top, int x, int y, bool keepRatio);
    void scalePicture(double factor);
    void setCursor(int cursor);
    void setDescent(double value) { descent_ = value; }
    void setDrawHandles(bool on) { drawHandles_ = on; }
    void setNudge(int value) { nudge_ = value; }
    void setPicture(const QImage &picture);
    void setPictureSize(int width, int height);
    void setResizeMode(bool on);
    void updateData(bool force);

    // State queries for tests and neighbours.
    bool needsUpdate() const { return needsUpdate_; }
    bool drawsHandles() const { return drawHandles_; }
    double scaledWidthFactor() const { return scaledWidthFactor_; }
    double scaledHeightFactor() const { return scaledHeightFactor_; }
    int currentWidth() const { return currentWidth_; }
    int currentHeight() const { return currentHeight_; }
    double slope() const { return slope_; }
    double descent() const { return descent_; }
    double nudge() const { return nudge_; }
    const QImage &displayPicture() const { return display_; }
    const QImage &scaledPicture() const { return scaledPicture_; }
    bool drawsBorder() const { return drawBorder_; }
    // Whether the picture holds decoded pixels now (a picture read from a file does only
    // while its document's budget keeps them).
    bool holdsDecodedPixels() const { return !display_.isNull() || !working_.isNull(); }
    // How often a picture read from a file was decoded and how often its rendering at the
    // shown size was made since it was read: once each while it is drawn at one size.
    int decodings() const { return decodings_; }
    int renderingsMade() const { return renderingsMade_; }
    // Whether the picture shows as a placeholder: read from a file, but beyond its
    // document's budget or not decodable.
    bool isPlaceholder() const { return placeholder_; }
    // Starts decoding a large picture read from a file on another thread now, as drawing it on
    // the screen of a control that decodes in the background would: a text being opened has its
    // first pictures' pixels decoded while the rest is read and laid out. True when it started.
    bool decodeAhead();
    // Whether the picture is being decoded on another thread; it shows as an empty frame meanwhile.
    bool isDecoding() const { return decodingAt_.isValid(); }
    // The pixels a picture read from a file holds decoded for drawing at most `working`;
    // a null image when it holds none for that size.
    QImage decodedPixelsAt(const QSize &working) const { return working_.size() == working ? working_ : QImage(); }
    // Whether both pictures were read from files of the same bytes.
    bool hasSameBytes(const FTPicture &other) const;
    // Lets the decoded pixels of a picture read from a file go; they decode again when needed.
    void releaseDecodedPixels();
    // When the picture was last drawn, as counted by its document's budget.
    quint64 lastDrawing() const { return lastDrawing_; }
    void setDrawBorder(bool on) { drawBorder_ = on; }

    // The picture's own encoded bytes and their format ("png", "jpeg", ...): a picture read
    // from a file answers the file's bytes, one made or resized here a PNG made once. Nothing
    // is decoded for it.
    struct Encoding {
        QByteArray bytes;
        QByteArray format;
    };
    Encoding encoding() const;
    // Whether the picture keeps the bytes of the file it was read from (it decodes them only
    // to be drawn).
    bool isReadFromFile() const { return file_ != nullptr; }
    // Keeps the words of the RTF picture group that name the kind of the file's bytes, a kind
    // no reader here draws, and their size in the kind's units ("\\wmetafile8\\picw100\\pich100"):
    // the picture shows as a placeholder and writes them back with its bytes. Words that are
    // not such words alone (RTFUtilities::isPictureKind) are not kept.
    void keepRtfKind(const QByteArray &words);
    // The most bytes the picture's encoded form takes, without encoding it.
    qint64 encodedBytesAtMost() const;

protected:
    // A blank picture of at least 3 × 3 pixels.
    static QImage createNewPicture(int width, int height, int depth);
    // The pictures a custom object paints into.
    QImage &originalPictureToPaint() { return originalPicture_; }
    QImage &shownPictureToPaint() { return scaledPicture_.isNull() ? display_ : scaledPicture_; }

private:
    // The size in pixels of the picture itself (decoded or not).
    QSize pictureSize() const;
    // The shown rendering's size in pixels at the display scale (also while not decoded).
    QSize shownSize() const;
    // Decodes a picture read from a file within its document's budget, to the size the text
    // area shows at most; true when the picture holds its pixels afterwards. Drawn on screen by
    // a control that decodes in the background, a large one is decoded on another thread
    // instead: false until its pixels arrive.
    bool decodeWithinBudget(bool onScreen);
    // Whether the picture is one decoded on another thread at `working` (started now unless it is
    // under way), or became a placeholder because its pixels exceed the whole budget: a large
    // one read from a file, of a control that decodes in the background.
    bool decodesInBackground(QSize working);
    // Starts decoding the file's bytes at `working` on another thread.
    void decodeInBackground(PictureDecoding &decoding, QSize working);
    // The pixels decoded at `working` on another thread (null: they did not decode), taken
    // within the budget unless the picture was asked for at another size since.
    void takeDecoded(QSize working, QImage decoded);
    // Keeps the decoded pixels as the picture's working copy; a null image makes the picture a
    // placeholder. True when it holds them.
    bool holdDecoded(QImage decoded);
    // The size a picture read from a file is decoded to: its own, reduced to fit the text
    // area at the display scale (or the shown size, when that is larger).
    QSize workingSize() const;
    // The picture read from a file as drawn at `pixels`: scaled from its decoded pixels once,
    // and again only when the size changes.
    const QImage &renderingAt(const QSize &pixels);
    // The pixels of the file for writing, decoded outside the budget and not kept.
    QImage decodedFile() const;
    // The display size for a picture of the size at the display scale, as adjustDisplay makes it.
    QSize displaySizeFor(const QSize &picture) const;
    // The frame a picture shows without its pixels: crossed out when it cannot show them,
    // empty while they are being decoded.
    void paintPlaceholder(platform::Graphics &g, int x, int top, int w, int h, bool crossed) const;
    void adjustDisplay(const QImage &picture);
    void calculateScaleFactor();
    void resetScaled();
    QImage selectImage(const QImage &picture, bool selected) const;
    QImage getHighlightPicture(int width, int height) const;
    // The picture group written to RTF; a file's bytes are shared into it, not copied.
    RTFUtilities::PictureGroup getPictureRTFData() const;
    // Whether an RTF picture group names the format ("png", "jpeg") with a blip word.
    static bool isBlipFormat(const QByteArray &format);
    // The picture group holding the picture's own bytes, with the blip word of `format`.
    RTFUtilities::PictureGroup ownBytesGroup(const QByteArray &format, bool resized) const;
    // The picture group holding bytes no reader here draws, with their kind words and the size
    // the picture is shown at.
    RTFUtilities::PictureGroup keptKindGroup() const;
    // "\picwgoal<w>\pichgoal<h>": the size the picture is shown at, in twips.
    QByteArray goalWords() const;
    // Takes the raw pixels earlier files hold (three bytes a pixel, decoded from their Base64).
    void setPictureHexData(int width, int height, const QByteArray &bytes);
    // Takes the file's bytes (nothing decoded) and sizes the item for them.
    void keepFile(std::shared_ptr<const platform::EncodedPicture> file);
    // Takes the encoded bytes of an element shown at `stated`; bytes beyond what every
    // reader takes stay as they are, shown as a placeholder of the stated size.
    void setEncodedData(const QByteArray &bytes, const QSize &stated);
    // The text area's width (or height) in pixels at the display scale; 0 without document.
    int textAreaLimit(bool width) const;
    // The size (at scale 1) held to the largest picture and, keeping its proportions, to the
    // text area when there is one.
    QSize fittedToTextArea(const QSize &size) const;

    std::shared_ptr<const platform::EncodedPicture> file_;   // the file's bytes until edited
    QByteArray rtfKind_;   // the kind words of bytes no reader here draws (keepRtfKind)
    bool placeholder_ = false;
    quint64 lastDrawing_ = 0;
    int currentCursor_ = -1;
    int currentHeight_ = 0;
    int currentWidth_ = 0;
    double descent_ = 0;
    QImage display_;
    bool drawBorder_ = true;
    bool drawHandles_ = false;
    mutable QByteArray madeEncoding_;   // the PNG of a picture made here, once asked for
    bool inhibitUpdates_ = false;
    bool needsUpdate_ = false;
    double nudge_ = 0;
    QImage originalPicture_;
    bool resizeMode_ = false;
    mutable std::shared_ptr<const RTFUtilities::PictureGroup> convertedGroup_;   // the PNG made for RTF of a picture written decoded
    double scaledHeightFactor_ = 1.0;
    QImage scaledPicture_;
    double scaledWidthFactor_ = 1.0;
    double slope_ = 1.0;
    QImage working_;     // a picture read from a file, decoded at `workingSize`
    QImage rendering_;   // a picture read from a file, scaled to the size last drawn at
    QSize decodingAt_;   // the size it is being decoded at on another thread, if it is
    int decodings_ = 0;
    int renderingsMade_ = 0;
};
