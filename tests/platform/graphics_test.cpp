#include "platform/graphics.h"
#include "platform/picture.h"
#include "platform/shaped_texts.h"

#include <QFile>
#include <QFontInfo>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPicture>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using platform::Graphics;
using platform::PainterGraphics;
using platform::RecordingGraphics;

namespace {

int dotsPerMeter(double dpi)
{
    return int(std::lround(dpi / 0.0254));
}

// A white page of the given size in points, at a resolution and zoom.
QImage page(double widthPoints, double heightPoints, double dpi, double scale)
{
    const double pixelsPerPoint = dpi / 72.0 * scale;
    QImage image = platform::newPicture(int(std::ceil(widthPoints * pixelsPerPoint)),
                                        int(std::ceil(heightPoints * pixelsPerPoint)));
    image.setDotsPerMeterX(dotsPerMeter(dpi));
    image.setDotsPerMeterY(dotsPerMeter(dpi));
    return image;
}

void drawOn(QPaintDevice *device, double widthPoints, double heightPoints, double scale,
            const std::function<void(Graphics &)> &draw)
{
    QPainter painter(device);
    PainterGraphics graphics(&painter, widthPoints, heightPoints, scale);
    draw(graphics);
}

bool isInk(QRgb pixel)
{
    return qGray(pixel) < 128;
}

// The bounding box of the dark pixels of a picture (an empty rectangle when none).
QRect inkBounds(const QImage &image)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (isInk(image.pixel(x, y)))
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

} // namespace

TEST(RecordingGraphicsTest, RecordsOneReadableLinePerCall)
{
    RecordingGraphics g(200, 100);
    g.setTextFont("Arial");
    g.setTextSize(10);
    g.drawString("Name", 72, 100);
    g.setBold(true);
    g.setUnderline(true);
    g.setForeColor(QColor(255, 0, 0));
    g.drawString("Er sagte \"Ja\"\\\n", 1.5, -0.0);
    g.setForeColor(Qt::black);
    g.setPenWidth(0);
    g.drawLine(0, 0, 10, 10);
    g.setPenWidth(2);
    g.setPenHeight(3);
    g.drawRect(1, 2, 3, 4);
    g.setPenHeight(2);
    g.drawOval(0, 0, 1.0 / 3, 8);
    g.setForeColor(QColor(0, 0, 255, 128));
    g.fillRect(5, 6, 7, 8);
    g.fillOval(5, 6, 7, 8);
    g.drawPicture(platform::newPicture(40, 30), 10, 20, 80, 60);
    g.drawPicture(platform::newPicture(40, 30), 10, 20, 80, 60, QRectF(5, 5, 20, 10));
    g.setClip(0, 0, 50, 60);
    g.clearClip();

    const QStringList expected{
        R"(text 72 100 "Name" Arial 10)",
        R"(text 1.5 0 "Er sagte \"Ja\"\\\n" Arial 10 b u #ff0000)",
        "line 0 0 10 10 w0 h1",
        "rect 1 2 3 4 w2 h3",
        "oval 0 0 0.333333 8 w2",
        "fillrect 5 6 7 8 #800000ff",
        "filloval 5 6 7 8 #800000ff",
        "picture 10 20 80 60 40x30",
        "picture 10 20 80 60 40x30 from 5 5 20 10",
        "clip 0 0 50 60",
        "noclip",
    };
    EXPECT_EQ(g.calls(), expected);
    EXPECT_EQ(g.width(), 200);
    g.clear();
    EXPECT_TRUE(g.calls().isEmpty());
}

TEST(GraphicsTest, MeasuresAlikeOnEverySurfaceAt72Dpi)
{
    QImage image = page(100, 100, 300, 1);
    QPainter painter(&image);
    PainterGraphics painted(&painter, 100, 100);
    RecordingGraphics recorded;
    for (Graphics *g : {static_cast<Graphics *>(&painted), static_cast<Graphics *>(&recorded)}) {
        g->setTextFont("Arial");
        g->setTextSize(10);
        g->setBold(true);
    }
    EXPECT_EQ(painted.stringWidth("Kursübersicht"), recorded.stringWidth("Kursübersicht"));
    EXPECT_EQ(painted.textAscent(), recorded.textAscent());
    EXPECT_EQ(painted.textDescent(), recorded.textDescent());
    EXPECT_EQ(painted.textHeight(), recorded.textHeight());

    // Arial is served by its metric twin, so widths are those of Arial itself.
    EXPECT_EQ(QFontInfo(recorded.font()).family(), "Liberation Sans");
    recorded.setBold(false);
    EXPECT_NEAR(recorded.textAscent(), 9.05, 0.01);    // Arial: 0.905 em
    EXPECT_NEAR(recorded.textDescent(), 2.12, 0.01);   // Arial: 0.212 em
    recorded.setBold(true);

    // Unhinted text scales linearly: twice the size is twice the width, but for the
    // 1/64 unit each glyph's advance is rounded to.
    const double width10 = recorded.stringWidth("Kursübersicht");
    recorded.setTextSize(20);
    EXPECT_NEAR(recorded.stringWidth("Kursübersicht"), 2 * width10, 13 / 64.0);
    EXPECT_GE(recorded.textHeight(), recorded.textAscent() + recorded.textDescent());
    recorded.setBold(false);
    EXPECT_LT(recorded.stringWidth("Kursübersicht"), 2 * width10);
}

