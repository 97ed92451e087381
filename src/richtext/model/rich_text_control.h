#pragma once

#include <QColor>
#include <QString>

#include <functional>
#include <memory>

class FTBase;
class FTCharacterStyle;
class FTDocument;
class FTPicture;
class FTInsertionOffset;
class FTLine;
class FTObject;
class FTPage;
class FTParagraphProxy;
class FTParagraphStyle;
class QDomElement;
namespace platform {
class Graphics;
}
class QXmlStreamWriter;

// What the rich-text model asks of the control that shows a document. The editing control
// (a widget) derives from this class; on its own it serves headless work (tests, file
// conversion, fuzzing) with the defaults a new control has. Nothing here includes a widget.
//
// The host program's events are std::function members; an event nobody answers gives the
// default the model expects (empty text, no object, no style).
class RichTextControl {
public:
    RichTextControl();
    virtual ~RichTextControl();

    // A control with the defaults of a new one that shows no document and answers no event,
    // never changed: what copies other threads read are bound to (FTParagraph::sharedXml).
    static RichTextControl &detached();

    // --- document, scale and view --------------------------------------------------------
    virtual FTDocument *getDoc() const { return document_; }
    void setDoc(FTDocument *document) { document_ = document; }
    // The zoom factor itself, which may be below 1.
    virtual double getScale() const { return zoom; }
    // The scale used for drawing on screen: the zoom, never below 1.
    virtual double getDisplayScale() const { return zoom < 1.0 ? 1.0 : zoom; }
    virtual bool isPageViewMode() const { return true; }
    virtual bool isNormalViewMode() const { return false; }
    virtual bool isSingleViewMode() const { return false; }
    virtual int getXDisplayPosition() const { return 0; }
    virtual int getYDisplayPosition() const { return 0; }
    // Whether the view goes to the caret before it is drawn next (after an edit, an undo, a
    // key): the pages it will show are the caret's, not those at getYDisplayPosition.
    virtual bool isGoingToCaret() const { return false; }
    // A control point -> page number and the point on that page.
    virtual void convertDisplayToPageCoordinates(int x, int y, int &page, int &px, int &py) const;
    virtual bool getFocusState() const { return focusState; }
    // The system's highlight colour for selections.
    virtual QColor highlightColor() const;

    // --- properties read by paragraphs and items ------------------------------------------
    // The name trimmed; empty, "System" and "SmallSystem" (any case) become "Arial".
    static QString checkFontName(const QString &name);
    QString getDefaultFont() const { return defaultFont_; }
    void setDefaultFont(const QString &name) { defaultFont_ = checkFontName(name); }
    int getDefaultFontSize() const { return defaultFontSize_; }
    void setDefaultFontSize(int size) { defaultFontSize_ = size <= 0 ? 12 : size; }
    double getDefaultTabStop() const { return defaultTabStop_; }
    virtual void setDefaultTabStop(double inches) { defaultTabStop_ = inches <= 0 ? 0.5 : inches; }

    double zoom = 1.0;
    bool focusState = false;
    bool readOnly = false;
    bool allowBackgroundUpdates = true;            // AllowBackgroundUpdates
    bool allowPictures = true;                     // AllowPictures
    bool showInvisibles = false;                   // ShowInvisibles
    QColor invisiblesColor = QColor(0x52, 0x6A, 0xFF);   // InvisiblesColor
    QColor marginGuideColor = QColor(202, 202, 202);   // MarginGuideColor
    QColor defaultTextColor = QColor(0, 0, 0);     // DefaultTextColor
    // The caret's colour; a paragraph-end mark at each paragraph end (shown while
    // showInvisibles is on, and at a selected paragraph end); the frame around the text area.
    QColor CaretColor = QColor(0, 0, 0);
    bool ShowPilcrows = false;
    bool ShowMarginGuides = false;

    // --- mouse cursor (Qt::CursorShape values; -1 = the control's normal cursor) -----------
    virtual int getMouseCursor() const { return mouseCursor_; }
    virtual void setMouseCursor(int shape) { mouseCursor_ = shape; }

    // --- redraw and caret, used by the timers and the model ------------------------------
    // Requests a deferred redraw.
    virtual void update() { updateFlag = true; }
    // Recomposes and/or redraws at once.
    virtual void update(bool compose, bool redraw);
    // Performs a pending deferred redraw.
    virtual void updateDraw();
    virtual void blinkCaret(bool on);
    virtual void callInsertionPointChangedEvent(const FTInsertionOffset &previous,
                                                const FTInsertionOffset &current);
    bool updateFlag = false;
    // Whether pictures large enough to delay a frame are decoded on threads of their own when
    // drawn (as on screen), each shown as an empty frame of its size until its pixels arrive;
    // else (headless work) a picture is decoded when drawn.
    bool decodePicturesInBackground = false;
    // A picture decoded on another thread has its pixels: the text is drawn again.
    virtual void pictureDecoded() { update(); }

