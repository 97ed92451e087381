#pragma once

#include "richtext/control/ft_scrollbar.h"
#include "richtext/control/key_input.h"
#include "richtext/control/outside_refusal.h"
#include "richtext/control/text_search.h"
#include "richtext/control/view_geometry.h"
#include "richtext/model/rich_text_control.h"

#include "richtext/model/ft_insertion_offset.h"
#include "richtext/model/picture_data_in_xml.h"
#include "platform/text_files.h"
#include "platform/text_size.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPageLayout>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class EditMenu;
class FTBase;
class FTCharacterStyle;
class FTDocument;
class FTObject;
class FTPage;
class FTPicture;
class FTParagraph;
class FTParagraphProxy;
class FTStyleRun;
class RUZUndoManager;
class UndoItemInterface;
class QDrag;
namespace platform {
class ByteSource;
class AnnouncedFlavours;
class ClipboardTransfer;
class OutsideDrops;
struct EncodedPicture;
}
namespace outside_flavour {
struct Flavour;
}
class QAction;
class QMenu;
struct PrinterSetup;
class QMimeData;
class FTInsertionPointTimer;
class FTUpdateTimer;
class QRegion;
class QTimer;
namespace platform {
class Graphics;
class PrintJob;
}

// A control's text taken out of it whole (VezevozadEzid::setTextAside): the document with its
// undo history, caret and selection, and where the view stood, to be put back as it was.
// Let go, it is given up.
class SetAsideText {
public:
    SetAsideText(SetAsideText &&other) noexcept;
    SetAsideText &operator=(SetAsideText &&other) noexcept;
    ~SetAsideText();
    const FTDocument &document() const { return *document_; }

private:
    friend class VezevozadEzid;
    SetAsideText(std::unique_ptr<FTDocument> document, std::unique_ptr<RUZUndoManager> undo, QPoint view);
    void giveUp();
    // Lets go of a part of the text (the undo records, or some of the document's pages or
    // paragraphs), the last part giving the memory freed back; answers whether any is left.
    bool giveUpPart();

    std::unique_ptr<FTDocument> document_;
    std::unique_ptr<RUZUndoManager> undo_;
    QPoint view_;
};

// The rich-text editing control: shows one document in page, normal, edit or single view
// at a zoom, keeps an off-screen display that the document draws into, scrolls through two
// bars its host supplies, and reports to its host through events (std::function members;
// a Boolean event nobody answers gives false). The document model reaches it through
// RichTextControl.
//
// The control opens when it is first shown (or when `open` is called) and closes when it
// is destroyed (or when `close` is called).
class VezevozadEzid : public QWidget, public RichTextControl {
public:
    enum ViewMode { PageView = 0, NormalView = 1, EditView = 2, SingleView = 3 };

    explicit VezevozadEzid(QWidget *parent = nullptr);
    ~VezevozadEzid() override;

    // --- properties the host assigns before the control opens -------------------------------
    // (CaretColor, ShowMarginGuides, ShowPilcrows and the drawing events NewPage, PrePageDraw,
    // PostPageDraw and DrawLine are those of RichTextControl, which the document reads.)
    QColor BackgroundColor = QColor(0xA0, 0xAD, 0xCD);
    QColor BorderColor = QColor(0xA0, 0xA0, 0xA0);
    double BottomMargin = 0.0;
    int DisplayAlignment = 0;
    bool DragAndDrop = true;
    bool DrawControlBorder = true;
    double EditViewMargin = 0.06;
    double EditViewPrintMargin = 0.0;
    bool HScrollbarAutoHide = false;
    double LeftMargin = 0.0;
    int Mode = PageView;
    double PageHeight = 11.0;
    double PageWidth = 8.5;
    double RightMargin = 0.0;
    double TopMargin = 0.0;
    int UndoLimit = 128;
    bool VScrollbarAutoHide = false;
    int xDisplayAlignmentOffset = 0;

    // --- opening and closing ----------------------------------------------------------------
    void open();
    void close();
    bool isInitialized() const { return initialized_; }
    FTDocument *getDoc() const override { return doc_.get(); }
    RUZUndoManager *getUndoManager() const { return undo_.get(); }
    void audit() {}
    // What the text holds at most (platform::TextLimits unless set otherwise): what would take
    // it beyond is refused, whichever way it comes in, and a file is read within it.
    void setTextLimits(const platform::TextSize &limits) { textLimits_ = limits; }
    const platform::TextSize &textLimits() const { return textLimits_; }

    // --- event raisers the document model calls ----------------------------------------------
    void callInsertionPointChangedEvent(const FTInsertionOffset &previous,
                                        const FTInsertionOffset &current) override;
    void setDefaultTabStop(double inches) override;