// One point becomes dpi / 72 × scale device pixels, for shapes and for text alike.
TEST(GraphicsTest, ScalesPointsToDevicePixels)
{
    struct Case {
        double dpi;
        double scale;
    };
    const QString text = QStringLiteral("HHHHHHHH");
    double measured = 0;
    int inkAtOnePixelPerPoint = 0;
    for (const Case &c : {Case{72, 1}, Case{72, 2}, Case{300, 1}, Case{150, 0.5}}) {
        SCOPED_TRACE(testing::Message() << "dpi " << c.dpi << " scale " << c.scale);
        const double f = c.dpi / 72 * c.scale;

        QImage shapes = page(100, 100, c.dpi, c.scale);
        drawOn(&shapes, 100, 100, c.scale, [](Graphics &g) { g.fillRect(10, 20, 30, 40); });
        const QRect box = inkBounds(shapes);
        EXPECT_NEAR(box.left(), 10 * f, 1);
        EXPECT_NEAR(box.top(), 20 * f, 1);
        EXPECT_NEAR(box.width(), 30 * f, 1);
        EXPECT_NEAR(box.height(), 40 * f, 1);

        QImage words = page(200, 60, c.dpi, c.scale);
        drawOn(&words, 200, 60, c.scale, [&](Graphics &g) {
            g.setTextSize(20);
            measured = g.stringWidth(text);
            g.drawString(text, 10, 40);
        });
        const QRect ink = inkBounds(words);
        if (c.dpi == 72 && c.scale == 1)
            inkAtOnePixelPerPoint = ink.width();
        // The letters' ink is a little narrower than their advance (side bearings).
        EXPECT_NEAR(ink.width(), measured * f, measured * f * 0.05 + 2);
        EXPECT_NEAR(ink.width(), inkAtOnePixelPerPoint * f, inkAtOnePixelPerPoint * f * 0.02 + 2);
        EXPECT_NEAR(ink.bottom() + 1, 40 * f, 1 + f);   // H stands on the baseline
    }
}

