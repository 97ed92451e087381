/*
 * Lets code draw an inline picture and passes the control's calls on it to the `Event_` functions
 * a subclass answers. Painting runs through callPaint, which clears the surface before
 * Event_Paint: into the original picture at scale 1, into the shown one from PaintForeground.
 * Mouse points are turned into the picture's own coordinates before an event sees them. The focus
 * calls start and end the idle timer, and `mouseInside_` carries the enter and exit state from one
 * movement to the next.
 */
#include "richtext/model/ft_custom.h"

#include "richtext/model/ft_paragraph.h"
#include "richtext/model/picture_surface.h"
#include "richtext/model/rich_text_control.h"

#include "platform/graphics.h"

FTCustomTimer::FTCustomTimer(FTCustom *object) : obj_(object)
{
    connect(this, &QTimer::timeout, this, [this] { obj_->callIdle(); });
}

FTCustom::FTCustom(RichTextControl *control, int width, int height, bool assignId)
    : FTPicture(control, createNewPicture(width, height, 32), assignId, false)
{
}

FTCustom::FTCustom(RichTextControl *control, const QDomElement &element, bool assignId)
    : FTPicture(control, element, assignId)
{
}

FTCustom::~FTCustom() = default;

void FTCustom::finishConstruction()
{
    Event_Open();
    QImage &original = originalPictureToPaint();
    paintInto(original, false, 1.0);
}

void FTCustom::finishXmlConstruction(const QDomElement &element)
{
    // The element is read first, because both the scale change and the painting after it draw from
    // what the subclass takes out of it.
    Event_OpenXML(element);
    callScaleChanged();
    finishConstruction();
}

void FTCustom::paintInto(QImage &picture, bool printing, double scale)
{
    PictureSurface surface(picture);
    callPaint(surface.graphics(), printing, scale);
}

bool FTCustom::Event_MouseWheel(int x, int y, int deltaX, int deltaY)
{
    (void)x;
    (void)y;
    (void)deltaX;
    (void)deltaY;
    return false;
}

void FTCustom::Event_Paint(platform::Graphics &g, bool printing, double scale)
{
    (void)g;
    (void)printing;
    (void)scale;
}

void FTCustom::PaintForeground(platform::Graphics &g, int x, int y, int left, int right,
                               double beforeSpace, double afterSpace, bool printing,
                               double scale)
{
    (void)x;
    (void)y;
    (void)left;
    (void)right;
    (void)beforeSpace;
    (void)afterSpace;
    // Printing draws straight onto `g`, so `g` must cover just this object: callPaint fills it
    // from 0, 0 to its full width and height. On screen `g` stays untouched and the shown picture
    // is painted instead.
    if (printing) {
        callPaint(g, true, scale);
        return;
    }
    QImage &shown = shownPictureToPaint();
    paintInto(shown, false, scale);
}

void FTCustom::callPaint(platform::Graphics &g, bool printing, double scale)
{
    // Clearing removes what an earlier paint left. The fore colour is still white when Event_Paint
    // starts, so a subclass has to set its own before drawing.
    g.setForeColor(Qt::white);
    g.fillRect(0, 0, g.width(), g.height());
    Event_Paint(g, printing, scale);
}

void FTCustom::updateContents()
{
    QImage &original = originalPictureToPaint();
    paintInto(original, false, 1.0);
    if (FTParagraph *paragraph = getParagraph())
        paragraph->forgetSharedCopy();   // what it writes may have changed with the picture
    requireControl(*this).update(true, true);
}

void FTCustom::resetSize()
{
    // The base goes first, so that the painting lands in the original picture as it is after the
    // reset.
    FTPicture::resetSize();
    QImage &original = originalPictureToPaint();
    paintInto(original, false, 1.0);
}

void FTCustom::callResize()
{
    PictureSurface surface(shownPictureToPaint());
    Event_Resize(surface.graphics());
}

void FTCustom::callResized()
{
    PictureSurface surface(shownPictureToPaint());
    Event_Resized(surface.graphics());
}

void FTCustom::callGotFocus()
{
    // The answer is the idle period in milliseconds: 500 raises Event_Idle twice a second, 0 or
    // less starts no timer.
    const int period = Event_GotFocus();
    if (period <= 0)
        return;
    // A second focus replaces the running timer; the old one is stopped first.
    if (idleTimer_)
        idleTimer_->stop();
    idleTimer_ = std::make_unique<FTCustomTimer>(this);
    idleTimer_->setSingleShot(false);
    idleTimer_->start(period);
}