    // --- update cycle and content -----------------------------------------------------------
    using RichTextControl::update;
    void update() override;
    void update(bool compose, bool redraw) override;
    void updateDraw() override;
    // A picture decoded on another thread is drawn at the next pass of the event loop, with
    // everything else shown.
    void pictureDecoded() override;
    void updateFull();
    void updatePages(bool compose, bool redraw);
    void updatePartial(int pagesBefore, int pagesAfter);
    // The idle pass: after an edit, compose cuts the pages only as far as the display and
    // the caret need; the rest is cut here a slice at a time, letting events run between
    // slices, and the scroll bar follows when the page count is known.
    void continuePagination();
    void Refresh(bool eraseBackground);
    bool displayMoved() const { return hasMoved; }
    void deleteAll();
    std::unique_ptr<FTDocument> clone(VezevozadEzid &target) const;
    // Takes the text out as it is, with its undo history, and gives the control an empty text
    // of the same page, margins and styles in its place (a file is read into that one).
    SetAsideText setTextAside();
    // Puts a text set aside back in place of the one the control holds, which is given up:
    // the text with its undo history, caret and selection, shown where it was.
    void putBack(SetAsideText text);
    // Lets a text set aside go once the text that took its place, drawn by now, is on the screen
    // (from the paint that follows, asked for here), a part in each pass of the event loop: the first
    // page of a text read in does not wait for the release of a large one before it, nor does
    // a key typed then. At once when the control is not on the screen, where nothing would be
    // drawn.
    void letGoOnceDrawn(SetAsideText text);

    // --- view modes, zoom and page geometry --------------------------------------------------
    void setPageViewMode();
    void setNormalViewMode();
    void setEditViewMode(double margin) { setEditViewMode(margin, margin, margin, margin); }
    void setEditViewMode(double top, double bottom, double left, double right);
    void setSingleViewMode(double margin) { setSingleViewMode(margin, margin, margin, margin); }
    void setSingleViewMode(double top, double bottom, double left, double right);
    bool isPageViewMode() const override { return Mode == PageView; }
    bool isNormalViewMode() const override { return Mode == NormalView; }
    bool isEditViewMode() const { return Mode == EditView; }
    bool isSingleViewMode() const override { return Mode == SingleView; }
    void setScale(double zoom, bool redraw);
    double getScale() const override { return scale_; }
    double getDisplayScale() const override { return displayScale_; }
    void setMargins(double left, double right, double top, double bottom);
    void setPageSize(double width, double height);
    void setPrintMarginOffsets(double, double, double, double) {}
    void resize();
    int calculateDisplayAlignmentOffset(int alignment) const;
    void convertDisplayToPageCoordinates(int x, int y, int &page, int &px, int &py) const override;
    void convertPageToDisplayCoordinates(int page, int pageX, int pageY, int &displayX, int &displayY) const;

    // --- display, painting, caret and focus ----------------------------------------------------
    void draw();
    void drawBackground();
    const QImage &getDisplayImage() const { return display_; }
    int getDisplayWidth() const { return display_.width(); }
    int getDisplayHeight() const { return display_.height(); }
    void blinkCaret(bool show) override;
    bool getFocusState() const override { return focusState_; }
    void callGotFocus();
    void callLostFocus();

    // --- scrolling -------------------------------------------------------------------------------
    void openScrollbars();
    void adjustScrollbarParameters();
    void showHorizontalScrollbar(bool show);
    void showVerticalScrollbar(bool show);
    void hScroll(int value);
    void vScroll(int value);
    void hScrollTo(int value);
    void vScrollTo(int value);
    void scrollToCaret();
    void scrollToMouse(int x, int y);
    void scrollToSelection();
    bool callMouseWheel(int x, int y, int deltaX, int deltaY);
    FTScrollbar *getVScrollbar() const { return vScrollbar_; }
    FTScrollbar *getHScrollbar() const { return hScrollbar_; }
    int getXDisplayPosition() const override { return xDisplayPosition_; }
    int getYDisplayPosition() const override { return yDisplayPosition_; }
    bool isGoingToCaret() const override { return scrollToCaretFlag; }
    int getVScrollMaximum() const override;
    void setVScrollValue(int value) override { vScrollTo(value); }
    // Asks the next update to bring the caret into view before it draws.
    bool scrollToCaretFlag = false;
    // Brings the caret into view if asked (scrollToCaretFlag), and no longer asked.
    void scrollToCaretWhenAsked();
    // An undo or redo step, with the caret brought into view and the change told.
    void undoneOrRedone(const std::function<void()> &step);

    // --- keyboard ----------------------------------------------------------------------------------
    bool callKeyDown(const KeyInput &input);
    bool isInMouseDownEvent() const { return inMouseDownEvent_; }

    // --- input methods: a commit is typed as a key is; the text being composed is drawn at
    // the caret until it is committed or cancelled and never enters the document ----------------
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    // The caret's line in control coordinates; empty when the caret is on no line drawn.
    QRect caretRectangle() const;
    // The text an input method is composing, shown at the caret; empty when none is.
    const QString &preeditText() const { return preedit_; }

