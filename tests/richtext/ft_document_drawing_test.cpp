#include "layout_fixture.h"
#include "sample_document.h"

#include "richtext/model/ft_page.h"
#include "richtext/model/ft_paragraph_proxy.h"
#include "platform/graphics.h"
#include "platform/picture.h"

#include <QDir>
#include <QPainter>

namespace {

class DrawingTest : public LayoutFixture {
protected:
    // The sample document six times, in Arial, composed.
    void fillWithSample()
    {
        control.setDefaultFont(QStringLiteral("Arial"));
        document->clearParagraphs();
        sample::fill(*document, control, 6);
        document->compose();
    }
};

// Pages are drawn to PNG files into this folder when it is set (to look at them).
QString screenshotFolder() { return qEnvironmentVariable("VELORIN_LAYOUT_SCREENSHOTS"); }

// A picture of 72 dots per inch, so one point is one pixel before a scale, filled.
QImage pointsPicture(int width, int height, const QColor &fill)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.setDotsPerMeterX(2835);
    image.setDotsPerMeterY(2835);
    image.fill(fill);
    return image;
}

QImage drawPage(FTDocument &document, int page, double scale)
{
    QImage image = pointsPicture(int(document.getPageWidthLength() * scale),
                                 int(document.getPageHeightLength() * scale), Qt::white);
    QPainter painter(&image);
    platform::PainterGraphics g(&painter, document.getPageWidthLength(), document.getPageHeightLength(), scale);
    document.drawPage(g, page, 1.0, false);
    return image;
}

TEST_F(DrawingTest, PageDrawsItsLinesAtTheirBaselinesFromTheTopMargin)
{
    setTextWidth(300);
    document->setMargins(0.5, 0.5, 0.5, 1.0);
    FTParagraph *p = paragraph(QStringLiteral("aaa bbb ccc"));
    document->compose();
    platform::RecordingGraphics g(document->getPageWidthLength(), document->getPageHeightLength());
    document->drawPage(g, 0, 1.0, false);
    QStringList texts;
    for (const QString &call : g.calls()) {
        if (call.startsWith(QStringLiteral("text ")))
            texts << call;
    }
    ASSERT_FALSE(texts.isEmpty());
    const FTLine *line = p->getLine(0);
    EXPECT_EQ(line->getXPos(), 36);
    EXPECT_GE(line->getYPos(), 36);
    EXPECT_TRUE(texts.first().startsWith(QStringLiteral("text 36 %1 \"aaa bbb ccc\"").arg(line->getYPos())))
        << texts.first().toStdString();
}

TEST_F(DrawingTest, CentredAndRightAlignedLinesArePlacedInTheTextWidth)
{
    setTextWidth(300);
    FTParagraph *centre = paragraph(QStringLiteral("abc"), 2);
    FTParagraph *right = paragraph(QStringLiteral("abc"), 3);
    document->compose();
    platform::RecordingGraphics g(document->getPageWidthLength(), document->getPageHeightLength());
    document->drawPage(g, 0, 1.0, false);
    EXPECT_EQ(centre->getLine(0)->getXPos(), (300 - 18) / 2);
    EXPECT_EQ(right->getLine(0)->getXPos(), 300 - 18);
}

TEST_F(DrawingTest, HitTestFindsTheCharacterUnderThePoint)
{
    setTextWidth(300);
    document->setMargins(0, 0, 0, 1.0);
    FTParagraph *p = paragraph(QStringLiteral("aaaa bbbb"));
    document->compose();
    platform::RecordingGraphics g(document->getPageWidthLength(), document->getPageHeightLength());
    document->drawPage(g, 0, 1.0, false);
    FTParagraphProxy *proxy = document->getPage(0)->findParagraph(20, p->getLine(0)->getYPos(), 1.0, true);
    ASSERT_NE(proxy, nullptr);
    bool bias = true;
    // x 20 lies in the fourth character (18..24), nearer its start.
    EXPECT_EQ(proxy->findOffset(20, p->getLine(0)->getYPos(), 0, -1, bias), 3);
    EXPECT_FALSE(bias);
    EXPECT_EQ(proxy->findOffset(22, p->getLine(0)->getYPos(), 0, -1, bias), 4);
}

