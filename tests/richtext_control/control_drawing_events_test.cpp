/*
 * Draws an offscreen control and checks the result in two ways: by what its page callbacks record
 * and by the colour of single pixels in its display image. The callbacks run while pages are drawn
 * or printed, or when a new page is needed, and write into locals that the test reads afterwards.
 * Settings are changed on the control first and followed by a full update, so that the image read
 * next reflects them.
 */
#include "control_host.h"

#include "richtext/model/ft_document.h"
#include "richtext/model/ft_page.h"
#include "platform/graphics.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Pixels that are clearly blue (the invisibles colour), in the band of the first page.
int bluishPixels(const QImage &display, int left)
{
    int count = 0;
    for (int y = 0; y < display.height(); ++y) {
        for (int x = left; x < std::min(left + 612, display.width()); ++x) {
            const QColor c = display.pixelColor(x, y);
            // Both margins must be exceeded, so white, black and the grey guides, whose channels
            // are equal, add 0, while pure blue (0, 0, 255) adds 1.
            count += c.blue() > c.red() + 60 && c.blue() > c.green() + 40;
        }
    }
    return count;
}

// Adds nothing to its base; the distinct type alone lets a dynamic_cast tell the host's page from
// another.
class PageOfTheHost : public FTPage {
public:
    using FTPage::FTPage;
};

} // namespace

TEST(ControlDrawingEvents, HostDrawsOverEachPageOnTheDisplayAndOnThePrinter)
{
    ControlHost host;
    std::vector<int> before;
    std::vector<int> after;
    std::vector<bool> printed;
    host.control->PrePageDraw = [&](platform::Graphics &, FTPage &page, bool, double) {
        before.push_back(page.getAbsolutePage());
    };
    host.control->PostPageDraw = [&](platform::Graphics &g, FTPage &page, bool printing, double) {
        after.push_back(page.getAbsolutePage());
        printed.push_back(printing);
        g.setForeColor(QColor(255, 0, 0));
        g.fillRect(0, 0, 20, 20);
    };
    host.fill(3);
    ASSERT_FALSE(after.empty());
    // Equal lists mean that the two callbacks ran for the same pages in the same order.
    EXPECT_EQ(before, after);
    EXPECT_EQ(after.front(), 0);
    EXPECT_FALSE(printed.front());
    // The mark lies over the page's top-left corner on the display.
    const int left = host.control->xDisplayAlignmentOffset;
    EXPECT_EQ(host.control->getDisplayImage().pixelColor(left + 5, 5).rgb(), QColor(255, 0, 0).rgb());

    // Emptied so that indexes 0 and 1 below can only come from printing, not from the display.
    after.clear();
    printed.clear();
    platform::RecordingGraphics printer(612, 792);
    // Pages are asked for counting from 1, but getAbsolutePage counts from 0, so 1 to 2 arrives as
    // 0 and 1.
    host.control->print(printer, PrinterSetup{}, 1, 2, {});
    ASSERT_GE(after.size(), 2u);
    EXPECT_EQ(after[0], 0);
    EXPECT_EQ(after[1], 1);
    EXPECT_TRUE(printed[0]);
    EXPECT_TRUE(printed[1]);
    EXPECT_TRUE(printer.calls().contains(QStringLiteral("fillrect 0 0 20 20 #ff0000")));
}

TEST(ControlDrawingEvents, TheHostsPageBecomesTheFirstPageWhenTheContentIsEmptied)
{
    ControlHost host;
    int asked = 0;
    host.control->NewPage = [&]() -> std::unique_ptr<FTPage> {
        ++asked;
        return std::make_unique<PageOfTheHost>(host.control);
    };
    host.control->deleteAll();
    // The callback is set after the host is built, so only the page made by deleteAll is counted.
    EXPECT_EQ(asked, 1);
    EXPECT_NE(dynamic_cast<PageOfTheHost *>(host.control->getDoc()->getPage(0)), nullptr);
}

TEST(ControlDrawingEvents, TheControlsSettingsChangeWhatTheDisplayShows)
{
    ControlHost host;
    host.control->ShowMarginGuides = false;
    host.fill(1);
    const int left = host.control->xDisplayAlignmentOffset;
    const QColor guide(0xCA, 0xCA, 0xCA);
    // The guide runs two points left of the one-inch margin.
    const QPoint onGuide(left + 70, 300);
    // Checked first with guides off, so that the match below can only come from switching them on.
    EXPECT_NE(host.control->getDisplayImage().pixelColor(onGuide).rgb(), guide.rgb());
    host.control->ShowMarginGuides = true;
    host.control->updateFull();
    EXPECT_EQ(host.control->getDisplayImage().pixelColor(onGuide).rgb(), guide.rgb());

    host.control->showInvisibles = true;
    host.control->updateFull();
    // The baseline already includes the other invisibles; pilcrows must add more than 20 pixels to
    // it.
    const int withoutPilcrows = bluishPixels(host.control->getDisplayImage(), left);
    host.control->ShowPilcrows = true;
    host.control->updateFull();
    EXPECT_GT(bluishPixels(host.control->getDisplayImage(), left), withoutPilcrows + 20);
}