// Text on pixels is drawn from its kept shaping after the first time: every drawing of a
// string, the first and the later ones, shows exactly what the painter draws of it, and a
// string changed in one character shows the change.
TEST(GraphicsTest, DrawsTextAsThePainterDoesFirstAndAgain)
{
    struct Case {
        const char *label;
        QString text;
        double dpi;
        double scale;
        bool bold;
        bool italic;
        bool underline;
        bool kept = true;   // one line of text, drawn from its kept shaping
    };
    const QString plain = QStringLiteral("Halbjahr 11/1: Kursübersicht, Änderung „fi“");
    const Case cases[] = {
        {"screen", plain, 72, 1, false, false, false},
        {"zoomed bold", plain, 72, 1.5, true, false, false},
        {"printer resolution italic", plain, 300, 1, false, true, false},
        {"underlined", plain, 72, 1, false, false, true, false},
        {"fallback font", QStringLiteral("Preis 5 € → 𝔘 ✓ שלום abc"), 96, 1, false, false, false},
        {"right to left", QStringLiteral("שלום עולם 12"), 72, 1, false, false, false},
        {"blanks only", QStringLiteral("   "), 72, 1, false, false, false},
        {"line separator", QStringLiteral("eins") + QChar(QChar::LineSeparator) + QStringLiteral("zwei"), 72, 1, false,
         false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const auto style = [&c](Graphics &g) {
            g.setTextFont("Arial");
            g.setTextSize(11);
            g.setBold(c.bold);
            g.setItalic(c.italic);
            g.setUnderline(c.underline);
            g.setForeColor(QColor(0x20, 0x40, 0x80));
        };
        const auto drawn = [&](const QString &text) {
            QImage image = page(400, 40, c.dpi, c.scale);
            drawOn(&image, 400, 40, c.scale, [&](Graphics &g) {
                style(g);
                g.drawString(text, 10.25, 25);
            });
            return image;
        };
        const auto painted = [&](const QString &text) {
            QImage image = page(400, 40, c.dpi, c.scale);
            drawOn(&image, 400, 40, c.scale, [&](Graphics &g) {
                style(g);
                QPainter &painter = *static_cast<PainterGraphics &>(g).painter();
                painter.setFont(g.font(c.dpi));
                painter.setPen(g.state().color);
                painter.drawText(QPointF(10.25, 25), text);
            });
            return image;
        };
        const QImage expected = painted(c.text);
        EXPECT_EQ(drawn(c.text), expected);
        EXPECT_EQ(drawn(c.text), expected);
        const QString changed = c.text.chopped(1) + QLatin1Char('x');
        const QImage changedExpected = painted(changed);
        EXPECT_EQ(drawn(changed), changedExpected);
        EXPECT_NE(changedExpected, expected);
        EXPECT_EQ(drawn(c.text), expected);

        QImage image = page(400, 40, c.dpi, c.scale);
        drawOn(&image, 400, 40, c.scale, [&](Graphics &g) {
            style(g);
            QPainter &painter = *static_cast<PainterGraphics &>(g).painter();
            EXPECT_EQ(platform::shapedText(c.text, g, c.dpi, &image, painter.layoutDirection()) != nullptr, c.kept);
        });
    }
}

// Lines and outlines use a pen penWidth wide and penHeight high that hangs right of and
// below the path; outlines stay inside their rectangle; a pen of 0 is a hairline.
TEST(GraphicsTest, DrawsWithARectangularPenAndClips)
{
    QImage image = page(60, 60, 72, 1);
    drawOn(&image, 60, 60, 1, [](Graphics &g) {
        g.setPenWidth(2);
        g.setPenHeight(2);
        g.drawRect(10, 10, 11, 6);        // frame covering x 10..20, y 10..15
        g.setPenWidth(1);
        g.setPenHeight(3);
        g.drawLine(5, 30, 25, 30);        // covers x 5..25, y 30..32
        g.setPenWidth(0);
        g.setPenHeight(0);
        g.drawLine(40, 5, 40, 20);        // a hairline
        g.setClip(30, 40, 10, 10);
        g.fillRect(0, 35, 60, 25);        // only x 30..39, y 40..49 survives
        g.clearClip();
        g.fillRect(0, 58, 60, 2);         // rows 58 and 59 everywhere
    });

    auto inkIn = [&](int x, int y, int w, int h) {
        int count = 0;
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i)
                count += isInk(image.pixel(i, j));
        return count;
    };
    EXPECT_EQ(inkIn(0, 0, 60, 25), 11 * 6 - 7 * 2 + 16) << "frame and hairline";
    EXPECT_EQ(inkIn(10, 10, 11, 2), 22) << "frame top two rows";
    EXPECT_EQ(inkIn(12, 12, 7, 2), 0) << "inside of the frame";
    EXPECT_EQ(inkIn(5, 30, 21, 3), 63) << "line with a 1 x 3 pen";
    EXPECT_EQ(inkIn(0, 26, 60, 9), 63) << "nothing else around the line";
    EXPECT_EQ(inkIn(40, 5, 1, 16), 16) << "hairline column";
    EXPECT_EQ(inkIn(0, 35, 60, 23), 100) << "clipped fill";
    EXPECT_EQ(inkIn(30, 40, 10, 10), 100);
    EXPECT_EQ(inkIn(0, 58, 60, 2), 120) << "fill after the clip was cleared";
}