    // --- mouse: click series, selection by mouse, picture resizing, dragging out ----------------
    // x, y are control coordinates. A press the host does not take answers true.
    bool callMouseDown(int x, int y);
    void callMouseUp(int x, int y);
    void callMouseMove(int x, int y);
    void callMouseDrag(int x, int y);
    void callMouseEnter();
    void callMouseExit();
    // The length of a click series in ticks (1/60 s): twice the system's double-click time.
    int getTripleClickTime() const { return tripleClickTime_; }
    void moveCaretToBeginning();
    // Where the picture was last drawn: its page and top-left corner on it; false when no page
    // holds it.
    bool findPictureCoordinates(FTPicture *picture, FTPage *&page, int &x, int &y) const;
    // The outline a drag out shows, in the coordinates of the control's parent: the selected
    // lines' bounding box or the picture in resize mode; the control's bounds without selection.
    void findSelectionRectangle(int &left, int &top, int &width, int &height) const;
    // A Qt::CursorShape value; -1 the standard arrow.
    void setMouseCursor(int shape) override;
    // The tick count (1/60 s) that click series and the drag start are timed by; none: the
    // system's clock. Tests set it.
    std::function<int()> currentTicks;

    // --- content, selection and formatting commands -------------------------------------------
    // Replacing the whole content ends the undo history; a reader's failure passes on.
    void setText(const QString &text);
    void readText(const QByteArray &bytes, platform::Encoding encoding);   // a plain text file's bytes
    void setXML(const QString &xml);
    void setXML(platform::ByteSource &xml);   // a file's taken a block at a time
    void setXML(const QByteArray &utf8);   // the XML's UTF-8 bytes
    void setRTF(platform::ByteSource &rtf);   // a file's taken a part at a time
    void setRTF(const QByteArray &rtf);
    QString getText() const;
    QString getXML() const;
    // The text made plain, as a plain text file of it reads (formats gone, a picture or an
    // object one blank), ending the undo history: when what it makes is within the limits.
    // Beyond them the text stays as it was, with its steps to undo and redo, its selection and
    // its view; the refusal is said, and the answer is false.
    bool convertToPlainText();
    void insertText(const QString &text);
    // Replaces whatever is selected by the replacement, within the text's limits, and selects
    // the inserted text, as one undo step "Replace". Nothing selected, an empty replacement or
    // a refusal: no change, false.
    bool replaceSelection(const QString &replacement);
    void insertXML(const QString &xml);
    void selectAll();
    void selectSegment(const FTInsertionOffset &start, const FTInsertionOffset &end);
    void deselectAll();
    void deleteSelected();
    int getWordCount() const;
    // A picture, an object (below) and a page break go in at the caret in place of the
    // selection, one undo step each, when the text has room for them (said when not).
    void insertPicture(const QImage &picture);
    void insertPageBreak();

    // --- character formatting: the selection, else the word at the caret (one undo step
    // each), else the pending style the next typed text takes (the case changes have no
    // pending form). Nothing while read-only. ------------------------------------------------
    using RangeChange = std::function<void(FTDocument &, const FTInsertionOffset &, const FTInsertionOffset &)>;
    using PendingChange = std::function<void(FTCharacterStyle &)>;
    void formatCharacters(const QString &name, const RangeChange &change, const PendingChange &pending = {});
    void changeBoldStyle();
    void changeItalicStyle();
    void changeUnderlineStyle();
    void changeSubscript();
    void changeSuperscript();
    void changePlainStyle();
    void changeFont(const QString &name);
    void changeSize(int size);
    void changeTextColor(const QColor &color);
    void changeBackgroundColor(const QColor &color);
    void changeBackgroundColor();   // removes the text background colour
    void changeMark(const QColor &color);
    void changeMark();              // removes the mark
    void changeCharacterStyle(int id);
    void changeToUpperCase();
    void changeToLowerCase();
    void changeToTitleCase();
    // The pending style becomes a copy of the text run at the selection's end (nothing
    // without a selection or when no run is there).
    void setSelectStyleBinding();

    // --- paragraph formatting of the selection's paragraphs, or the caret's: one undo step
    // each. The margin commands work also while read-only and only with valid margins. ----------
    void formatParagraphs(const QString &name, const std::function<void(FTDocument &)> &change);
    void changeLeftAlignment();
    void changeCenterAlignment();
    void changeLineSpacing(double spacing);
    void changeParagraphBackgroundColor(const QColor &color);
    void changeParagraphBackgroundColor();   // no paragraph colour
    void changeParagraphMarigns(FTParagraph *paragraph, double firstIndent, double leftMargin, double rightMargin,
                                double beforeSpace, double afterSpace);
    void changeParagraphMarigns(int first, int last, double firstIndent, double leftMargin, double rightMargin,
                                double beforeSpace, double afterSpace);
    void setParagraphStyle(int id);
    // Whether paragraph margins (inches) leave the first line and the text a place on the page.
    bool isValidParagraphMargins(double leftMargin, double rightMargin, double firstIndent) const;

