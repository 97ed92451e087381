#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <span>

class QPainter;
class QPainterPath;
class QPaintDevice;
class QFont;

namespace platform {

// The text and pen state every drawing surface carries.
struct GraphicsState {
    QString fontName = QStringLiteral("Arial");
    double textSize = 12.0;      // points; 0 or less stands for the default size 12
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor color = Qt::black;
    double penWidth = 1.0;
    double penHeight = 1.0;
};

// One drawing surface for screen, preview pages, printer and PDF. Lengths are points at
// scale 1.0; text is measured at 72 dpi, so one point is one unit on every device.
//
// Lines and outlines are drawn with a rectangular pen, penWidth wide and penHeight high,
// whose top-left corner follows the path: a line from (x1, y) to (x2, y) covers x1 to
// x2 + penWidth and y to y + penHeight, and an outline lies inside its rectangle. A pen
// size of 0 (or less) draws the thinnest rule the device shows.
class Graphics {
public:
    virtual ~Graphics();

    GraphicsState &state() { return state_; }
    const GraphicsState &state() const { return state_; }

    void setTextFont(const QString &name) { state_.fontName = name; }
    void setTextSize(double points) { state_.textSize = points; }
    void setBold(bool on) { state_.bold = on; }
    void setItalic(bool on) { state_.italic = on; }
    void setUnderline(bool on) { state_.underline = on; }
    void setForeColor(const QColor &color) { state_.color = color; }
    void setPenWidth(double width) { state_.penWidth = width; }
    void setPenHeight(double height) { state_.penHeight = height; }

    // Size of the surface in points.
    virtual double width() const = 0;
    virtual double height() const = 0;

    // Text measured in the current font at 72 dpi.
    double stringWidth(const QString &text) const;
    double textAscent() const;
    double textDescent() const;
    double textHeight() const;   // ascent + descent + leading

    // Text with its baseline at y.
    virtual void drawString(const QString &text, double x, double y) = 0;
    virtual void drawLine(double x1, double y1, double x2, double y2) = 0;
    virtual void drawRect(double x, double y, double w, double h) = 0;
    virtual void fillRect(double x, double y, double w, double h) = 0;
    virtual void drawOval(double x, double y, double w, double h) = 0;
    virtual void fillOval(double x, double y, double w, double h) = 0;
    // A picture scaled into (x, y, w, h); the source rectangle defaults to the whole picture.
    virtual void drawPicture(const QImage &picture, double x, double y, double w, double h,
                             const QRectF &source = QRectF()) = 0;
    virtual void setClip(double x, double y, double w, double h) = 0;
    virtual void clearClip() = 0;

    // Whether something drawn between `top` and `bottom` can show: false only where the clip
    // leaves the whole band out, so that drawing it may be passed over. A surface that keeps
    // every call shows everything.
    virtual bool mayShow(double top, double bottom) const;
    // The part of the drawing's coordinates that can show: the surface, or for a painter its
    // device as the transformation maps it, narrowed to the clip. Drawing far beyond it (a
    // frame of thousands of points) may be cut to it.
    virtual QRectF visibleArea() const;

    // The font of the current state, sized for a device of the given resolution.
    QFont font(double deviceDpi = 72.0) const;

private:
    GraphicsState state_;
};

// Draws through a QPainter on any device (widget, image, printer, PDF, recorded QPicture).
// The painter's transformation maps points to device pixels; `scale` magnifies on top.
// The painter's state is changed only while this object lives: the constructor saves it
// and adds the scaling to the caller's transformation, the destructor restores it.
class PainterGraphics : public Graphics {
public:
    // The painter must be active on its device. width/height are in points.
    PainterGraphics(QPainter *painter, double widthPoints, double heightPoints, double scale = 1.0);
    ~PainterGraphics() override;

    double width() const override { return width_; }
    double height() const override { return height_; }
    QPainter *painter() const { return painter_; }

    void drawString(const QString &text, double x, double y) override;
    void drawLine(double x1, double y1, double x2, double y2) override;
    void drawRect(double x, double y, double w, double h) override;
    void fillRect(double x, double y, double w, double h) override;
    void drawOval(double x, double y, double w, double h) override;
    void fillOval(double x, double y, double w, double h) override;
    void drawPicture(const QImage &picture, double x, double y, double w, double h,
                     const QRectF &source = QRectF()) override;
    void setClip(double x, double y, double w, double h) override;
    void clearClip() override;
    bool mayShow(double top, double bottom) const override;
    QRectF visibleArea() const override;

private:
    // Fills an outline in the current colour.
    void fill(const QPainterPath &outline);
    // Fills the rectangles (not overlapping) in the current colour when every edge falls on a
    // whole device pixel; false, drawing nothing, when one does not.
    bool fillOnWholePixels(std::span<const QRectF> areas);
    // The pen's extent in points; a pen of 0 is the thinnest rule the device shows.
    double penX() const;
    double penY() const;

    QPainter *painter_;
    double width_;
    double height_;
    double deviceDpi_;
    double hairline_;   // one device pixel, in points
};

// Keeps every drawing call as one readable line, for tests and golden files.
// Measures text exactly as the painter form does.
//
// The lines (a stable format; golden files depend on it). Numbers are written with up to
// six significant digits ("72", "10.5", "0.333333"); [..] parts appear only when they apply:
//   text X Y "TEXT" FONT SIZE[ b][ i][ u][ COLOUR]
//   line X1 Y1 X2 Y2 wPENWIDTH[ hPENHEIGHT][ COLOUR]
//   rect X Y W H wPENWIDTH[ hPENHEIGHT][ COLOUR]       (outline)
//   fillrect X Y W H[ COLOUR]
//   oval X Y W H wPENWIDTH[ hPENHEIGHT][ COLOUR]       (outline)
//   filloval X Y W H[ COLOUR]
//   picture X Y W H PIXELWIDTHxPIXELHEIGHT[ from SX SY SW SH]
//   clip X Y W H
//   noclip
// TEXT escapes backslash, double quote, line feed, carriage return and tab as \\ \" \n \r \t.
// FONT is the font name as set (it may contain blanks). The pen height is written only when
// it differs from the pen width. COLOUR is written only when it is not black: #rrggbb, or
// #aarrggbb when it is not opaque.
class RecordingGraphics : public Graphics {
public:
    RecordingGraphics(double widthPoints = 612, double heightPoints = 792);

    double width() const override { return width_; }
    double height() const override { return height_; }

    void drawString(const QString &text, double x, double y) override;
    void drawLine(double x1, double y1, double x2, double y2) override;
    void drawRect(double x, double y, double w, double h) override;
    void fillRect(double x, double y, double w, double h) override;
    void drawOval(double x, double y, double w, double h) override;
    void fillOval(double x, double y, double w, double h) override;
    void drawPicture(const QImage &picture, double x, double y, double w, double h,
                     const QRectF &source = QRectF()) override;
    void setClip(double x, double y, double w, double h) override;
    void clearClip() override;

    // One line per call, e.g. `text 72 100 "Name" Arial 10 b` or `line 0 0 10 10 w1`.
    const QStringList &calls() const { return calls_; }
    void clear() { calls_.clear(); }

private:
    QString styleSuffix() const;
    QString penSuffix() const;
    QString colorSuffix() const;
    void record(const QString &line) { calls_.append(line); }

    double width_;
    double height_;
    QStringList calls_;
};

// The shared 72-dpi surface on which text is measured.
const QPaintDevice &measuringDevice();

} // namespace platform
