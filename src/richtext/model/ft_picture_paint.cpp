// Painting of picture items: background, picture, handles, frame and selection overlay.
#include "richtext/model/ft_custom.h"
#include "richtext/model/ft_document.h"
#include "richtext/model/ft_picture.h"
#include "richtext/model/picture_surface.h"
#include "richtext/model/rich_text_control.h"

#include <QLineF>
#include <QPainter>

#include <cmath>
#include <optional>

namespace {

const QColor handleGrey(202, 202, 202);

// The device pixels one unit takes on the surface (1 where it has none): a picture drawn w
// units wide is best made w times as many pixels wide.
double devicePixelsPerUnit(const platform::Graphics &g)
{
    // The determinant is the factor by which the transform scales areas, so its root is the factor
    // for lengths: doubling both axes gives 4, hence 2. Rotation leaves it unchanged, and the
    // absolute value covers mirroring.
    const auto *painted = dynamic_cast<const platform::PainterGraphics *>(&g);
    const double pixels = painted ? std::sqrt(std::abs(painted->painter()->deviceTransform().determinant())) : 1.0;
    return pixels > 0 ? pixels : 1.0;
}

// The part of the line within the area (both ends kept where it lies wholly inside); none when
// it passes by.
std::optional<QLineF> clippedTo(const QLineF &line, const QRectF &area)
{
    // The visible part is kept as two fractions of the line's length, narrowed edge by edge. For a
    // line from (0,0) to (100,50) and an area spanning x 20 to 60 and y 0 to 50, the right edge
    // lowers `to` to 0.6 and the left raises `from` to 0.2, giving (20,10) to (60,30).
    double from = 0;
    double to = 1;
    const double d[] = {line.dx(), -line.dx(), line.dy(), -line.dy()};
    // Distances from the line's start to the right, left, bottom and top edges, in the order of
    // `d`; a negative one means the start lies beyond that edge.
    const double room[] = {area.right() - line.x1(), line.x1() - area.left(), area.bottom() - line.y1(),
                           line.y1() - area.top()};
    for (int i = 0; i < 4; ++i) {
        // A line parallel to this edge never crosses it, so there is no fraction to divide out: it
        // is either wholly beyond the edge or not limited by it.
        if (d[i] == 0) {
            if (room[i] < 0)
                return std::nullopt;
            continue;
        }
        const double t = room[i] / d[i];
        if (d[i] > 0)
            to = std::min(to, t);
        else
            from = std::max(from, t);
    }
    if (from > to)
        return std::nullopt;
    return QLineF(line.pointAt(from), line.pointAt(to));
}

void drawHandle(platform::Graphics &g, int x, int y)
{
    g.setForeColor(handleGrey);
    g.fillRect(x, y, FTPicture::HandleSize, FTPicture::HandleSize);
    g.setForeColor(Qt::black);
    g.drawRect(x, y, FTPicture::HandleSize, FTPicture::HandleSize);
}

} // namespace

void FTPicture::Event_PaintBackground(platform::Graphics &g, int x, int y, int left, int right,
                                      double top, double lineHeight, bool printing,
                                      double scale)
{
    (void)y;
    (void)left;
    (void)right;
    // A picture read from a file has no `display_`, so both must be missing before there is
    // nothing to paint.
    if (display_.isNull() && !file_)
        return;
    const int shownWidth = shownSize().width();
    int width = 0;
    // Selection takes precedence over the item's own background colour. In resize mode and in
    // print the selection is not shown, so the background colour applies there.
    if (!resizeMode_ && !printing && isSelected()) {
        g.setForeColor(getObjectColor());
        saveSelectDimensions(x, static_cast<int>(top), shownWidth, static_cast<int>(lineHeight));
        width = shownWidth;
    } else if (useBackgroundColor()) {
        g.setForeColor(getBackgroundColor());
        width = printing ? static_cast<int>(getWidth(scale, 0)) : shownWidth;
    }
    if (width > 0)
        g.fillRect(x, static_cast<int>(top), width, static_cast<int>(lineHeight));
}

