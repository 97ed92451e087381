/*
 * Checks how a picture item takes its size, fits the text area, answers drags on its handles, is
 * read from XML, written as RTF, painted and refreshed in the background. Pictures are made
 * against the control shared through the fixture, so a zoom set there counts at once for pictures
 * made later, while the tests call callScaleChanged for those that already exist. A size change
 * marks a picture as needing an update, and the document's timer then walks the paragraphs tick by
 * tick and clears the mark if background updates are allowed.
 */
#include "layout_fixture.h"

#include "richtext/model/ft_custom_hyperlink.h"
#include "richtext/model/ft_timers.h"
#include "recording_rtf_writer.h"

#include "platform/graphics.h"
#include "platform/input_limits.h"

#include <QDomDocument>

namespace {

// Text area 6.5 × 9 inches: 468 × 648 points.
class PictureTest : public LayoutFixture {
protected:
    PictureTest()
    {
        document->setPageSize(8.5, 11);
        document->setMargins(1, 1, 1, 1);
    }
    // The picture belongs to no paragraph until a test inserts it, so the size rules can be
    // checked apart from layout.
    std::shared_ptr<FTPicture> make(int width, int height)
    {
        QImage image(width, height, QImage::Format_ARGB32);
        image.fill(Qt::green);
        return std::make_shared<FTPicture>(&control, image, true, false);
    }
};

// A picture keeps its size when it is made, whatever the text area; only the least size of
// 3 x 3 applies.
TEST_F(PictureTest, MadePictureKeepsItsSize)
{
    struct Case {
        int width, height;
        double zoom;
        int displayWidth, displayHeight, currentWidth, currentHeight;
    };
    // The display size is the current size times the zoom: at zoom 2 a 1000 x 500 picture shows at
    // 2000 x 1000 while its current size stays. The least size acts on both sides, so 1 x 1
    // becomes 3 x 3.
    const Case cases[] = {
        {1000, 500, 1.0, 1000, 500, 1000, 500},
        {1000, 500, 2.0, 2000, 1000, 1000, 500},
        {1, 1, 1.0, 3, 3, 3, 3},
        {200, 100, 1.0, 200, 100, 200, 100},
        {300, 1200, 1.0, 300, 1200, 300, 1200},
    };
    for (const Case &c : cases) {
        // The zoom has to be set before the picture is made, because no callScaleChanged follows
        // here to rebuild the display picture.
        control.zoom = c.zoom;
        auto p = make(c.width, c.height);
        EXPECT_EQ(p->displayPicture().width(), c.displayWidth) << c.width << "x" << c.height;
        EXPECT_EQ(p->displayPicture().height(), c.displayHeight) << c.width << "x" << c.height;
        EXPECT_EQ(p->currentWidth(), c.currentWidth);
        EXPECT_EQ(p->currentHeight(), c.currentHeight);
        EXPECT_EQ(p->getLength(), 1);
        // A picture counts as one character, and the answer is 0 whether it is wider than the 500
        // asked for or only 3 wide.
        EXPECT_EQ(p->seekEndPosition(1, 500), 0);
    }
}

// Inserted into the document (text area 468 x 648), a picture larger than the text area is
// shrunk to it, keeping its proportions, unless the host's InsertImage answer keeps its size.
TEST_F(PictureTest, InsertedPictureFitsTheTextAreaUnlessTheHostKeepsIt)
{
    struct Case {
        int width, height;
        bool hostKeeps;
        int currentWidth, currentHeight;
    };
    // The tighter side decides the factor: 468 / 1000 = 0.468 gives a height of 234, and 648 /
    // 1200 = 0.54 gives a width of 162. A picture that already fits is not enlarged.
    const Case cases[] = {
        {1000, 500, false, 468, 234},
        {1000, 500, true, 1000, 500},
        {300, 1200, false, 162, 648},
        {200, 100, false, 200, 100},
    };
    for (const Case &c : cases) {
        document->deleteAll();
        // True from the callback keeps the size; false lets the document shrink the picture. It
        // must be set before insertPicture, which is where the fitting takes place.
        control.InsertImage = [&c](FTPicture &) { return c.hostKeeps; };
        auto p = make(c.width, c.height);
        document->insertPicture(p);
        EXPECT_EQ(p->currentWidth(), c.currentWidth) << c.width << "x" << c.height << " kept " << c.hostKeeps;
        EXPECT_EQ(p->currentHeight(), c.currentHeight) << c.width << "x" << c.height << " kept " << c.hostKeeps;
    }
    // The callback holds a reference to a row of the local table, so it is removed before that
    // table goes out of scope.
    control.InsertImage = nullptr;
}

TEST_F(PictureTest, MeasurementAndScaleChange)
{
    auto p = make(200, 100);
    // The descent is added unscaled: the ascent at 1.5 is 100 * 1.5 + 4 = 154, and the height adds
    // the descent once more for 158.
    p->setDescent(4);
    EXPECT_DOUBLE_EQ(p->getAscent(1.5), 154);
    EXPECT_DOUBLE_EQ(p->getHeight(1.5), 158);
    EXPECT_DOUBLE_EQ(p->getDescent(1.5), 4);
    int w = 0, h = 0;
    p->setDescent(3);
    // The reported height holds the descent twice, 100 + 2 * 3 = 106, while the width is the plain
    // picture width.
    p->getCurrentSize(w, h);
    EXPECT_EQ(w, 200);
    EXPECT_EQ(h, 106);
    control.zoom = 1.5;
    // An existing picture has to be told of a new zoom before its display picture is looked at;
    // 200 * 1.5 gives 300.
    p->callScaleChanged();
    EXPECT_DOUBLE_EQ(p->getWidth(1.5, 0), 300);
    EXPECT_EQ(p->displayPicture().width(), 300);
}

TEST_F(PictureTest, CheckDimensionsTable)
{
    auto wide = make(600, 300);   // slope 0.5
    auto tall = make(300, 1200);  // slope 4
    struct Case {
        FTPicture *picture;
        int width, height;
        bool keepRatio;
        int toWidth, toHeight;
    };
    // With the ratio kept, the height follows from the slope: 2 x 1 is widened to 3, and 3 * 0.5
    // is cut to 1, so the least height of 3 does not apply there. Without the ratio each side is
    // held between 3 and its own limit, as in 1 x 900 becoming 3 x 648.
    const Case cases[] = {
        {wide.get(), 600, 300, true, 468, 234},
        {tall.get(), 300, 1200, true, 162, 648},
        {wide.get(), 2, 1, true, 3, 1},
        {wide.get(), 100, 50, true, 100, 50},
        {wide.get(), 1, 900, false, 3, 648},
        {wide.get(), 900, 2, false, 468, 3},
        {wide.get(), 100, 50, false, 100, 50},
    };
    for (const Case &c : cases) {
        int w = c.width;
        int h = c.height;
        c.picture->checkDimensions(w, h, 468, 648, c.keepRatio);
        EXPECT_EQ(w, c.toWidth) << c.width << "x" << c.height;
        EXPECT_EQ(h, c.toHeight) << c.width << "x" << c.height;
    }
    // A limit of 0 leaves the size alone instead of forcing it down to the least size.
    int w = 5;
    int h = 5;
    wide->checkDimensions(w, h, 0, 100, true);
    EXPECT_EQ(w, 5);
}

TEST_F(PictureTest, SizeSettingAndHandles)
{
    // For a 100 x 60 picture the corner handle 8 covers x 90 to 100 and y 50 to 60, both ends
    // included. Handle 5 sits at the middle of the right edge and 7 at the middle of the bottom
    // edge; 0 means no handle.
    auto p = make(100, 60);
    EXPECT_EQ(p->isPointInHandle(95, 55), 8);
    EXPECT_EQ(p->isPointInHandle(90, 50), 8);
    EXPECT_EQ(p->isPointInHandle(100, 60), 8);
    EXPECT_EQ(p->isPointInHandle(101, 60), 0);
    EXPECT_EQ(p->isPointInHandle(95, 30), 5);
    EXPECT_EQ(p->isPointInHandle(50, 55), 7);
    EXPECT_EQ(p->isPointInHandle(20, 20), 0);
    EXPECT_TRUE(p->isPointWithin(100, 60));
    EXPECT_FALSE(p->isPointWithin(101, 0));

    // The mark is cleared first, so that the next check shows the size change setting it again.
    p->updateData(true);
    EXPECT_FALSE(p->needsUpdate());
    p->setPictureSize(50, 30);
    EXPECT_TRUE(p->needsUpdate());
    EXPECT_EQ(p->getPicture().width(), 50);
    EXPECT_DOUBLE_EQ(p->scaledWidthFactor(), 0.5);
    EXPECT_DOUBLE_EQ(p->getWidth(1.0, 0), 50);
    // Going back to the original size drops the scaled copy, and the factor returns from 50 / 100
    // = 0.5 to 1.
    p->setPictureSize(100, 60);
    EXPECT_TRUE(p->scaledPicture().isNull());
    EXPECT_DOUBLE_EQ(p->scaledWidthFactor(), 1.0);
}

TEST_F(PictureTest, FreeAndProportionalDrags)
{
    auto p = make(100, 60);
    p->setResizeMode(true);
    // Handle 5 changes only the width and ignores the pointer's y of 10; handle 7 below changes
    // only the height and ignores x.
    p->resizePictureMouseDrag(5, 0, 0, 150, 10, false);   // right edge to x 150
    EXPECT_EQ(p->getPicture().width(), 150);
    EXPECT_EQ(p->getPicture().height(), 60);
    p->resizePictureMouseDrag(7, 0, 0, 10, 80, false);
    EXPECT_EQ(p->getPicture().height(), 80);
    // A pointer left of the picture would give a negative width, so the width stops at 3.
    p->resizePictureMouseDrag(5, 0, 0, -50, 10, false);   // left of the picture
    EXPECT_EQ(p->getPicture().width(), 3);
    // The corner handle moves both sides, and each stops at its own limit of the text area, which
    // here gives up the picture's proportions.
    p->resizePictureMouseDrag(8, 0, 0, 900, 900, false);  // beyond the margins
    EXPECT_EQ(p->getPicture().width(), 468);
    EXPECT_EQ(p->getPicture().height(), 648);
}

TEST_F(PictureTest, ResizeModeReachesCustomObjectsOnce)
{
    // Counts the focus events, since only a real change of the resize mode may raise one: the
    // second true in a row is silent.
    struct Counting : FTCustomHyperlink {
        using FTCustomHyperlink::FTCustomHyperlink;
        int focus = 0;
        int lost = 0;
        int Event_GotFocus() override { ++focus; return 0; }
        void Event_LostFocus() override { ++lost; }
    };
    Counting link(&control, QStringLiteral("Arial"), 12, QStringLiteral("a"), QString());
    link.setResizeMode(true);
    link.setResizeMode(true);
    link.setResizeMode(false);
    EXPECT_EQ(link.focus, 1);
    EXPECT_EQ(link.lost, 1);
    EXPECT_EQ(link.isPointInHandle(1, 1), 0);   // a link is never resized
}

TEST_F(PictureTest, PixelDataLayoutsAndLimits)
{
    struct Case {
        const char *element;
        int width, height;
        QRgb firstPixel;
    };
    // 2 x 1 in the second layout: 3 columns of 2 pixels, 18 bytes.
    const QByteArray padded = QByteArray::fromHex("0a0b0c" "ffffff" "141516" "ffffff" "ffffff" "ffffff");
    // The pixels stand column by column, with one spare column and one spare pixel in each column:
    // (2 + 1) * (1 + 1) * 3 = 18 bytes. Bytes 0 to 2 therefore hold pixel 0,0 and bytes 6 to 8
    // pixel 1,0, where hex 14 15 16 reads as 20, 21, 22.
    const QString paddedElement = QStringLiteral("<FTPicture d=\"%1\" w=\"2\" h=\"1\"/>")
                                      .arg(QString::fromLatin1(padded.toBase64()));
    QDomDocument dom;
    ASSERT_TRUE(dom.setContent(paddedElement));
    FTPicture read(&control, dom.documentElement(), true);
    EXPECT_EQ(read.getOriginalPicture().size(), QSize(2, 1));
    EXPECT_EQ(read.getOriginalPicture().pixel(0, 0), qRgb(10, 11, 12));
    EXPECT_EQ(read.getOriginalPicture().pixel(1, 0), qRgb(20, 21, 22));

    // Sizes whose product overflows 32 bits, negative or non-numeric sizes, and three bytes of
    // data for 16 million pixels must all end in a bounded picture.
    const char *malformed[] = {
        "<FTPicture w=\"99999999\" h=\"99999999\"/>",
        "<FTPicture w=\"-5\" h=\"abc\" sw=\"-1\" sh=\"1e300\"/>",
        "<FTPicture d=\"AAAA\" w=\"4000\" h=\"4000\"/>",
        "<FTPicture w=\"9000\" h=\"9000\"/>",
    };
    for (const char *text : malformed) {
        QDomDocument bad;
        ASSERT_TRUE(bad.setContent(QString::fromLatin1(text)));
        FTPicture picture(&control, bad.documentElement(), true);
        const QSize size = picture.getOriginalPicture().size();
        // One factor is widened before multiplying, so the check itself cannot overflow.
        EXPECT_LE(static_cast<qint64>(size.width()) * size.height(), platform::limits::PicturePixels) << text;
        // A blank picture where the data do not fit the size; a placeholder where there are none.
        EXPECT_TRUE(picture.getPicture().width() >= 3 || picture.isPlaceholder()) << text;
    }
}

TEST_F(PictureTest, RtfGroupAndCaches)
{
    auto p = make(4, 4);
    p->underline = true;
    RecordingRTFWriter writer;
    p->getRTF(writer);
    // A fatal check, because the lines below index the list by position.
    ASSERT_EQ(writer.calls().size(), 4);
    EXPECT_EQ(writer.calls()[0], "startGroup");
    EXPECT_EQ(writer.calls()[1], "setUnderline");
    // Only the beginning is compared, as the compressed bytes that follow depend on the PNG
    // encoder.
    EXPECT_TRUE(writer.calls()[2].startsWith("setPicture {\\pict \\pngblip \\picw4 \\pich4 89504E47"));
    EXPECT_EQ(writer.calls()[3], "endGroup");
}

TEST_F(PictureTest, BackgroundPassWalksEveryParagraphOnce)
{
    document->clearParagraphs();
    for (int i = 0; i < 10; ++i)
        paragraph(QStringLiteral("#"));
    FTUpdateDataTimer *timer = document->getUpdateDataTimer();
    ASSERT_TRUE(timer);
    timer->setSliceMilliseconds(0);   // one paragraph per tick
    // The cap of 200 ticks turns a walk that never ends into a failed check instead of a hang.
    for (int i = 0; i < 200 && timer->isActive(); ++i)
        timer->Event_Action();
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(timer->index(), 0);
    for (int i = 0; i < 10; ++i) {
        auto *picture = dynamic_cast<FTPicture *>(document->getParagraph(i)->getItem(0));
        ASSERT_TRUE(picture);
        EXPECT_FALSE(picture->needsUpdate()) << i;
    }

    // A change while paragraphs 0 to 2 are done: the walk goes on, then one more full walk.
    timer->restart();
    for (int i = 0; i < 3; ++i)
        timer->Event_Action();
    EXPECT_EQ(timer->index(), 3);   // the first tick cleared the flag
    // A restart during a walk does not move the index back; it only asks for another walk after
    // this one.
    timer->restart();
    int ticks = 0;
    while (timer->isActive() && ticks < 100) {
        timer->Event_Action();
        ++ticks;
    }
    // Paragraphs 3 to 9 take 7 ticks, one tick ends that walk and begins the next, 10 ticks cover
    // all paragraphs, and a last one stops the timer.
    EXPECT_EQ(ticks, 7 + 1 + 10 + 1);
    EXPECT_FALSE(timer->isActive());

    // Without background updates the walk still runs but computes nothing.
    control.allowBackgroundUpdates = false;
    auto *first = dynamic_cast<FTPicture *>(document->getParagraph(0)->getItem(0));
    // Resizing a picture that sits in the document starts the timer by itself, with no call to
    // restart.
    first->setPictureSize(10, 10);
    EXPECT_TRUE(timer->isActive());
    while (timer->isActive())
        timer->Event_Action();
    EXPECT_TRUE(first->needsUpdate());
}

TEST_F(PictureTest, PrintedPictureSitsOnTheBaselineWithoutNudge)
{
    auto p = make(100, 50);
    FTParagraph *holder = paragraph(QString());
    // The paragraph is emptied first, so the picture is its only item.
    holder->clearItems(-1);
    holder->addObjectFast(p);
    p->setNudge(3);
    platform::RecordingGraphics g;
    // Printing uses the scale passed in: the top is 200 - 50 * 2 = 100, and the unscaled 100 x 50
    // image is stretched to 200 x 100.
    p->drawForeground(g, 0, 10, 200, 0, 500, 0, 0, true, 2.0);
    ASSERT_FALSE(g.calls().isEmpty());
    EXPECT_EQ(g.calls()[0], "picture 10 100 200 100 100x50");
    g.clear();
    control.zoom = 2.0;
    p->callScaleChanged();
    // On screen the zoom counts and the passed 1.0 does not. The nudge grows with the zoom, so the
    // top is 200 - 100 + 3 * 2 = 106, and the image is the display picture, already 200 x 100.
    p->drawForeground(g, 0, 10, 200, 0, 500, 0, 0, false, 1.0);
    EXPECT_EQ(g.calls()[0], "picture 10 106 200 100 200x100");
}

TEST_F(PictureTest, StyleCodesToggle)
{
    auto p = make(10, 10);
    p->changeStyle(3);
    EXPECT_TRUE(p->underline);
    p->changeStyle(3);
    EXPECT_FALSE(p->underline);
    p->changeStyle(4);
    p->changeColor(QColor(1, 2, 3));
    p->changeStyle(1);   // bold means nothing to a picture
    EXPECT_TRUE(p->strikeThrough);
    // Code 0 resets the attributes, and the text colour goes back to black with them.
    p->changeStyle(0);
    EXPECT_FALSE(p->strikeThrough);
    EXPECT_EQ(p->textColor, QColor(0, 0, 0));
}

TEST_F(PictureTest, BackgroundPassHandlesManyParagraphsPerTick)
{
    document->clearParagraphs();
    for (int i = 0; i < 50; ++i)
        paragraph(QStringLiteral("x"));
    FTUpdateDataTimer *timer = document->getUpdateDataTimer();
    timer->restart();
    timer->Event_Action();
    // How far one tick gets depends on the machine, so either more than one paragraph is done or
    // the whole walk has already ended.
    EXPECT_TRUE(timer->index() > 1 || !timer->isActive());
}

} // namespace
