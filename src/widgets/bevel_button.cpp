/*
 * Lays out and paints a button from a fixed look, and opens an optional menu. partsOf() is pure
 * geometry: it takes the arrow's strip off the face first, then places caption and picture in the
 * room that is left. paintEvent() measures the caption, asks partsOf() for the rectangles and
 * draws from back to front. Clicks and toggling come from QAbstractButton, except that a press
 * which opens the menu bypasses it; the down state then lasts until the menu hides.
 */
#include "bevel_button.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

constexpr int bevelInset = 2;   // the border and the bevel line inside it
constexpr int bevelPartGap = 2;
constexpr int bevelArrowWidth = 7;
constexpr int bevelArrowHeight = 4;
constexpr int bevelArrowGap = 3;

// The size itself where it fits the room, else as large as fits, keeping its proportions.
QSize bevelFitted(const QSize &size, const QSize &room)
{
    // The room can be negative when the caption needs more than the face has. Raised to 0 it gives
    // an empty picture, which paintEvent() skips. Otherwise a 32x16 picture in a 16x16 room
    // becomes 16x8.
    const QSize bounded = room.expandedTo(QSize(0, 0));
    if (size.width() <= bounded.width() && size.height() <= bounded.height())
        return size;
    return size.scaled(bounded, Qt::KeepAspectRatio);
}

QRect bevelCentredIn(const QRect &room, const QSize &size)
{
    // An odd spare pixel goes to the right or the bottom: 16 in a room of 21 leaves 2 before and 3
    // after. Something larger than the room sticks out on both sides.
    return {room.left() + (room.width() - size.width()) / 2, room.top() + (room.height() - size.height()) / 2,
            size.width(), size.height()};
}

// The light and the shaded edge just inside the outline: light above and left, shaded below and
// right while the button is up, the other way round while it is down.
void drawBevelEdges(QPainter &painter, const QRectF &edge, qreal radius, bool down)
{
    QPainterPath path;
    path.addRoundedRect(edge, radius, radius);
    // The two triangles meet on the diagonal from top right to bottom left. The whole outline is
    // drawn once per triangle, clipped to it, so the colours change at those two corners.
    const QPolygonF upperLeft({edge.topLeft(), edge.topRight(), edge.bottomLeft()});
    const QPolygonF lowerRight({edge.topRight(), edge.bottomRight(), edge.bottomLeft()});
    const QColor light = down ? QColor(0x8E, 0x93, 0x9B) : QColor(0xFF, 0xFF, 0xFF);
    const QColor shade = down ? QColor(0xE4, 0xE7, 0xEB) : QColor(0xA9, 0xAD, 0xB3);
    painter.save();
    for (const auto &[area, colour] : {std::pair{upperLeft, light}, std::pair{lowerRight, shade}}) {
        QPainterPath clip;
        clip.addPolygon(area);
        painter.setClipPath(clip);
        painter.setPen(QPen(colour, 1));
        painter.drawPath(path);
    }
    painter.restore();
}

} // namespace