void FTCustom::callIdle()
{
    const int period = Event_Idle();
    // A positive answer becomes the new period, any other keeps the old one. The timer is tested
    // because this function is public and can run without the focus.
    if (period > 0 && idleTimer_)
        idleTimer_->setInterval(period);
}

void FTCustom::callLostFocus()
{
    if (idleTimer_) {
        idleTimer_->stop();
        idleTimer_.reset();
    }
    // Cleared without an Event_MouseExit, so the next movement over the picture raises
    // Event_MouseEnter again.
    mouseInside_ = false;
    Event_LostFocus();
}

bool FTCustom::callKeyDown(const QString &key)
{
    return Event_KeyDown(key);
}

bool FTCustom::callDropObject(const QVariant &item, int action)
{
    return Event_DropObject(item, action);
}

void FTCustom::directLocalPoint(int &x, int &y) const
{
    int page = 0;
    int lastX = 0;
    int lastY = 0;
    // The last drawn point is the picture's lower left corner, hence the added height. Drawn at
    // 100, 300 with height 40, the point 110, 270 becomes 10, 10.
    getLastDrawnCoordinates(page, lastX, lastY);
    x -= lastX;
    y = y - lastY + getPictureHeight();
}

void FTCustom::callMouseDown(int x, int y)
{
    directLocalPoint(x, y);
    Event_MouseDown(x, y);
}

void FTCustom::callMouseUp(int x, int y)
{
    directLocalPoint(x, y);
    Event_MouseUp(x, y);
}

bool FTCustom::callMouseWheel(int x, int y, int deltaX, int deltaY)
{
    directLocalPoint(x, y);
    return Event_MouseWheel(x, y, deltaX, deltaY);
}

bool FTCustom::callMouseDrag(int x, int y)
{
    // The movement call converts its own copies in another way, so it must get the point before
    // directLocalPoint changes it.
    callMouseMovement(x, y);
    directLocalPoint(x, y);
    return Event_MouseDrag(x, y);
}

bool FTCustom::isPointOnSamePage(int x, int y) const
{
    const RichTextControl &control = requireControl(*this);
    if (!control.isPageViewMode())
        return true;
    int page = 0;
    int px = 0;
    int py = 0;
    control.convertDisplayToPageCoordinates(x, y, page, px, py);
    int lastPage = 0;
    int lastX = 0;
    int lastY = 0;
    getLastDrawnCoordinates(lastPage, lastX, lastY);
    // Page coordinates start anew on each page, so a point at the same place on another page would
    // otherwise seem to hit the picture.
    return page == lastPage;
}

void FTCustom::convertToLocalCoordinates(int &x, int &y) const
{
    const RichTextControl &control = requireControl(*this);
    const double zoom = control.getScale();
    int page = 0;
    int lastX = 0;
    int lastY = 0;
    getLastDrawnCoordinates(page, lastX, lastY);
    int px = x;
    int py = y;
    control.convertDisplayToPageCoordinates(x, y, page, px, py);
    // Outside page view the drawn position goes through the same conversion as the mouse point,
    // multiplied by the zoom first when that is below 1. In page view it is used as it stands.
    if (!control.isPageViewMode()) {
        int lx = lastX;
        int ly = lastY;
        if (zoom < 1)
            control.convertDisplayToPageCoordinates(static_cast<int>(lastX * zoom),
                                                    static_cast<int>(lastY * zoom), page, lx, ly);
        else
            control.convertDisplayToPageCoordinates(lastX, lastY, page, lx, ly);
        lastX = lx;
        lastY = ly;
    }
    x = px - lastX;
    y = py - lastY + getPictureHeight();
}

void FTCustom::callMouseMovement(int x, int y)
{
    if (!isPointOnSamePage(x, y))
        return;
    convertToLocalCoordinates(x, y);
    const QImage &shown = getPicture();
    // Both edges count as inside: in a picture 50 wide, x from 0 to 50. Event_MouseMove below is
    // raised outside too, so its coordinates may be negative or beyond the size.
    const bool inside = 0 <= x && x <= shown.width() && 0 <= y && y <= shown.height();
    if (inside && !mouseInside_) {
        mouseInside_ = true;
        Event_MouseEnter();
    } else if (!inside && mouseInside_) {
        mouseInside_ = false;
        Event_MouseExit();
    }
    Event_MouseMove(x, y);
}

bool FTCustom::callSaveRTF(RTFWriter &writer) const
{
    return Event_SaveRTF(writer);
}

bool FTCustom::callSaveXML(QXmlStreamWriter &writer) const
{
    return Event_SaveXML(writer);
}
