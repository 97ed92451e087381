/*
 * Checks what runs, tabs, markers and styles hand to an RTF writer, and how styles are built,
 * copied and numbered. A recording writer stands in for real output: it keeps the calls in order
 * as text and the style records in separate lists, so the tests compare call sequences instead of
 * RTF source. Styles are checked mostly by which attributes count as defined, since an undefined
 * one differs from one with a default value. The last test follows style ids from read data
 * through a map into a run.
 */
#include "layout_fixture.h"

#include "richtext/model/ft_character_style.h"
#include "richtext/model/ft_marker.h"
#include "richtext/model/ft_paragraph_style.h"
#include "richtext/rtf/rtf_style.h"
#include "recording_rtf_writer.h"
#include "richtext/model/style_id_map.h"

#include <QDomDocument>

namespace {
class RtfTest : public LayoutFixture {
};

TEST_F(RtfTest, RunGroups)
{
    struct Case {
        const char *name;
        std::function<void(FTStyleRun &)> set;
        QStringList calls;
    };
    // The order of the calls is fixed by getRTF, not by the order of the changes: the colour is
    // set before the background below, yet the background is written first. Braces reach the
    // writer unescaped, and the log shows the single backslash doubled. A subscript run writes the
    // reduced size 7 and passes its own size 12 with setSubscript. An unknown style id gives the
    // same calls as a plain run.
    const Case cases[] = {
        {"plain", [](FTStyleRun &) {},
         {"startGroup", "setFont \"Courier New\"", "setFontSize 10", "setText \"a{b}\\\\\"",
          "endGroup"}},
        {"subscript", [](FTStyleRun &r) { r.setFontSize(12); r.changeStyle(6, true); },
         {"startGroup", "setFont \"Courier New\"", "setFontSize 7", "setSubscript 12",
          "setText \"a{b}\\\\\"", "endGroup"}},
        {"attributes",
         [](FTStyleRun &r) {
             r.changeStyle(1, true);
             r.changeStyle(2, true);
             r.changeStyle(4, true);
             r.changeColor(QColor(0, 0, 1));
             r.changeBackgroundColor(QColor(1, 2, 3));
             r.changeMark(QColor(9, 9, 9));   // a mark has no RTF form
         },
         {"startGroup", "setFont \"Courier New\"", "setFontSize 10", "setBold", "setItalic",
          "setBackgroundColor 1 2 3", "setStrikeThrough", "setForegroundColor 0 0 1",
          "setText \"a{b}\\\\\"", "endGroup"}},
        {"unknown character style", [](FTStyleRun &r) { r.changeCharacterStyle(99); },
         {"startGroup", "setFont \"Courier New\"", "setFontSize 10", "setText \"a{b}\\\\\"",
          "endGroup"}},
    };
    for (const Case &c : cases) {
        auto r = run(QStringLiteral("a{b}\\"));
        c.set(*r);
        // A new writer for each case, because the recorded calls pile up.
        RecordingRTFWriter writer;
        r->getRTF(writer);
        EXPECT_EQ(writer.calls(), c.calls) << c.name;
    }
}

TEST_F(RtfTest, RunNamesItsDocumentCharacterStyle)
{
    auto style = std::make_shared<FTCharacterStyle>(&control, QStringLiteral("Zitat"));
    // The run stores only the id, so the style has to be in the document for its name to be found.
    document->addCharacterStyle(style);
    auto r = run(QStringLiteral("x"));
    r->changeCharacterStyle(style->getId());
    RecordingRTFWriter writer;
    r->getRTF(writer);
    // The name comes right after startGroup. value() gives an empty string when the list is too
    // short, so a missing call fails the check without a crash.
    EXPECT_EQ(writer.calls().value(1), "setCharacterStyle \"Zitat\"");
}

TEST_F(RtfTest, TabsAndMarkers)
{
    FTTab tab(&control, true);
    RecordingRTFWriter writer;
    tab.getRTF(writer);
    // A tab is written as a text group of its own, without font or size calls.
    EXPECT_EQ(writer.calls(), QStringList({"startGroup", "setText \"\\t\"", "endGroup"}));
    FTMarker marker(&control, 2);
    RecordingRTFWriter markerWriter;
    marker.getRTF(markerWriter);
    // A marker takes no room in the text: it writes nothing, not even an empty group, and has
    // length 0.
    EXPECT_TRUE(markerWriter.calls().isEmpty());
    EXPECT_EQ(marker.getLength(), 0);
    EXPECT_EQ(marker.getId(), 0);
    auto copy = std::static_pointer_cast<FTMarker>(marker.clone());
    EXPECT_EQ(copy->getType(), 0);
}

TEST_F(RtfTest, TabCloneIsANewTab)
{
    auto tab = std::make_shared<FTTab>(&control, true);
    tab->changeStyle(3, true);
    // The copy is a separate object but keeps the attributes and the id of its source.
    auto copy = tab->clone();
    EXPECT_NE(copy.get(), tab.get());
    EXPECT_TRUE(copy->underline);
    EXPECT_EQ(copy->getId(), tab->getId());
}

TEST_F(RtfTest, CharacterStyleRecords)
{
    FTCharacterStyle style(&control, QStringLiteral("Fett"));
    style.setBold(true);
    style.setScriptLevel(1);
    style.setTextColor(QColor(1, 2, 3));
    RecordingRTFWriter writer;
    // Without a record passed in, getRTF makes one and gives it to the writer.
    style.getRTF(writer, nullptr);
    ASSERT_EQ(writer.characterStyles().size(), 1u);
    const RTFCharacterStyle &record = *writer.characterStyles()[0];
    EXPECT_EQ(record.getStyleName(), "Fett");
    EXPECT_TRUE(record.getBold());
    // The font size counts as defined although the test never set it, while the background stays
    // undefined and the script level is not passed on.
    EXPECT_TRUE(record.isFontSizeDefined());
    EXPECT_TRUE(record.isTextColorDefined());
    EXPECT_FALSE(record.isBackgroundColorDefined());
    EXPECT_FALSE(record.isScriptLevelDefined());

    RTFCharacterStyle given(QStringLiteral("x"));
    // With a record passed in, that one is filled and the writer's list does not grow.
    style.getRTF(writer, &given);
    EXPECT_EQ(writer.characterStyles().size(), 1u);
    EXPECT_TRUE(given.getBold());
}

TEST_F(RtfTest, ParagraphStyleRecord)
{
    FTParagraphStyle style(&control, QStringLiteral("Absatz"));
    // An alignment of -1 is what a new style starts with, and it goes into the record unchanged.
    EXPECT_EQ(style.getAlignment(), -1);
    EXPECT_DOUBLE_EQ(style.getLineSpacing(), 1.0);
    style.setLeftMargin(0.25);
    RecordingRTFWriter writer;
    style.getRTF(writer);
    ASSERT_EQ(writer.paragraphStyles().size(), 1u);
    const RTFParagraphStyle &record = *writer.paragraphStyles()[0];
    EXPECT_EQ(record.getAlignment(), -1);
    EXPECT_DOUBLE_EQ(record.getLineSpacing(), 1.0);
    // Only the margin that was set counts as defined; the others must not be written as if they
    // were 0.
    EXPECT_TRUE(record.isLeftMarginDefined());
    EXPECT_FALSE(record.isRightMarginDefined());
    EXPECT_FALSE(record.isFirstIndentDefined());
    EXPECT_TRUE(writer.characterStyles().empty());

    RTFParagraphStyle entry(QStringLiteral("Aus RTF"));
    // The style number of the record becomes the id of the style made from it. The left margin
    // comes across as well, but the paragraph background does not.
    entry.setStyleNumber(7);
    entry.setLeftMargin(1.0);
    entry.setParagraphBackgroundColor(QColor(1, 1, 1));
    FTParagraphStyle fromRtf(&control, entry);
    EXPECT_EQ(fromRtf.getId(), 7);
    EXPECT_TRUE(fromRtf.isLeftMarginDefined());
    EXPECT_FALSE(fromRtf.isAfterSpaceDefined());
    EXPECT_FALSE(fromRtf.isBackgroundColorDefined());
    // Starts as true so that a value written by isMarkDefined would show; the return value alone
    // tells whether a mark is defined.
    bool markOn = true;
    EXPECT_FALSE(fromRtf.isMarkDefined(markOn));
}

TEST_F(RtfTest, StyleBasics)
{
    FTCharacterStyle named(&control, QStringLiteral("a"));
    EXPECT_NE(named.getId(), 0);
    // isMarkDefined also writes its argument when no mark is defined, which is why true turns into
    // false here.
    bool markOn = true;
    EXPECT_FALSE(named.isMarkDefined(markOn));
    EXPECT_FALSE(markOn);
    // Without a colour the mark becomes defined but switched off, which is different from having
    // no mark setting at all.
    named.setMarkColor();
    EXPECT_TRUE(named.isMarkDefined(markOn));
    EXPECT_FALSE(markOn);
    named.setFontName(QStringLiteral("Arial"));
    named.setFontSize(20);
    // setPlain leaves font name and size alone and makes the text colour a defined attribute.
    named.setPlain();
    EXPECT_EQ(named.getFontName(), "Arial");
    EXPECT_EQ(named.getFontSize(), 20);
    EXPECT_TRUE(named.isTextColorDefined());
    named.setBackgroundColor();
    EXPECT_FALSE(named.isBackgroundColorDefined());

    named.setStrikeThrough(true);
    // A clone gets an id of its own, so both styles can be told apart, while the name and the
    // attributes are copied.
    auto copy = named.clone();
    EXPECT_NE(copy->getId(), named.getId());
    EXPECT_EQ(copy->getStyleName(), "a");
    EXPECT_TRUE(copy->getStrikeThrough());
    EXPECT_TRUE(copy->isMarkDefined(markOn));

    FTParagraphStyle paragraphStyle(&control, QStringLiteral("p"));
    paragraphStyle.setLeftMargin(2);
    // Cloning a paragraph style gives only a character style, so the margins are not part of the
    // copy.
    auto plain = paragraphStyle.clone();
    EXPECT_FALSE(dynamic_cast<FTParagraphStyle *>(plain.get()));

    auto r = run(QStringLiteral("x"));
    // A style taken from a run has no id yet. The font size comes from the run, but a background
    // or mark that the run lacks stays undefined.
    FTCharacterStyle fromRun(&control, *r);
    EXPECT_EQ(fromRun.getId(), 0);
    EXPECT_FALSE(fromRun.isBackgroundColorDefined());
    EXPECT_FALSE(fromRun.isMarkDefined(markOn));
    EXPECT_TRUE(fromRun.isFontSizeDefined());
    EXPECT_EQ(fromRun.getFontSize(), 10);
}

TEST_F(RtfTest, ParagraphStyleFromAParagraph)
{
    FTParagraph *p = paragraph(QStringLiteral("x"));
    p->setBackgroundColor(QColor(10, 20, 30));
    // Built from a paragraph alone, the style has no id, no name and no control.
    FTParagraphStyle style(*p);
    EXPECT_EQ(style.getId(), 0);
    EXPECT_TRUE(style.getStyleName().isEmpty());
    EXPECT_EQ(style.parentControl, nullptr);
    EXPECT_TRUE(style.isBackgroundColorDefined());
    EXPECT_EQ(style.getBackgroundColor(), QColor(10, 20, 30));
}

TEST_F(RtfTest, ReadStyleIdsAreMappedToFreshOnes)
{
    StyleIdMap ids;
    // The same read id maps to the same new id each time, so styles and the runs that use them
    // stay linked.
    const int a = ids.fresh(4);
    const int b = ids.fresh(5);
    EXPECT_NE(a, 0);
    EXPECT_NE(a, b);
    EXPECT_EQ(ids.fresh(4), a);
    EXPECT_EQ(ids.lookup(5), b);
    // 0 stands for no style and stays 0; an id that was never given to fresh() also ends as 0.
    EXPECT_EQ(ids.lookup(0), 0);
    EXPECT_EQ(ids.lookup(77), 0);
    QDomDocument dom;
    ASSERT_TRUE(dom.setContent(QStringLiteral("<FTStyleRun cs=\"5\" t=\"x\"/>")));
    FTStyleRun r(&control, dom.documentElement(), true);
    // The map must already know id 5 at this point. The run holds the id as read until this call
    // replaces it.
    r.remapCharacterStyle(ids);
    EXPECT_EQ(r.getCharacterStyle(), b);
}

} // namespace