    // --- what the selection carries, or what text typed at the caret would get ----------------
    // `any` true: whether some of the selection has the attribute; false: whether all of it has.
    bool selectionBold(bool any = false) const;
    bool selectionItalic(bool any = false) const;
    bool selectionUnderline(bool any = false) const;
    bool selectionStrikethrough(bool any = false) const;
    bool selectionSubscript(bool any = false) const;
    bool selectionSuperscript(bool any = false) const;
    bool selectionMarked(bool any = false) const;
    // Empty, 0 or 0.0 where the selection is mixed; `uniform` false for mixed colours.
    QString selectionFontName() const;
    int selectionFontSize() const;
    int selectionAlignment() const;
    double selectionLineSpacing() const;
    QColor selectionFontColor(bool &uniform) const;
    QColor selectionBackgroundColor(bool &uniform) const;

    // --- more content: an inline object at the caret, another control's whole document at
    // the end, RTF at the caret ----------------------------------------------------------------
    void insertObject(const std::shared_ptr<FTObject> &object);
    void appendRUZ(VezevozadEzid &other);
    void insertRTF(const QByteArray &rtf);

    // --- search and replace (no start: the document's start; no end: its end) ------------------
    bool search(const QString &findText, const FTInsertionOffset *start, const FTInsertionOffset *end,
                FTInsertionOffset &foundStart, FTInsertionOffset &foundEnd) const;
    void replaceAll(const QString &findText, const QString &replacement, const FTInsertionOffset *start,
                    const FTInsertionOffset *end);

    // --- dropping: what a drop of `data` at a display point does; `sourceIsThis` when the
    // platform names this control as the drag's source ------------------------------------------
    Qt::DropAction dropContent(const QMimeData *data, QPoint at, bool sourceIsThis, Qt::DropAction proposed);
    // After a drag from this control ended with `action`.
    void finishContentDrag(Qt::DropAction action);
    // What a copy or a drag of the selection carries, or of start..end: each flavour is made
    // when a paste or a drop first asks for it, from a copy of the range taken now; a picture
    // in resize mode goes along as an image too, at its own size, for other programs.
    QMimeData *selectionMimeData() const;
    QMimeData *selectionMimeData(const FTInsertionOffset &start, const FTInsertionOffset &end) const;

    // --- printing, always in page view on the printer's page; the view, page size and margins
    // are restored afterwards. Pages are 1-based: firstPage below 1 is the first page, lastPage
    // below 1 the last. ----------------------------------------------------------------------
    // nextSheet is called before every page but the first.
    void print(platform::Graphics &g, const PrinterSetup &setup, int firstPage, int lastPage,
               const std::function<void()> &nextSheet);
    // On a job of the printer dialog; firstPage below 0: the pages the user chose there.
    void print(platform::PrintJob &job, int firstPage, int lastPage);
    // The printer dialog (its page preset with `pageLayout` when given), then the chosen
    // pages; false when cancelled or not printed.
    bool printWithDialog(const std::optional<QPageLayout> &pageLayout = std::nullopt);

    // --- clipboard and Edit menu ---------------------------------------------------------------
    // The Edit menu's items: the application's (see edit_menu.h), else the control's own
    // (object names "EditUndo", ...).
    QAction *editAction(const QString &name) const;
    void editUndoAction();
    void editRedoAction();
    void editCutAction();
    void editCopyAction();
    void editPasteAction();
    void editClearAction();
    bool isUndoActionAvailable() const;
    bool isRedoActionAvailable() const;
    bool isCutActionAvailable() const;
    bool isCopyActionAvailable() const;
    bool isPasteActionAvailable() const;
    bool isClearActionAvailable() const;
    void callEnableMenuItems();
    // What another program holds on the clipboard is pasted without waiting for its bytes; a
    // photo has a placeholder in its place until they have arrived (see outside_paste).
    // Whether such a paste is under way.
    bool isPastePending() const { return outsideTransfer_ != nullptr; }
    // Waits for the bytes of a paste under way (within the transfer's bound, the event loop
    // going on for all but input) and puts them in (a photo in place of its placeholder), or
    // takes the placeholder away, with the message the paste gives, when they do not come: that
    // comes after what waited and the input that came meanwhile have acted on the text.
    // Whatever acts on the text or saves it settles it first.
    void settlePendingPaste();
    // Stops a paste under way and takes its placeholder back, with nothing to redo (the text is
    // kept as it ends), and passes over the input that waited for it; true when there was one.
    // A drop from another program waiting for its data is stopped too, and refused.
    bool cancelPendingPaste();

