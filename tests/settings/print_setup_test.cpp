/*
 * Checks the way from a page layout to its stored text and back, and the caption shown for a
 * layout. `printSetupText` writes the text and `pageLayoutFromSetupText` reads it, giving an empty
 * result when the text describes no usable page. The tests share no state and can run in any
 * order.
 */
#include "settings/print_setup.h"

#include <QPageLayout>
#include <QPageSize>
#include <QSizeF>

#include <gtest/gtest.h>

using namespace DateiverwaltungUa;

TEST(PrintSetup, CaptionNamesFormatAndOrientation)
{
    struct Case {
        double width;
        double height;
        const char *caption;
    };
    // A page wider than it is high gets "quer". One side over 1100 points makes it A3: 612 by 1101
    // passes that mark by one point, while 842 by 595 stays A4.
    const Case cases[] = {
        {595, 842, "DIN A4"},
        {842, 595, "DIN A4, quer"},
        {842, 1191, "DIN A3"},
        {1191, 842, "DIN A3, quer"},
        {612, 1101, "DIN A3"},   // any side over 1100 points
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caption);
        // The exact match keeps an odd size from being snapped to a standard one. The orientation
        // is always Portrait, so "quer" can come only from the measurements.
        const QPageLayout layout(QPageSize(QSizeF(c.width, c.height), QPageSize::Point, QString(), QPageSize::ExactMatch),
                                 QPageLayout::Portrait, QMarginsF());
        EXPECT_EQ(pageFormatCaption(layout), c.caption);
    }
}

TEST(PrintSetup, TextRoundTripKeepsSizeOrientationAndMargins)
{
    // Four different margins, so that two swapped sides would be noticed.
    const QPageLayout a3Landscape(QPageSize(QPageSize::A3), QPageLayout::Landscape, QMarginsF(10, 20, 30, 40),
                                  QPageLayout::Point);
    const QString text = printSetupText(a3Landscape);
    const std::optional<QPageLayout> read = pageLayoutFromSetupText(text);
    // Must hold before the result is dereferenced below.
    ASSERT_TRUE(read);
    EXPECT_EQ(read->pageSize().id(), QPageSize::A3);
    EXPECT_EQ(read->orientation(), QPageLayout::Landscape);
    EXPECT_EQ(read->margins(QPageLayout::Point), QMarginsF(10, 20, 30, 40));
    EXPECT_EQ(pageFormatCaption(*read), "DIN A3, quer");
    // Writing the layout read gives the same text again, so repeated saves do not drift.
    EXPECT_EQ(printSetupText(*read), text);
}

TEST(PrintSetup, TextWithoutAPageSizeIsNoPageSetup)
{
    for (const char *text : {"", "Width=595", "Width=0;Height=842", "Width=x;Height=842", "irgendwas"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(pageLayoutFromSetupText(QString::fromLatin1(text)));
    }
}

TEST(PrintSetup, OnlyFiniteSizesAndMarginsInRangeMakeAPage)
{
    // Sizes must be finite and within a range: a width of 1 and a height of 1e5 are outside it,
    // 14400 and 36 inside. Margins must not be negative and must leave room: 300 and 300 are more
    // than the width of 595.
    const char *refused[] = {
        "Width=nan;Height=842",
        "Width=595;Height=inf",
        "Width=-inf;Height=842",
        "Width=1e308;Height=842",
        "Width=595;Height=1e5",
        "Width=1;Height=842",
        "Width=595;Height=842;MarginLeft=nan",
        "Width=595;Height=842;MarginTop=inf",
        "Width=595;Height=842;MarginRight=-1",
        "Width=595;Height=842;MarginBottom=1e308",
        "Width=595;Height=842;MarginLeft=x",
        "Width=595;Height=842;MarginLeft=300;MarginRight=300",   // nothing left to print on
    };
    for (const char *text : refused) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(pageLayoutFromSetupText(QString::fromLatin1(text)));
    }
    // Margins may be missing, some or all of them.
    for (const char *text : {"Width=595;Height=842", "Width=595;Height=842;MarginLeft=72;MarginTop=36",
                             "Width=14400;Height=36"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(pageLayoutFromSetupText(QString::fromLatin1(text)));
    }
}