// Frames and filled rectangles show what their outlines filled show, whether their edges
// fall on whole pixels (filled as pixels) or not.
TEST(GraphicsTest, RectanglesShowTheirOutlinesFilled)
{
    struct Case {
        double dpi;
        double scale;
        QRectF rect;
        double pen;
    };
    const Case cases[] = {
        {72, 1, {10, 10, 30, 20}, 2},   {72, 2, {10, 10, 30, 20}, 1.5}, {96, 1, {9, 12, 30, 21}, 1.5},
        {72, 1, {10.3, 10, 30, 20}, 2}, {72, 1.5, {11, 10, 30, 20}, 1}, {72, 1, {10, 10, 3, 3}, 2},
        {300, 1, {7.2, 3.6, 14.4, 7.2}, 0.72},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.dpi << " dpi, scale " << c.scale << ", " << c.rect.x() << " "
                                        << c.rect.y() << " " << c.rect.width() << " pen " << c.pen);
        for (const bool frame : {true, false}) {
            QImage drawn = page(60, 40, c.dpi, c.scale);
            drawOn(&drawn, 60, 40, c.scale, [&](Graphics &g) {
                g.setForeColor(QColor(200, 30, 30, 180));
                g.setPenWidth(c.pen);
                g.setPenHeight(c.pen);
                if (frame)
                    g.drawRect(c.rect.x(), c.rect.y(), c.rect.width(), c.rect.height());
                else
                    g.fillRect(c.rect.x(), c.rect.y(), c.rect.width(), c.rect.height());
            });
            QImage outline = page(60, 40, c.dpi, c.scale);
            drawOn(&outline, 60, 40, c.scale, [&](Graphics &g) {
                QPainterPath path;
                path.setFillRule(Qt::OddEvenFill);
                path.addRect(c.rect);
                const QRectF inside = c.rect.adjusted(c.pen, c.pen, -c.pen, -c.pen);
                if (frame && inside.width() > 0 && inside.height() > 0)
                    path.addRect(inside);
                static_cast<PainterGraphics &>(g).painter()->fillPath(path, QColor(200, 30, 30, 180));
            });
            EXPECT_TRUE(drawn == outline) << (frame ? "frame" : "filled");
        }
    }
}

// A picture copied pixel for pixel (a page onto the display) shows what the painter's smoothed
// drawing shows, also where it is partly transparent; one scaled or placed between pixels too.
TEST(GraphicsTest, PicturesShowAsThePainterDrawsThemSmoothed)
{
    QImage picture(64, 48, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qPremultiply(qRgba(x * 4, y * 5, (x * y) % 256, (x + y) % 3 ? 255 : 90)));
    struct Case {
        double dpi;
        double scale;
        QRectF target;
        QRectF source;
    };
    const Case cases[] = {
        {72, 1, {3, 4, 64, 48}, {}},
        {72, 1, {3, 4, 40, 20}, {10, 12, 40, 20}},
        {72, 2, {3, 4, 32, 24}, {}},
        {96, 1, {3, 4, 48, 36}, {}},
        {72, 1, {3.5, 4, 64, 48}, {}},
        {72, 1, {3, 4, 60, 48}, {}},
        {72, 1, {3, 4, 20, 10}, {0.5, 0, 20, 10}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.dpi << " dpi, scale " << c.scale << ", at " << c.target.x() << " "
                                        << c.target.y() << " " << c.target.width() << " from " << c.source.x());
        QImage drawn = page(80, 60, c.dpi, c.scale);
        drawn.fill(QColor(20, 200, 120));
        QImage painted = drawn.copy();
        drawOn(&drawn, 80, 60, c.scale, [&](Graphics &g) {
            g.drawPicture(picture, c.target.x(), c.target.y(), c.target.width(), c.target.height(), c.source);
        });
        drawOn(&painted, 80, 60, c.scale, [&](Graphics &g) {
            QPainter *painter = static_cast<PainterGraphics &>(g).painter();
            painter->setRenderHint(QPainter::SmoothPixmapTransform);
            painter->drawImage(c.target, picture, c.source.isNull() ? QRectF(picture.rect()) : c.source);
        });
        EXPECT_TRUE(drawn == painted);
    }
}