    // --- events ----------------------------------------------------------------------------------
    std::function<void()> Close;
    std::function<void()> Open;
    // The document to show, made for this control; none: the control makes its own.
    std::function<std::unique_ptr<FTDocument>(VezevozadEzid &)> NewDocument;
    std::function<FTScrollbar *()> GetHorizontalScrollbar;
    std::function<FTScrollbar *()> GetVerticalScrollbar;
    std::function<void()> TextChanged;
    std::function<void()> GotFocus;
    std::function<void()> LostFocus;
    std::function<void(platform::Graphics &)> Paint;
    std::function<void(platform::Graphics &)> PreDisplayDraw;
    std::function<void(platform::Graphics &)> PostDisplayDraw;
    std::function<void(int, int)> ScrollChanged;
    std::function<bool(int, int, int, int)> MouseWheel;
    std::function<bool(const QString &)> KeyDown;
    std::function<void(QString &)> KeyPress;
    std::function<bool(int, int)> MouseDown;
    std::function<void(int, int)> MouseUp;
    std::function<void(int, int)> MouseDrag;
    std::function<void(int, int)> DoubleClick;
    std::function<void(int, int)> SingleClick;
    std::function<void(int, int)> TripleClick;
    std::function<void(int, int)> MouseMove;
    std::function<void()> MouseEnter;
    std::function<void()> MouseExit;
    // A drag entering (its data and proposed Qt::DropAction); true refuses it.
    std::function<bool(const QMimeData &, int)> DragEnter;
    // The drag that entered leaves (its data, none when unknown, and the action it proposed).
    std::function<void(const QMimeData *, int)> DragExit;
    // Every drop on an editable control, first; true: the host handled it, nothing else happens.
    std::function<bool(const QMimeData &, int)> DropObject;
    std::function<bool()> PasteAction;
    std::function<void()> EnableMenuItems;
    // The host fills the contextual menu; true shows it. The chosen item is reported.
    std::function<bool(QMenu &, int, int)> ConstructContextualMenu;
    std::function<void(QAction &)> ContextualMenuAction;
    // A dropped file the control does not insert itself, with the drop position.
    std::function<void(const QString &, const FTInsertionOffset &)> DropFolderItem;

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    // Input that acts on the text settles a paste under way first (settlePendingPaste).
    bool event(QEvent *event) override;
    // The event handled once a paste under way has settled.
    bool handleOncePasted(QEvent *event);
    // The window closing settles a paste under way before the host saves the text.
    bool eventFilter(QObject *watched, QEvent *event) override;