TEST_F(DrawingTest, SampleDocumentPagesDrawInk)
{
    fillWithSample();
    ASSERT_GE(document->getNumberOfPages(), 2);
    for (int page = 0; page < document->getNumberOfPages(); ++page) {
        const QImage image = drawPage(*document, page, 1.5);
        int ink = 0;
        for (int y = 0; y < image.height(); y += 3) {
            for (int x = 0; x < image.width(); x += 3)
                ink += image.pixel(x, y) != qRgb(255, 255, 255);
        }
        EXPECT_GT(ink, 100) << "page " << page;
        if (!screenshotFolder().isEmpty())
            image.save(QDir(screenshotFolder()).filePath(QStringLiteral("page-%1.png").arg(page + 1)));
    }
}

TEST_F(DrawingTest, DisplayShowsTheVisiblePagesOneBelowTheOther)
{
    fillWithSample();
    ASSERT_GE(document->getNumberOfPages(), 3);
    platform::RecordingGraphics display(700, 800);
    document->draw(display, 20, -900, 700, 800);
    QStringList pictures;
    for (const QString &call : display.calls()) {
        if (call.startsWith(QStringLiteral("picture ")))
            pictures << call;
    }
    // The page stride is 792 + 10: page 1 starts 98 points above the display, page 2 below it;
    // of each only the rows the display shows are copied.
    EXPECT_EQ(pictures, (QStringList{QStringLiteral("picture 20 0 612 694 612x792 from 0 98 612 694"),
                                     QStringLiteral("picture 20 704 612 96 612x792 from 0 0 612 96")}));

    control.zoom = 0.5;
    display.clear();
    document->draw(display, 0, 0, 700, 800);
    EXPECT_TRUE(display.calls().contains(QStringLiteral("picture 0 0 306 396 612x792 from 0 0 612 792")))
        << display.calls().join(u'\n').toStdString();

    if (!screenshotFolder().isEmpty()) {
        control.zoom = 1.5;
        document->scale();
        document->compose();
        QImage screen = pointsPicture(1000, 1400, QColor(120, 120, 130));
        QPainter painter(&screen);
        platform::PainterGraphics g(&painter, 1000, 1400);
        document->draw(g, 30, -200, 1000, 1400);
        painter.end();
        screen.save(QDir(screenshotFolder()).filePath(QStringLiteral("display.png")));
    }
}

// Of a page partly shown only the shown rows are drawn: they show what the whole page drawn
// alone shows there, wherever the display cuts the page and its lines.
TEST_F(DrawingTest, APartlyShownPageShowsItsRowsAsTheWholePageDrawnAlone)
{
    fillWithSample();
    ASSERT_GE(document->getNumberOfPages(), 3);
    const QImage wholePage = drawPage(*document, 1, 1.0);
    const int stride = 792 + 10;
    for (const int cut : {0, 98, 251, 400, 600}) {
        SCOPED_TRACE(cut);
        QImage screen = pointsPicture(700, 300, Qt::white);
        QPainter painter(&screen);
        platform::PainterGraphics g(&painter, 700, 300);
        document->draw(g, 0, -(stride + cut), 700, 300);
        painter.end();
        const int rows = std::min(300, 792 - cut);
        EXPECT_TRUE(screen.copy(0, 0, 612, rows) == wholePage.copy(0, cut, 612, rows));
    }
}