namespace {

QImage checkerboard()
{
    QImage tiles = platform::newPicture(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            tiles.setPixel(x, y, (x + y) % 2 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    return tiles;
}

void drawScene(Graphics &g)
{
    g.setTextFont("Times New Roman");
    g.setTextSize(14);
    g.setItalic(true);
    g.drawString("Halbjahr 11/1", 10, 30);
    g.setPenWidth(1);
    g.setPenHeight(1);
    g.drawRect(5, 5, 150, 90);
    g.drawOval(100, 40, 40, 30);
    g.fillOval(20, 50, 20, 20);
    g.drawLine(10, 90, 150, 40);
    g.drawPicture(checkerboard(), 60, 50, 32, 32);
    g.drawPicture(checkerboard(), 60, 10, 8, 8, QRectF(0, 0, 2, 2));
}

} // namespace

// Preview pages are recorded once and rasterised later at the zoom shown.
TEST(GraphicsTest, RecordedVectorPageReplaysLikeDirectDrawing)
{
    const double zoom = 2;
    QImage direct = page(160, 100, 72, zoom);
    drawOn(&direct, 160, 100, zoom, drawScene);

    QPicture recorded;
    drawOn(&recorded, 160, 100, 1, drawScene);
    QImage replayed = page(160, 100, 72, zoom);
    {
        QPainter painter(&replayed);
        // A QPicture replays scaled from its own resolution to the target's.
        painter.scale(zoom, zoom);
        painter.drawPicture(0, 0, recorded);
    }

    ASSERT_EQ(direct.size(), replayed.size());
    EXPECT_EQ(inkBounds(direct), inkBounds(replayed));
    // Glyphs may be placed a fraction of a pixel apart, so a pixel counts as different
    // only when no pixel next to it in the other picture looks alike.
    auto alikeNearby = [&](int x, int y) {
        for (int j = std::max(0, y - 1); j <= std::min(replayed.height() - 1, y + 1); ++j)
            for (int i = std::max(0, x - 1); i <= std::min(replayed.width() - 1, x + 1); ++i)
                if (std::abs(qGray(direct.pixel(x, y)) - qGray(replayed.pixel(i, j))) <= 100)
                    return true;
        return false;
    };
    int inkDirect = 0;
    int differing = 0;
    for (int y = 0; y < direct.height(); ++y) {
        for (int x = 0; x < direct.width(); ++x) {
            inkDirect += isInk(direct.pixel(x, y));
            differing += !alikeNearby(x, y);
        }
    }
    EXPECT_GT(inkDirect, 1000);
    EXPECT_LT(differing, inkDirect / 100);
}

TEST(GraphicsTest, PrintsPagesToPdf)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString writerPath = dir.filePath("writer.pdf");
    const QString printerPath = dir.filePath("printer.pdf");
    // The same drawing code serves a PDF writer and a printer.
    auto printTwoPages = [](QPaintDevice *device, const std::function<bool()> &newPage) {
        QPainter painter(device);
        for (int pageNumber = 1; pageNumber <= 2; ++pageNumber) {
            if (pageNumber > 1) {
                ASSERT_TRUE(newPage());
            }
            PainterGraphics g(&painter, 595, 842);
            g.setTextSize(12);
            g.drawString(QString("Seite %1").arg(pageNumber), 72, 72);
            g.drawRect(72, 100, 200, 50);
        }
    };
    {
        QPdfWriter writer(writerPath);
        writer.setResolution(300);
        printTwoPages(&writer, [&] { return writer.newPage(); });
    }
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printerPath);
        printTwoPages(&printer, [&] { return printer.newPage(); });
    }
    for (const QString &path : {writerPath, printerPath}) {
        SCOPED_TRACE(path.toStdString());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray pdf = file.readAll();
        EXPECT_TRUE(pdf.startsWith("%PDF"));
        EXPECT_GT(pdf.size(), 2000);
        EXPECT_TRUE(pdf.contains("/Count 2")) << "two pages";
    }
}

// The part of the drawing's coordinates a surface shows: a recording surface its own size, a
// painter its device as the transformation maps it (a zoom, a page drawn further down), and
// no more than the clip leaves.
TEST(GraphicsTest, TellsThePartOfTheDrawingThatCanShow)
{
    RecordingGraphics recording(300, 200);
    EXPECT_EQ(recording.visibleArea(), QRectF(0, 0, 300, 200));

    struct Case {
        const char *name;
        double scale;      // the surface's zoom
        QPointF shift;     // the painter moved before the surface is made, in device pixels
        QRectF clip;       // none when empty
        QRectF visible;
    };
    const Case cases[] = {
        {"as it is", 1, {}, {}, {0, 0, 200, 100}},
        {"zoomed", 2, {}, {}, {0, 0, 100, 50}},
        {"a page drawn from further up", 1, {0, -300}, {}, {0, 300, 200, 100}},
        {"moved and zoomed", 2, {-20, 40}, {}, {10, -20, 100, 50}},
        {"clipped", 1, {}, {20, 30, 40, 50}, {20, 30, 40, 50}},
        {"clipped partly outside", 1, {}, {150, 50, 100, 100}, {150, 50, 50, 50}},
    };
    for (const Case &c : cases) {
        QImage image = page(200, 100, 72, 1);
        QPainter painter(&image);
        painter.translate(c.shift);
        PainterGraphics g(&painter, 200, 100, c.scale);
        if (!c.clip.isEmpty())
            g.setClip(c.clip.x(), c.clip.y(), c.clip.width(), c.clip.height());
        EXPECT_EQ(g.visibleArea(), c.visible) << c.name;
    }
}