    void checkDisplayMode();
    void adjustDisplayPicture();
    void adjustScrollbars();
    void drawBorder(QPainter &painter);
    void drawCorner(QPainter &painter);
    void setVisibleCursorState(bool show);
    void raiseTextChanged();
    void handlePageKey(const KeyInput &input);
    void handleArrowKey(const KeyInput &input);
    void handleDeleteKey(const KeyInput &input);
    void typeKey(QString key);
    // After a key or a commit changed the text or the caret: the caret shows, the view
    // follows it and the change is drawn at the next pass; updates as they were before.
    void finishUserEdit(bool inhibitedBefore);
    // The font of the text at the caret at the display's scale.
    QFont caretFont() const;
    void drawPreedit(QPainter &painter) const;
    // Before a click or a key goes on: the text being composed is committed where it was
    // composed (the input method is asked, as Qt's text fields ask it); one the input method
    // does not commit is dropped, never stored.
    void commitPreedit();
    void dropPreedit();
    // The caret as the input method sees it: its rectangle, its paragraph, its offset there and
    // the selection's other end in that paragraph (the caret's offset when none).
    struct InputMethodCaret {
        QRect rectangle;
        int paragraph = -1;
        int position = -1;
        int anchor = -1;
        bool operator==(const InputMethodCaret &) const = default;
    };
    InputMethodCaret inputMethodCaret() const;
    // Tells the input method of the focused control when its caret moved, the selection
    // changed or the text scrolled since it was last told, so that its windows follow the caret.
    void tellInputMethodOfCaret();
    // Where a paragraph part lies on its page in page view (page pixels at the scale).
    double pageViewPartTop(const FTParagraphProxy &part, double scale) const;
    // After a caret move by key or mouse: the pending style is dropped and typing starts a
    // new undo record.
    void caretMoved();
    void createEditActions();
    void setEditMenuAutoEnable(bool on);
    void commandDone();
    // Puts what is drawn on the screen now, before the event loop's next pass: a command's
    // change waits for no slice of work in the background.
    void showNow();
    // Mouse: the steps of a press, its release and the drag (each documented where defined).
    int ticksNow() const;
    bool isOptionKeyPressed() const { return eventModifiers_.testFlag(Qt::AltModifier); }
    bool isShiftKeyPressed() const { return eventModifiers_.testFlag(Qt::ShiftModifier); }
    void handleMouseDown(int x, int y);
    bool placeCaretAtPoint(int x, int y);
    void handleClickCount(int x, int y);
    void handleClicks(int x, int y);
    bool handleSingleClick(int x, int y);
    void handleDoubleClick(int x, int y);
    void handleTripleClick(int x, int y);
    void takePictureUnderPress(int x, int y);
    void mouseDragSelection(int x, int y);
    void mouseShiftDragSelection(int x, int y);
    FTInsertionOffset findAnchorPosition(int type, const FTInsertionOffset &position, bool forward) const;
    bool handlePictureResize(int x, int y);
    void recordResizeSize();
    void resizePictureStep(int x, int y);
    void finishPicturePress();
    // The press is over (released, or its button's release taken by the drag it began): keys
    // and the input method act again.
    void endPress();
    void setMousePointer(int x, int y);
    void setHandleCursor(int handle);
    bool dragStartHolds() const;
    void handleContentDrag(int x, int y);
    void handlePictureDrag(int x, int y);
    void runDrag(QMimeData *data, int x, int y);
    // Runs the platform's drag to its end; a test may stand in for the platform.
    virtual Qt::DropAction execDrag(QDrag &drag, Qt::DropActions actions);
    bool selectionOutline(int &left, int &top, int &width, int &height) const;
    void handleMovePicture(const FTInsertionOffset &pictureEnd, const FTInsertionOffset &destination);
    const QMimeData *endDragHover();
    // A caret key leaves the picture in resize mode for the place on its side toward which the
    // key goes; true when the key is done with that (Left and Right alone).
    bool leaveResizePicture(const KeyInput &input);
    // Keys: movement by words and paragraphs, Home and End.
    void extendSelectionByWord(bool forward);
    void extendSelectionByParagraph(bool forward);
    void handleHomeOrEndKey(bool toEnd, bool shift, bool option);
    void handleOptionDeleteWord(bool forward);
    bool acceptsDrop(const QMimeData *data) const;
    void moveContent(const FTInsertionOffset &start, const FTInsertionOffset &end, const FTInsertionOffset &drop);
    bool insertDropped(const QMimeData *data);
    bool insertDroppedFile(const QString &path);
    bool insertPictureFile(const QString &path);
    // A picture from another program (dropped or pasted, or the bytes of the dropped file
    // `path`), when the control takes pictures and it is within the limits every picture reader
    // keeps; one beyond them is refused with a message.
    bool insertOutsidePicture(const QMimeData &data);
    bool insertOutsidePicture(const platform::EncodedPicture &picture, const QString &path = QString());
    // Says that the picture (the file at `path`, when it came as one) is beyond the limits every
    // picture reader keeps.
    void tellPictureTooLarge(const QString &path) const;
    // What the clipboard holds, put in within the text's room (false: nothing went in).
    bool insertClipboardContent();
    // Pastes what another program holds on the X display's clipboard, in the flavour it
    // announced that a paste takes: starts fetching its bytes on a thread of their own, a photo
    // shown at once as a placeholder recorded as the paste. False (nothing done) when the
    // clipboard is this program's own, or the display is not X, or the host pastes for itself.
    bool startOutsidePaste();
    // The bytes that have arrived, pasted (a photo in place of its placeholder, as the same one
    // paste), or the message why not, told once the input that came meanwhile has acted.
    void takeTransferredPaste();
    // A message of the control's own, a text and its explanation: shown at once, or held while
    // a transfer from another program ends (heldMessages_).
    using Message = outside_refusal::Message;
    void tell(const Message &message) const;
    // Runs `transferEnds` (a wait for another program's data, or the taking of what came) with
    // the messages held, and tells them once the input that came meanwhile has acted, in its
    // order: in the event loop's next pass when something waits for the transfer
    // (`somethingWaits`: a key it settles for, a drop to be answered). Within another such run,
    // that one tells them.
    void holdingMessages(const std::function<void()> &transferEnds, bool somethingWaits);
    // The bytes of another program's clipboard in the flavour chosen, put in within the text's
    // room in place of the selection, as one paste (false: nothing went in).
    bool pasteOutsideBytes(const outside_flavour::Flavour &flavour, const QByteArray &bytes);
    // The data of a drop from another program on X (its drag offering `offered`, dropped at the
    // server's `time`), fetched in the flavour a drop takes as a paste's is, through a transfer
    // on a thread of its own, before the drop is answered (X's drop protocol lets the data be
    // asked only until then): the event loop goes on meanwhile for all but input, which comes in
    // its order after the drop. None, with the message why where there is one (told once the drop
    // is answered and that input has acted), when the data did not come within the transfer's
    // bound or the wait was stopped (cancelPendingPaste).
    std::unique_ptr<QMimeData> fetchOutsideDrop(const QMimeData &offered, uint32_t time);
    // Whether the text takes pictures of `bytes` encoded bytes more and is still read back
    // (their bytes stay within limits::TextPictureBytes); when not, says so and answers false.
    bool hasRoomForPictures(qint64 bytes) const;
    // Whether a text that holds `size` is within the limits (textLimits); when not, says so and
    // answers false.
    bool isWithinLimits(const platform::TextSize &size) const;
    // The same for the text with what `added` holds more.
    bool hasRoomForText(const platform::TextSize &added) const;
    // Whether the key typed at the caret in place of the selection, with a run of its own
    // (`ownRun`) when typed in a format chosen before, leaves the text within its limits; when
    // not, says so and answers false. The selection it replaces makes room: where there is none
    // without it, the text is measured with the selection deleted, and put back.
    bool hasRoomForKey(const QString &key, const platform::TextSize &ownRun);
    // Says that the text takes no more of the unit.
    void tellNoRoom(platform::TextUnit unit) const;
    // Whether the text is within its limits after the change just made and recorded (of format,
    // or an insertion: a page break); when not, the change is taken back, with nothing to redo,
    // and the refusal said (an insertion's as a paste's).
    enum class Change { Format, Insertion };
    bool keptWithinLimits(Change change = Change::Format);
    // Puts content in at the caret in place of the selection, all of it or nothing: `insert`
    // reads it counted as it goes (FTDocument::ReadingLimits at textLimits), or counts it and
    // throws platform::TextBeyondLimits itself; beyond the limits the text is left as it was,
    // the refusal said in one message, and the answer is false.
    bool insertWithinRoom(const std::function<void(FTDocument &)> &insert);
    // A plain text, an RTF text, or document XML (UTF-8) of a paste, a drop or the host put in
    // so, when the text has room for its pictures (said when not); the plain text is counted
    // before it goes in, RTF and document XML as they are read. Document XML has its pictures'
    // data set apart, in one walk over the XML, before it is decoded and parsed; XML that does
    // not read whole is refused, the text as it was. RTF from a file (a drop) is taken a part
    // at a time, walked once for its pictures' data before it is read.
    bool insertPlainTextWithinRoom(const QString &text);
    bool insertRtfWithinRoom(platform::ByteSource &rtf);
    bool insertRtfWithinRoom(const QByteArray &rtf);
    // A plain-text file's bytes (UTF-8), read as "Text laden" reads them and counted as they go in.
    bool insertTextFileWithinRoom(const QByteArray &bytes);
    // Document XML written for a paste within the program has its pictures' files `aside`.
    bool insertDocumentXml(const QByteArray &xml, const PictureDataInXml::FilesAside &aside = {});
    // A picture or an object put in so, when the text has room for a picture's data too.
    bool insertPictureWithinRoom(const std::shared_ptr<FTPicture> &picture);
    bool insertObjectWithinRoom(const std::shared_ptr<FTObject> &object);
    void contentChangedWithoutRecord();
    void replaceContent(const std::function<void(FTDocument &)> &replace);
    text_search::Position searchStart(const FTInsertionOffset *start) const;
    text_search::Position searchEnd(const FTInsertionOffset *end) const;
    view_geometry::View viewGeometry() const;
    // The pending style: none for no object, a copy of a text run's attributes for a run;
    // any other object leaves it as it is.
    void setStyleBinding(const FTBase *object);
    // The pending style, made from the text run at the caret when there is none; a caret
    // without a run gets an empty run of the default attributes.
    FTCharacterStyle &findInsertionReferences();

private:
    // Page and normal view: the mode set, pictures fitted, drawn from the top; false without a document.
    bool showPagedView(ViewMode mode);
    // --- redrawing only the lines a change touched (page view at zoom 1 or more) ---------------
    // A paragraph part on a visible page as the layout has it (composing may make the part
    // anew, so it is known by its paragraph and first line); `changed` when it must be drawn
    // anew: its paragraph awaits composition, or it holds the caret now or held it when drawn.
    struct ProxyState {
        const FTParagraph *paragraph = nullptr;
        int page = 0;
        int lineStart = 0;
        int lineEnd = 0;
        double height = 0;
        bool changed = false;
        bool operator==(const ProxyState &o) const
        {
            return paragraph == o.paragraph && page == o.page && lineStart == o.lineStart && lineEnd == o.lineEnd
                   && height == o.height;
        }
    };
    using ProxyKey = std::pair<const FTParagraph *, int>;
    // Where a paragraph part was drawn: at y on its page, owning the band from top to bottom
    // (page pixels): to the next part or, for the page's first and last part, to the edge of
    // the text area.
    struct DrawnBand {
        int y = 0;
        int top = 0;
        int bottom = 0;
        bool beforeSpace = false;   // drawn with the space before its paragraph
    };
    // What the last full draw depended on; a difference means everything is drawn anew.
    struct DrawnView {
        int x = 0, y = 0, width = 0, height = 0, pages = 0;
        double scale = 0;
        QRgb pageBackground = 0, guides = 0, invisibles = 0;
        bool showInvisibles = false, showPilcrows = false, showGuides = false;
        bool operator==(const DrawnView &) const = default;
    };
    DrawnView currentDrawnView() const;
    bool partialRedrawPossible() const;
    std::vector<ProxyState> visibleProxyStates();
    ProxyKey caretProxyKey();
    void rememberDrawnBands();
    // Draws anew the changed parts of `before` when the layout of the visible pages is as it
    // was; false when a full draw is needed. `area` gets the display area drawn.
    bool redrawChangedLines(const std::vector<ProxyState> &before, QRegion &area);
    // A change the user made (a key) is drawn at the next pass of the event loop, with the
    // keys that came in the same pass, not at the redraw tick that gathers background redraws.
    void redrawAtNextPass();