BevelButton::Parts BevelButton::partsOf(const Look &look, const QSize &size, const QSize &captionSize,
                                        const QSize &pictureSize)
{
    QRect room = QRect(QPoint(0, 0), size).adjusted(bevelInset, bevelInset, -bevelInset, -bevelInset);
    Parts parts;
    if (look.hasMenu) {
        // QRect::right() is the last column inside, hence the + 1. On a 60x24 face the room ends
        // at column 57, the arrow covers 51 to 57, and the room for the rest then ends at 48.
        parts.arrow = QRect(room.right() - bevelArrowWidth + 1, room.center().y() - bevelArrowHeight / 2 + 1,
                            bevelArrowWidth, bevelArrowHeight);
        room.setRight(parts.arrow.left() - bevelArrowGap);
    }
    // A default QSize is -1x-1 and counts as empty, so callers can pass it for a missing part.
    const bool hasCaption = !captionSize.isEmpty();
    const bool hasPicture = !pictureSize.isEmpty();
    const CaptionPlacement placement = look.captionPlacement;
    if (!hasPicture) {
        if (hasCaption) {
            const int height = std::min(captionSize.height(), room.height());
            int top = room.top() + (room.height() - height) / 2;
            if (placement == CaptionPlacement::Above)
                top = room.top();
            else if (placement == CaptionPlacement::Below)
                top = room.bottom() + 1 - height;
            // A caption alone gets the full width of the room; paintEvent() centres the text
            // within it and shortens it if needed.
            parts.caption = QRect(room.left(), top, room.width(), height);
        }
        return parts;
    }
    if (!hasCaption) {
        parts.picture = bevelCentredIn(room, bevelFitted(pictureSize, room.size()));
        return parts;
    }

    // Picture and caption side by side or one above the other, as one block.
    const bool sideBySide = placement == CaptionPlacement::Normal || placement == CaptionPlacement::Left;
    // The caption takes its space first and the picture shrinks into the rest. On a 60x24 face
    // without a menu the room is 56x20; a 30x14 caption leaves 24x20, so a 32x32 picture becomes
    // 20x20 and the block 52x20.
    const QSize pictureRoom = sideBySide ? QSize(room.width() - captionSize.width() - bevelPartGap, room.height())
                                         : QSize(room.width(), room.height() - captionSize.height() - bevelPartGap);
    const QSize picture = bevelFitted(pictureSize, pictureRoom);
    const QSize caption = sideBySide ? QSize(captionSize.width(), std::min(captionSize.height(), room.height()))
                                     : QSize(std::min(captionSize.width(), room.width()), captionSize.height());
    const QSize block = sideBySide
                            ? QSize(picture.width() + bevelPartGap + caption.width(), std::max(picture.height(), caption.height()))
                            : QSize(std::max(picture.width(), caption.width()), picture.height() + bevelPartGap + caption.height());
    QPoint pictureAt;
    QPoint captionAt;
    // These offsets are relative to the block's top left corner; the smaller part is centred
    // across the block.
    switch (placement) {
    case CaptionPlacement::Normal:
        pictureAt = {0, (block.height() - picture.height()) / 2};
        captionAt = {picture.width() + bevelPartGap, (block.height() - caption.height()) / 2};
        break;
    case CaptionPlacement::Left:
        captionAt = {0, (block.height() - caption.height()) / 2};
        pictureAt = {caption.width() + bevelPartGap, (block.height() - picture.height()) / 2};
        break;
    case CaptionPlacement::Below:
        pictureAt = {(block.width() - picture.width()) / 2, 0};
        captionAt = {(block.width() - caption.width()) / 2, picture.height() + bevelPartGap};
        break;
    case CaptionPlacement::Above:
        captionAt = {(block.width() - caption.width()) / 2, 0};
        pictureAt = {(block.width() - picture.width()) / 2, caption.height() + bevelPartGap};
        break;
    }
    QPoint origin = bevelCentredIn(room, block).topLeft();
    // Moves the block so that the picture alone sits in the middle. In the example above the
    // picture starts at x 20 instead of 4, and the caption at 42 instead of 26.
    if (look.pictureAlignment == PictureAlignment::Centred)
        origin = bevelCentredIn(room, picture).topLeft() - pictureAt;
    parts.picture = QRect(origin + pictureAt, picture);
    // The caption may reach past the room, above all with a centred picture. In that example 42 to
    // 71 is cut to 42 to 57, and paintEvent() shortens the text to these 16 pixels.
    parts.caption = QRect(origin + captionAt, caption).intersected(room);
    return parts;
}

BevelButton::BevelButton(const Look &look, QWidget *parent)
    : QAbstractButton(parent), look_(look)
{
    // Only a toggle is checkable; the checked state is what keeps it painted as down after the
    // click.
    setCheckable(look.type == Type::Toggle);
    setFocusPolicy(Qt::NoFocus);
}

void BevelButton::setPicture(const QImage &picture)
{
    picture_ = picture;
    update();
}

