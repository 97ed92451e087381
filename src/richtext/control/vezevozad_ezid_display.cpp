#include "richtext/control/vezevozad_ezid.h"

#include "richtext/control/ft_scrollbar.h"
#include "richtext/model/ft_document.h"
#include "richtext/model/ft_insertion_point.h"
#include "richtext/model/ft_timers.h"
#include "platform/graphics.h"

#include <QCursor>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>

// The off-screen display, painting, the caret blink and the focus.

int VezevozadEzid::rightOverlap() const
{
    return vScrollbar_ && vScrollbar_->isVisibleTo(this) ? width() - vScrollbar_->x() - 1 : 0;
}

int VezevozadEzid::bottomOverlap() const
{
    return hScrollbar_ && hScrollbar_->isVisibleTo(this) ? height() - hScrollbar_->y() - 1 : 0;
}

void VezevozadEzid::adjustDisplayPicture()
{
    const int w = view_geometry::displayExtent(width(), rightOverlap());
    const int h = view_geometry::displayExtent(height(), bottomOverlap());
    if (display_.isNull() || display_.width() != w || display_.height() != h) {
        display_ = QImage(w, h, QImage::Format_ARGB32_Premultiplied);
        // 72 dots per inch: one display pixel is one point at zoom 1.
        display_.setDotsPerMeterX(2835);
        display_.setDotsPerMeterY(2835);
        display_.fill(Qt::white);
        hasMoved = true;
    }
    if (doc_)
        doc_->adjustClippingPage();
}

void VezevozadEzid::draw()
{
    if (isInhibitUpdates() || !doc_ || display_.isNull())
        return;
    hasMoved = hasMoved || yDisplayPosition_ != lastYDisplayPosition_
                || xDisplayPosition_ != lastXDisplayPosition_;
    drawBackground();
    QPainter painter(&display_);
    platform::PainterGraphics g(&painter, display_.width(), display_.height());
    if (PreDisplayDraw)
        PreDisplayDraw(g);
    xDisplayAlignmentOffset = calculateDisplayAlignmentOffset(DisplayAlignment);
    const int x = Mode == SingleView ? xDisplayAlignmentOffset : xDisplayPosition_ + xDisplayAlignmentOffset;
    doc_->draw(g, x, yDisplayPosition_, display_.width(), display_.height());
    if (PostDisplayDraw)
        PostDisplayDraw(g);
    lastYDisplayPosition_ = yDisplayPosition_;
    lastXDisplayPosition_ = xDisplayPosition_;
    hasMoved = false;
    rememberDrawnBands();
}

void VezevozadEzid::drawBackground()
{
    if (Mode == PageView && !hasMoved)
        return;
    display_.fill(Mode == PageView ? BackgroundColor : QColor(255, 255, 255));
}

void VezevozadEzid::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    if (display_.isNull()) {
        painter.fillRect(rect(), Mode == PageView ? BackgroundColor : QColor(Qt::white));
        letGoTextDrawnOver();
        return;
    }
    // Only the part asked for is copied; the display sits one pixel inside the border.
    const QRect wanted = event->rect() & QRect(QPoint(1, 1), display_.size());
    painter.drawImage(wanted.topLeft(), display_, wanted.translated(-1, -1));
    // While the updates are held back the text may be half read or half set: the display shows
    // it as it was, and nothing of the text is looked at (the caret's place would compose it).
    if (!isInhibitUpdates()) {
        drawPreedit(painter);
        // Every move of the caret or the selection and every scroll is painted: here the input
        // method hears of them.
        tellInputMethodOfCaret();
    }
    drawCorner(painter);
    drawBorder(painter);
    if (Paint) {
        platform::PainterGraphics g(&painter, width(), height());
        Paint(g);
    }
    letGoTextDrawnOver();
}

void VezevozadEzid::drawBorder(QPainter &painter)
{
    if (!DrawControlBorder)
        return;
    painter.setPen(BorderColor);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(0, 0, width() - 1, height() - 1);
}

void VezevozadEzid::drawCorner(QPainter &painter)
{
    if (!hScrollbar_ || !vScrollbar_ || !hScrollbar_->isVisibleTo(this) || !vScrollbar_->isVisibleTo(this))
        return;
    const QRect corner(vScrollbar_->x(), hScrollbar_->y(), width() - vScrollbar_->x(),
                       height() - hScrollbar_->y());
    painter.fillRect(corner, palette().color(QPalette::Window));
}

void VezevozadEzid::blinkCaret(bool show)
{
    if (!doc_ || readOnly || !focusState_ || inMouseDrag_ || doc_->isSelected())
        return;
    FTInsertionPoint *ip = doc_->getInsertionPoint();
    if (!ip || ip->getCaretState() == show)
        return;
    ip->setCaretState(show);
    update();
}

void VezevozadEzid::setVisibleCursorState(bool show)
{
    const bool inside = rect().contains(mapFromGlobal(QCursor::pos()));
    if (show || !inside || readOnly) {
        if (!cursorVisible_)
            unsetCursor();
        cursorVisible_ = true;
        return;
    }
    if (cursorVisible_)
        setCursor(Qt::BlankCursor);
    cursorVisible_ = false;
}

void VezevozadEzid::callGotFocus()
{
    if (!doc_)
        return;
    setVisibleCursorState(true);
    insertionPointTimer_->start();
    updateTimer_->start();
    focusState_ = true;
    blinkCaret(true);
    if (GotFocus)
        GotFocus();
    update(false, true);
}

void VezevozadEzid::callLostFocus()
{
    if (!doc_)
        return;
    insertionPointTimer_->stop();
    updateTimer_->stop();
    blinkCaret(false);
    focusState_ = false;
    if (LostFocus)
        LostFocus();
    update(false, true);
    setVisibleCursorState(true);
    setMouseCursor(-1);
}

// A menu that opens takes the focus for a moment; the Edit items stay the control's meanwhile.
void VezevozadEzid::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    if (event->reason() != Qt::PopupFocusReason)
        setEditMenuAutoEnable(false);
    callGotFocus();
}

void VezevozadEzid::focusOutEvent(QFocusEvent *event)
{
    // What the user turns to next (a button, a menu) acts on the text with the photo in place.
    settlePendingPaste();
    QWidget::focusOutEvent(event);
    // Qt asked the input method to commit before the focus moved on within the program; what it
    // kept back is dropped. Across a menu or another window the composition goes on.
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::PopupFocusReason && reason != Qt::MenuBarFocusReason
        && reason != Qt::ActiveWindowFocusReason)
        dropPreedit();
    if (reason != Qt::PopupFocusReason)
        setEditMenuAutoEnable(true);
    callLostFocus();
}

void VezevozadEzid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    resize();
}