    std::map<ProxyKey, DrawnBand> drawnBands_;
    std::vector<ProxyState> drawnStates_;   // the visible parts as the last full draw laid them out
    DrawnView drawnView_;
    ProxyKey drawnCaretProxy_{nullptr, -1};
    bool drawnSelected_ = false;   // a selection or a picture's handles were drawn last time

    // The Edit items' auto-enable flags and captions (Undo, Redo, Cut, Copy, Paste, Clear) kept
    // while the control has the focus.
    EditMenu *editMenu_ = nullptr;   // the application's, when installed before the control was made
    std::array<bool, 6> editMenuAutoEnableState_{};
    std::array<QString, 6> editMenuCaptions_{};
    bool editMenuAutoEnableSaved_ = false;

    int rightOverlap() const;
    int bottomOverlap() const;
    void enterEditOrSingleView(int mode, double top, double bottom, double left, double right);
    // Another document comes in: what the control kept of the one before (positions, pending
    // style, the picture pressed, where lines were drawn) is let go, and it is drawn whole.
    void forgetDocumentState();
    // Called at the end of a paint: the text set aside to be let go once drawn over goes, the
    // display painted showing the text that replaced it.
    void letGoTextDrawnOver();
    // Lets go of a part of the text being let go, the timer stopped when it is gone.
    void letGoOfAPart();