// Outside page view the off-screen page covers the whole display, enlarged by the inverse of a
// zoom below 1, and is drawn back shrunk to the display.
TEST_F(DrawingTest, NormalViewClippingPageCoversTheDisplay)
{
    NormalViewDocument normal;
    normal.addParagraphs(3, QStringLiteral("Absatz %1"));
    const struct {
        double zoom;
        QSize clipping;
    } cases[] = {{0.5, {800, 600}}, {1.0, {400, 300}}, {2.0, {400, 300}}};
    for (const auto &c : cases) {
        normal.control.zoom = c.zoom;
        platform::RecordingGraphics display(400, 300);
        normal.doc.draw(display, 0, 0, 400, 300);
        EXPECT_EQ(normal.doc.getClippingPage().size(), c.clipping) << "zoom " << c.zoom;
        const qint64 key = normal.doc.getClippingPage().cacheKey();
        normal.doc.adjustClippingPage();
        EXPECT_EQ(normal.doc.getClippingPage().cacheKey(), key) << "zoom " << c.zoom;
    }
}

// The clipping page is a drawing buffer: setting a page size (reading a document does) leaves
// it alone, and the next drawing makes it at the new size.
TEST_F(DrawingTest, ClippingPageIsMadeByDrawingNotBySettingThePageSize)
{
    const qint64 before = document->getClippingPage().cacheKey();
    document->setPageSize(5.0, 7.0);
    document->setDocumentMargins(document->getDocumentMargins());
    EXPECT_EQ(document->getClippingPage().cacheKey(), before);
    platform::RecordingGraphics display(700, 800);
    document->draw(display, 0, 0, 700, 800);
    EXPECT_EQ(document->getClippingPage().size(), QSize(360, 504));
}

TEST_F(DrawingTest, PicturesAreFoundOnTheirPageWhereTheyWereDrawn)
{
    control.setDefaultFont(QStringLiteral("Arial"));
    document->clearParagraphs();
    sample::fill(*document, control, 4);
    document->compose();
    // The picture of the third section's centred paragraph.
    FTParagraph *centred = document->getParagraph(2 * 8 + 5);
    const FTPicture *picture = nullptr;
    for (const auto &item : centred->items()) {
        if (auto *p = dynamic_cast<const FTPicture *>(item.get()))
            picture = p;
    }
    ASSERT_NE(picture, nullptr);
    FTPage *page = document->findPageContainingPicture(picture);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getAbsolutePage(), 1);
    EXPECT_EQ(document->findPageContainingPicture(nullptr), nullptr);

    platform::RecordingGraphics g(612, 792);
    document->drawPage(g, 1, 1.0, false);
    int x = 0;
    int y = 0;
    ASSERT_TRUE(page->findPictureCoordinates(picture, x, y));
    EXPECT_GT(x, 200);
    const FTParagraphProxy *proxy = centred->getProxyItem(0);
    EXPECT_EQ(proxy->isPointInPicture(x + 10, y - 10, 1.0), picture);
    EXPECT_EQ(proxy->isPointInPicture(x - 10, y - 10, 1.0), nullptr);
}

TEST_F(DrawingTest, NormalViewWindowStaysInsideTheProxyListAfterParagraphsLeave)
{
    NormalViewDocument normal;
    normal.addParagraphs(80, QStringLiteral("Absatz %1"));
    FTDocument &doc = normal.doc;
    platform::RecordingGraphics display(612, 600);
    doc.draw(display, 0, -2000, 612, 600);
    bool drewText = false;
    for (const QString &call : display.calls())
        drewText = drewText || call.startsWith(QStringLiteral("picture"));
    EXPECT_TRUE(drewText);
    // The window of the last draw lies near paragraph 80; most paragraphs now leave the
    // page before it is laid out again.
    FTPage *page = doc.getPage(0);
    for (int i = 0; i < 70; ++i)
        doc.removeParagraph(doc.getParagraphCount() - 1);
    EXPECT_EQ(page->getParagraphCount(), 11);
    EXPECT_EQ(page->findParagraph(10, 100000, 1.0, true), nullptr);
    page->markVisibleNormalModeParagraphsDirty();
    doc.compose();
    EXPECT_EQ(doc.getPage(0)->getParagraphCount(), doc.getParagraphCount());
}

} // namespace