void BevelButton::setMenu(QMenu *menu)
{
    // Without this the former menu would still raise the button whenever it closed.
    if (menu_)
        disconnect(menu_, nullptr, this, nullptr);
    menu_ = menu;
    // popup() returns at once, so the button can only come up again when the menu reports that it
    // is hiding.
    if (menu_)
        connect(menu_, &QMenu::aboutToHide, this, [this] { setDown(false); });
}

void BevelButton::showMenu()
{
    if (!menu_)
        return;
    setDown(true);
    menu_->popup(mapToGlobal(QPoint(0, height())));
}

QSize BevelButton::sizeHint() const
{
    const QSize caption = text().isEmpty() ? QSize() : fontMetrics().size(Qt::TextSingleLine, text());
    const int arrow = look_.hasMenu ? bevelArrowWidth + bevelArrowGap : 0;
    // A missing caption has width -1 and a null picture 0, so the larger is never negative. A
    // 40x14 caption with a menu and no picture gives 40 + 4 + 6 + 10 = 60 by 14 + 4 + 4 = 22.
    const int width = std::max(caption.width(), picture_.width()) + 2 * bevelInset + 6 + arrow;
    const int height = std::max(caption.height(), picture_.height()) + 2 * bevelInset + 4;
    return {width, height};
}

void BevelButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const bool down = isDown() || isChecked();
    // Half a pixel inwards puts the 1 wide pen on pixel centres, which keeps straight edges sharp
    // under antialiasing.
    const QRectF outline = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // The rounding shrinks on low buttons: a height of 12 gives 4, while 18 or more gives 6.
    const qreal radius = look_.bevel == Bevel::Rounded ? std::min<qreal>(6, height() / 3.0) : 1.5;
    QPainterPath shape;
    shape.addRoundedRect(outline, radius, radius);
    QLinearGradient face(0, 0, 0, height());
    face.setColorAt(0, down ? QColor(0xB4, 0xBA, 0xC3) : QColor(0xFD, 0xFD, 0xFD));
    face.setColorAt(1, down ? QColor(0xCF, 0xD4, 0xDB) : QColor(0xDD, 0xE0, 0xE4));
    painter.fillPath(shape, face);
    drawBevelEdges(painter, outline.adjusted(1, 1, -1, -1), std::max<qreal>(0, radius - 1), down);
    painter.setPen(QPen(isEnabled() ? QColor(0x6E, 0x72, 0x79) : QColor(0xB0, 0xB3, 0xB8), 1));
    painter.drawPath(shape);

    const QSize caption = text().isEmpty() ? QSize() : fontMetrics().size(Qt::TextSingleLine, text());
    const Parts parts = partsOf(look_, size(), caption, picture_.size());
    const QPoint press = down ? QPoint(0, 1) : QPoint();
    // Set only after face and outline are drawn, so just the picture, caption and arrow fade.
    if (!isEnabled())
        painter.setOpacity(0.45);
    if (!parts.picture.isEmpty())
        painter.drawImage(parts.picture.translated(press), picture_);
    if (!parts.caption.isEmpty()) {
        painter.setPen(palette().color(QPalette::ButtonText));
        painter.drawText(parts.caption.translated(press), Qt::AlignCenter,
                         fontMetrics().elidedText(text(), Qt::ElideRight, parts.caption.width()));
    }
    if (!parts.arrow.isEmpty()) {
        const QRectF arrow = QRectF(parts.arrow).translated(press);
        const QPolygonF triangle({arrow.topLeft(), arrow.topRight(), QPointF(arrow.center().x(), arrow.bottom())});
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x30, 0x33, 0x38));
        painter.drawPolygon(triangle);
    }
}

void BevelButton::mousePressEvent(QMouseEvent *event)
{
    // The base class never sees this press, so it raises no `clicked`. A menu button that has no
    // menu set behaves like an ordinary one.
    if (look_.hasMenu && menu_ && event->button() == Qt::LeftButton) {
        showMenu();
        event->accept();
        return;
    }
    QAbstractButton::mousePressEvent(event);
}