    std::unique_ptr<FTDocument> doc_;
    platform::TextSize textLimits_ = platform::TextLimits;
    std::unique_ptr<RUZUndoManager> undo_;
    // The flavours another program's clipboard offers, as it announced them.
    std::unique_ptr<platform::AnnouncedFlavours> announcedFlavours_;
    // The paste of another program's clipboard under way: its transfer, its flavour and, for a
    // photo, the record of its placeholder (the top of the undo stack until it settles).
    std::unique_ptr<platform::ClipboardTransfer> outsideTransfer_;
    const outside_flavour::Flavour *pendingFlavour_ = nullptr;
    std::shared_ptr<UndoItemInterface> pendingPaste_;
    // Drops from another program seen coming (once one has entered), and the transfer of the
    // data of the one being dropped.
    std::unique_ptr<platform::OutsideDrops> outsideDrops_;
    std::unique_ptr<platform::ClipboardTransfer> dropTransfer_;
    int settling_ = 0;                  // waits for the paste's bytes under way, one in another
    bool inputWaitedInVain_ = false;    // the paste was taken back while input waited for it
    // The messages told while a transfer from another program ends, told once the input that
    // came meanwhile has acted; none: a message is told at once.
    mutable std::optional<std::vector<Message>> heldMessages_;
    std::optional<SetAsideText> textToLetGo_;   // let go once the text in its place is painted
    std::optional<SetAsideText> textLettingGo_;   // drawn over: let go a part at a time
    QTimer *lettingGoTimer_ = nullptr;            // a part in each pass of the event loop
    FTInsertionOffset anchorOffset_;
    std::unique_ptr<FTInsertionPointTimer> insertionPointTimer_;
    std::unique_ptr<FTUpdateTimer> updateTimer_;
    std::unique_ptr<QTimer> paginationTimer_;   // single shot, no wait: the idle pass
    std::unique_ptr<QTimer> redrawTimer_;       // single shot, no wait: a user change drawn
    QImage display_;
    QPointer<FTScrollbar> hScrollbar_;
    QPointer<FTScrollbar> vScrollbar_;

    bool initialized_ = false;
    bool opened_ = false;
    double scale_ = 1.0;
    double displayScale_ = 1.0;
    int xDisplayPosition_ = 0;
    int yDisplayPosition_ = 0;
    int lastXDisplayPosition_ = -100000;
    int lastYDisplayPosition_ = -100000;
    bool inhibitScroll_ = false;
    // The update that sets the scroll bars' range draws next: a scroll the range makes only
    // moves the view.
    bool drawAfterScrollbarRange_ = false;
    bool focusState_ = false;
    bool cursorVisible_ = true;
    bool inMouseDownEvent_ = false;
    bool inMouseDrag_ = false;
    bool movedWithinControl_ = false;

    // Mouse state: the click series, the press, selection granularity, picture resizing.
    Qt::KeyboardModifiers eventModifiers_;   // of the last mouse event
    Qt::MouseButtons eventButtons_;
    int clickCount_ = 0;
    int mouseDownStartTime_ = -1;
    FTInsertionOffset lastClickOffset_;
    int tripleClickTime_ = 0;
    int absoluteMouseDownTime_ = 0;
    int mouseDownX_ = 0;
    int mouseDownY_ = 0;
    int mouseDragX_ = 0;
    int mouseDragY_ = 0;
    FTInsertionOffset anchorLeft_;
    FTInsertionOffset anchorRight_;
    int anchorType_ = 0;   // 0 characters, 2 words, 3 paragraphs
    FTInsertionOffset lastEndPosition_;
    FTInsertionOffset currentInsertionOffset_;
    std::weak_ptr<FTObject> currentResizePicture_;
    std::weak_ptr<FTObject> targetResizePicture_;
    std::weak_ptr<FTObject> targetCustomObject_;
    FTInsertionOffset imageResizeOffset_;   // unset until the press resized
    int imageResizeWidthOld_ = -1;
    int imageResizeHeightOld_ = -1;
    int imageResizeWidthNew_ = -1;
    int imageResizeHeightNew_ = -1;
    // A drag hovering over the control, and the update inhibition before it entered.
    const QMimeData *hoveringDrag_ = nullptr;
    int hoveringAction_ = 0;
    bool inhibitBeforeDrag_ = false;
    QString preedit_;   // the text an input method is composing
    InputMethodCaret toldCaret_;   // what the input method was last told
};