void FTPicture::Event_PaintForeground(platform::Graphics &g, int x, int y, int left, int right,
                                      double beforeSpace, double afterSpace, bool printing,
                                      double scale)
{
    if (display_.isNull() && !file_)
        return;
    // Stamped before decoding, so `lastDrawing` already names this drawing while the budget is
    // being asked for pixels.
    if (FTDocument *document = parentControl ? parentControl->getDoc() : nullptr)
        lastDrawing_ = document->pictureBudget().nextDrawing();
    // Only drawing on screen may leave the pixels to another thread; a printed page cannot be
    // repainted when they arrive.
    const bool decoded = decodeWithinBudget(!printing);
    const double k = getObjectScale(printing, scale);
    const QSize size = shownSize();
    QImage shown;
    if (decoded && file_ && !printing) {
        const double pixels = devicePixelsPerUnit(g);
        // Made in device pixels but drawn at w × h units: a picture 150 units wide on a surface
        // with 2 pixels a unit gets a rendering 300 pixels wide.
        shown = renderingAt(QSize(std::max(qRound(size.width() * pixels), 1), std::max(qRound(size.height() * pixels), 1)));
    } else if (decoded) {
        shown = getPicture();
    }
    if (decoded && !printing && !resizeMode_)
        shown = selectImage(shown, isSelected());
    int w = size.width();
    int h = size.height();
    if (printing) {
        w = static_cast<int>(k * currentWidth_ * scaledWidthFactor_);
        h = static_cast<int>(k * currentHeight_ * scaledHeightFactor_);
    }
    // The picture stands on y, and a positive nudge lowers it: y 100, h 40, k 2 and nudge 3 give a
    // top of 66. The printing branches use y - h, without the nudge.
    const int top = static_cast<int>((y - h) + k * nudge_);
    if (!decoded) {
        paintPlaceholder(g, x, printing ? y - h : top, w, h, !isDecoding());
    } else if (!printing) {
        // The selection overlay is already blended into `shown`, so what the object paints here
        // lies over it.
        if (handlesPaintForeground()) {
            PictureSurface surface(shown);
            PaintForeground(surface.graphics(), x, y, left, right, beforeSpace, afterSpace,
                            printing, scale);
        }
        g.drawPicture(shown, x, top, w, h);
    } else if (dynamic_cast<FTCustom *>(this)) {
        QImage printed = createNewPicture(w, h, 32);
        {
            // The block ends the surface's life before the image it paints into is drawn.
            PictureSurface surface(printed);
            PaintForeground(surface.graphics(), x, y, left, right, beforeSpace, afterSpace,
                            printing, scale);
        }
        // createNewPicture makes at least 3 × 3 pixels, so the image's own height, not h, sets it
        // on y.
        g.drawPicture(printed, x, y - printed.height(), printed.width(), printed.height());
    } else {
        // The pixels held for the screen are reduced to the text area, so print takes the file's
        // through decodedFile, or the full original of a picture made here.
        g.drawPicture(file_ ? decodedFile() : originalPicture_, x, y - h, w, h);
    }
    if (resizeMode_ && !printing) {
        g.setPenWidth(1);
        g.setPenHeight(1);
        if (drawHandles_ && isResizable()) {
            // The corner handle is drawn at every size; the middle ones need a side longer than
            // two handles.
            if (w > 20)
                drawHandle(g, x + (w - FTPicture::HandleSize) / 2, y - FTPicture::HandleSize);
            drawHandle(g, x + w - FTPicture::HandleSize, y - FTPicture::HandleSize);
            if (h > 20)
                drawHandle(g, x + w - FTPicture::HandleSize, top + (h - FTPicture::HandleSize) / 2);
        }
        if (drawBorder_) {
            g.setForeColor(borderColor);
            g.drawRect(x, top, w, h);
        }
    }
    drawUnderline(g, w, x, y, printing, scale);
    drawMark(g, w, x, y, printing, scale);
    drawStrikethrough(g, w, x, y, printing, scale);
}

void FTPicture::paintPlaceholder(platform::Graphics &g, int x, int top, int w, int h, bool crossed) const
{
    // Only the part of the frame in view is drawn, its cut edges a little beyond the view: a
    // frame of thousands of points costs what the part of it on the screen costs.
    const QRectF frame(x, top, w, h);
    const QRectF shown = frame & g.visibleArea().adjusted(-2, -2, 2, 2);
    if (shown.isEmpty())
        return;
    g.setForeColor(QColor(236, 236, 236));
    g.fillRect(shown.x(), shown.y(), shown.width(), shown.height());
    g.setPenWidth(1);
    g.setPenHeight(1);
    g.setForeColor(QColor(160, 160, 160));
    g.drawRect(shown.x(), shown.y(), shown.width(), shown.height());
    if (!crossed)
        return;
    // The diagonals belong to the whole frame and are cut afterwards, so the cross keeps its slope
    // while scrolling. With a 1000 × 1000 frame of which only the top left 102 × 102 shows, one
    // diagonal is cut at (102,102) and the other passes by.
    for (const QLineF &diagonal : {QLineF(frame.topLeft(), frame.bottomRight()), QLineF(frame.bottomLeft(), frame.topRight())}) {
        if (const std::optional<QLineF> part = clippedTo(diagonal, shown))
            g.drawLine(part->x1(), part->y1(), part->x2(), part->y2());
    }
}

QImage FTPicture::selectImage(const QImage &picture, bool selected) const
{
    if (!selected)
        return picture;
    // The overlay goes into a new image, since `picture` may be the cached rendering that is drawn
    // again once the selection is gone.
    QImage result = createNewPicture(picture.width(), picture.height(), 32);
    QPainter painter(&result);
    painter.drawImage(0, 0, picture);
    painter.drawImage(0, 0, getHighlightPicture(picture.width(), picture.height()));
    return result;
}

QImage FTPicture::getHighlightPicture(int width, int height) const
{
    const RichTextControl &control = requireControl(*this);
    QColor colour = control.getFocusState() ? control.highlightColor() : QColor(218, 218, 218);
    // A mask of grey 100 lets the picture show through.
    colour.setAlpha(255 - 100);
    // The format must carry alpha for the overlay to blend: at 155 of 255, a white pixel under a
    // black highlight comes out as grey 100. The sides are at least 1 because an image with a zero
    // side is null.
    QImage overlay(std::max(width, 1), std::max(height, 1), QImage::Format_ARGB32);
    overlay.fill(colour);
    return overlay;
}