    // --- the host's document XML hooks -----------------------------------------------------
    // Raises XmlEncodeTag; empty text when unanswered.
    QString callXmlEncodeTag(const FTBase &object) const;
    // Decodes the Base64 tag and raises XmlDecodeTag; nothing for empty text.
    void callXmlDecodeTag(const QString &tag, FTBase &object) const;
    // Raises XmlObjectCreate; no object when unanswered.
    std::shared_ptr<FTObject> callXmlObjectCreate(const QDomElement &element);
    void callUnrecognizedXmlObject(const QDomElement &element);
    // Raises DefaultParagraphStyle; no style when unanswered.
    std::shared_ptr<FTParagraphStyle> callDefaultParagraphStyle();
    // The document's XML events. SaveXML: the whole document was written (the writer stands
    // in the root element, behind its sections); a handler may append elements of its own.
    // LoadXMLItem: the document reader met a child of the root that is no section of its own.
    // EndXMLLoad: the reader handled the root's last child. Unanswered they change nothing.
    void callSaveXML(QXmlStreamWriter &writer) const;
    void callLoadXMLItem(const QDomElement &element) const;
    void callEndXMLLoad() const;

    // --- drawing events ----------------------------------------------------------------------
    // Raises NewPage: the page object the document adds; none when unanswered.
    std::unique_ptr<FTPage> callNewPage();
    // Raise PrePageDraw and PostPageDraw around the content of a page: g is the surface the
    // page is drawn on (page-sized, its origin at the page's top-left corner), printScale the
    // printer's scale when printing and 1 on screen.
    void callPrePageDraw(platform::Graphics &g, FTPage &page, bool printing, double printScale);
    void callPostPageDraw(platform::Graphics &g, FTPage &page, bool printing, double printScale);
    // Raises DrawLine before a line is drawn, with the arguments of that drawing: proxy, line,
    // g, drawBeforeSpace, firstIndent, page, x (before the first indent), y (top of the line's
    // band), left, right, alignment, printing, printScale. It cannot change the drawing.
    void callDrawLine(FTParagraphProxy *proxy, FTLine &line, platform::Graphics &g, bool drawBeforeSpace,
                      int firstIndent, int page, double x, double y, int left, int right, int alignment,
                      bool printing, double printScale);

    std::function<QString(const FTBase &)> XmlEncodeTag;
    std::function<void(const QString &, FTBase &)> XmlDecodeTag;
    std::function<std::shared_ptr<FTObject>(RichTextControl &, const QDomElement &)> XmlObjectCreate;
    std::function<void(const QDomElement &)> UnrecognizedXmlObject;
    std::function<std::shared_ptr<FTParagraphStyle>()> DefaultParagraphStyle;
    std::function<void(QXmlStreamWriter &)> SaveXML;
    std::function<void(const QDomElement &)> LoadXMLItem;
    std::function<void()> EndXMLLoad;
    std::function<void(const FTInsertionOffset &, const FTInsertionOffset &)> InsertionPointChanged;
    std::function<std::unique_ptr<FTPage>()> NewPage;
    std::function<void(platform::Graphics &, FTPage &, bool, double)> PrePageDraw;
    std::function<void(platform::Graphics &, FTPage &, bool, double)> PostPageDraw;
    std::function<void(FTParagraphProxy *, FTLine &, platform::Graphics &, bool, int, int, double, double, int,
                       int, int, bool, double)>
        DrawLine;

    // --- what the editing operations and the undo records ask of the control ---------------
    // InhibitSelections: while true, selectAll and selectSegment select nothing.
    bool inhibitSelections = false;
    // The character style pending at the caret for the next typed text (none: nullptr).
    std::shared_ptr<FTCharacterStyle> styleBinding;
    FTCharacterStyle *getCurrentStyleBinding() const { return styleBinding.get(); }
    // Stores the inhibit state and answers the previous one; while inhibited the control
    // neither composes nor redraws.
    virtual bool setInhibitUpdates(bool inhibit);
    bool isInhibitUpdates() const { return inhibitUpdates_; }
    // The page backgrounds must be drawn anew at the next update.
    virtual void invalidateBackground() { hasMoved = true; }
    bool hasMoved = false;
    // Raises SelectionChanged.
    virtual void callSelectionChangedEvent();
    std::function<void()> SelectionChanged;
    // Raised before a picture is inserted; true: the host has sized it, no scaling.
    std::function<bool(FTPicture &)> InsertImage;
    // The vertical scroll position and its maximum (display pixels).
    virtual int getVScrollMaximum() const { return vScrollMaximum_; }
    virtual void setVScrollValue(int value) { vScrollValue_ = value; }
    int getVScrollValue() const { return vScrollValue_; }
    void setVScrollMaximum(int maximum) { vScrollMaximum_ = maximum; }

    // Opens an address in the browser or mail program; only http, https and mailto
    // addresses are opened. False when refused or failed.
    virtual bool openAddress(const QString &url);

private:
    FTDocument *document_ = nullptr;
    QString defaultFont_ = QStringLiteral("Arial");
    int defaultFontSize_ = 12;
    double defaultTabStop_ = 0.5;
    int mouseCursor_ = -1;
    bool inhibitUpdates_ = false;
    int vScrollMaximum_ = 0;
    int vScrollValue_ = 0;
};

// Holds the control's updates back while it lives, and restores the inhibition it found
// however its scope ends.
class HeldBackUpdates {
public:
    explicit HeldBackUpdates(RichTextControl &control) : control_(control), previous_(control.setInhibitUpdates(true))
    {
    }
    ~HeldBackUpdates() { control_.setInhibitUpdates(previous_); }
    HeldBackUpdates(const HeldBackUpdates &) = delete;
    HeldBackUpdates &operator=(const HeldBackUpdates &) = delete;

private:
    RichTextControl &control_;
    bool previous_;
};

// Whether an address may be opened from a document: http, https and mailto only.
bool isOpenableAddress(const QString &url);
