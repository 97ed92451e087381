/*
 * Checks the XML form of text items and styles in both directions. Items are written, compared
 * with a stored golden file, rebuilt from that file and written again, and the second text must
 * equal the first; that catches an attribute which is written but not read. The styles take a
 * similar path with their own elements. The remaining tests feed hand-written XML to the
 * constructors to fix what missing, short or out-of-range attributes turn into, and route a host's
 * tag through the control's callbacks.
 */
#include "layout_fixture.h"
#include "xml_golden.h"

#include "richtext/model/ft_character_style.h"
#include "richtext/model/ft_custom_hyperlink.h"
#include "richtext/model/ft_marker.h"
#include "richtext/model/ft_paragraph_style.h"
#include "richtext/model/ft_utilities.h"

#include <QDomDocument>

namespace {

class ItemXmlTest : public LayoutFixture {
protected:
    // Writes the items, compares with the golden file, reads the golden file back and
    // writes what was read: the same text again.
    void checkGolden(const QString &name, const std::vector<std::shared_ptr<FTObject>> &items)
    {
        const QString written = writeXml([&](QXmlStreamWriter &w) {
            for (const auto &item : items)
                item->getXML(w);
        });
        // Comes before the comparison so that a golden file renewed here is already the one read
        // below.
        updateGoldenIfAsked(name, written);
        EXPECT_EQ(written, readGolden(name)) << written.toStdString();

        QDomDocument dom;
        // An assertion of this kind needs a function returning void and leaves only this helper;
        // the test that called it goes on.
        ASSERT_TRUE(dom.setContent(readGolden(name)));
        std::vector<std::shared_ptr<FTObject>> read;
        for (QDomElement e = dom.documentElement().firstChildElement(); !e.isNull();
             e = e.nextSiblingElement())
            read.push_back(itemFrom(e));
        const QString rewritten = writeXml([&](QXmlStreamWriter &w) {
            for (const auto &item : read)
                item->getXML(w);
        });
        // Compares with the text written at first, so a value lost in reading shows up even though
        // the golden file itself matched.
        EXPECT_EQ(rewritten, written);
    }

    // The tag name picks the class. Whatever is not a run, tab or picture is read as a hyperlink,
    // so a further item class needs its own branch before the last line.
    std::shared_ptr<FTObject> itemFrom(const QDomElement &e)
    {
        if (e.tagName() == QLatin1String("FTStyleRun"))
            return std::make_shared<FTStyleRun>(&control, e, true);
        if (e.tagName() == QLatin1String("FTTab"))
            return std::make_shared<FTTab>(&control, e, true);
        if (e.tagName() == QLatin1String("FTPicture"))
            return std::make_shared<FTPicture>(&control, e, true);
        return std::make_shared<FTCustomHyperlink>(&control, e, true);
    }
};

QImage fourPixels()
{
    // The four pixels all differ, so swapped rows, columns or colour channels would change the
    // written data.
    QImage image(2, 2, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgb(255, 0, 0));
    image.setPixel(1, 0, qRgb(0, 255, 0));
    image.setPixel(0, 1, qRgb(0, 0, 255));
    image.setPixel(1, 1, qRgb(255, 255, 255));
    return image;
}

TEST_F(ItemXmlTest, Runs)
{
    auto plain = std::make_shared<FTStyleRun>(&control, QStringLiteral("Hallo Welt"), true, -1);
    plain->setFont(QStringLiteral("Arial"));
    plain->setFontSize(12);
    // Umlauts, a line break and spaces at both ends are what an XML attribute could lose, since a
    // parser turns plain line breaks in attribute values into spaces.
    auto styled = std::make_shared<FTStyleRun>(&control, QStringLiteral(" Grüße\r\nß "), true, -1);
    styled->setFont(QStringLiteral("Times New Roman"));
    styled->setFontSize(12);
    styled->changeStyle(1, true);
    styled->changeStyle(2, true);
    styled->changeStyle(5, true);
    styled->changeStyle(3, true);
    styled->changeStyle(4, true);
    styled->changeColor(QColor(255, 0, 0));
    styled->changeBackgroundColor(QColor(255, 255, 0));
    styled->changeMark(QColor(0, 255, 0));
    styled->changeCharacterStyle(3);
    auto lowered = std::make_shared<FTStyleRun>(&control, QStringLiteral("x"), true, -1);
    lowered->setFontSize(10);
    lowered->changeStyle(6, true);
    checkGolden(QStringLiteral("runs.xml"), {plain, styled, lowered});
}

TEST_F(ItemXmlTest, TabsAndMarkers)
{
    auto plain = std::make_shared<FTTab>(&control, true);
    auto red = std::make_shared<FTTab>(&control, true);
    red->changeStyle(3, true);
    red->changeColor(QColor(200, 0, 0));
    auto marker = std::make_shared<FTMarker>(&control, 1);   // writes nothing
    const QString written = writeXml([&](QXmlStreamWriter &w) {
        plain->getXML(w);
        red->getXML(w);
        marker->getXML(w);
    });
    EXPECT_EQ(written, readGolden(QStringLiteral("tabs.xml")));
    // The marker is left out here: having written nothing, it could not come back from the file,
    // yet the text must be the same as with it.
    checkGolden(QStringLiteral("tabs.xml"), {plain, red});
}

TEST_F(ItemXmlTest, PictureData)
{
    auto picture = std::make_shared<FTPicture>(&control, fourPixels(), true, false);
    checkGolden(QStringLiteral("picture.xml"), {picture});
}

TEST_F(ItemXmlTest, Hyperlink)
{
    // Its element reaches the last branch of itemFrom, the one without a check of the tag.
    auto link = std::make_shared<FTCustomHyperlink>(&control, QStringLiteral("Arial"), 12,
                                                    QStringLiteral("Velorin"),
                                                    QStringLiteral("https://example.org/"));
    checkGolden(QStringLiteral("hyperlink.xml"), {link});
}

TEST_F(ItemXmlTest, Styles)
{
    FTCharacterStyle character(&control, QStringLiteral("Betont"));
    character.setId(4);
    character.setBold(true);
    character.setTextColor(QColor(0, 0, 128));
    character.setMarkColor(QColor(255, 255, 0));
    FTParagraphStyle paragraphStyle(&control, QStringLiteral("Überschrift"));
    paragraphStyle.setId(5);
    paragraphStyle.setFontSize(16);
    paragraphStyle.setAfterSpace(0.15);
    paragraphStyle.setLeftMargin(0.5);
    // The two styles as the document writes them: each in its own element.
    const auto stylesXml = [](const FTCharacterStyle &c, const FTParagraphStyle &p) {
        return writeXml([&](QXmlStreamWriter &w) {
            w.writeStartElement(QStringLiteral("FTCharacterStyle"));
            c.getXML(w);
            w.writeEndElement();
            w.writeStartElement(QStringLiteral("FTParagraphStyle"));
            p.getXML(w);
            w.writeEndElement();
        });
    };
    const QString written = stylesXml(character, paragraphStyle);
    updateGoldenIfAsked(QStringLiteral("styles.xml"), written);
    EXPECT_EQ(written, readGolden(QStringLiteral("styles.xml"))) << written.toStdString();

    QDomDocument dom;
    // Parses what was just written and not the golden file, so the reading part is tested even
    // when the comparison above fails.
    ASSERT_TRUE(dom.setContent(written));
    // The order is set by stylesXml: the character style comes first and the paragraph style is
    // its next sibling.
    const QDomElement first = dom.documentElement().firstChildElement();
    FTCharacterStyle readCharacter(&control, first);
    FTParagraphStyle readParagraph(&control, first.nextSiblingElement());
    EXPECT_EQ(readCharacter.getId(), 4);
    // Starts as false, so the true expected afterwards must have come from the call.
    bool markOn = false;
    EXPECT_TRUE(readCharacter.isMarkDefined(markOn));
    EXPECT_TRUE(markOn);
    EXPECT_TRUE(readCharacter.isTextColorDefined());
    // A property never set must come back as undefined and not as a colour that happens to be the
    // default.
    EXPECT_FALSE(readCharacter.isBackgroundColorDefined());
    EXPECT_TRUE(readParagraph.isAfterSpaceDefined());
    // Line spacing was never set above but still counts as defined, with the value 1.0, whereas
    // the first indent stays undefined and the alignment reads -1.
    EXPECT_TRUE(readParagraph.isLineSpacingDefined());
    EXPECT_TRUE(readParagraph.isLeftMarginDefined());
    EXPECT_FALSE(readParagraph.isFirstIndentDefined());
    EXPECT_EQ(readParagraph.getAlignment(), -1);
    EXPECT_DOUBLE_EQ(readParagraph.getLineSpacing(), 1.0);
    EXPECT_EQ(stylesXml(readCharacter, readParagraph), written);
}

TEST_F(ItemXmlTest, HostTagIsOneBase64Line)
{
    // The 300 characters make 300 / 3 * 4 = 400 in Base64, long enough that an encoder which
    // breaks its lines would show it.
    const QString longTag(300, QLatin1Char('x'));
    control.XmlEncodeTag = [&](const FTBase &) { return longTag; };
    QString decoded;
    // The callback runs while the tab is being constructed from its element, so it has to be set
    // before that; the text it receives is already decoded.
    control.XmlDecodeTag = [&](const QString &text, FTBase &) { decoded = text; };
    FTTab tab(&control, true);
    const QString written = writeXml([&](QXmlStreamWriter &w) { tab.getXML(w); });
    EXPECT_TRUE(written.contains(QStringLiteral("tg=\"") + QString::fromLatin1(longTag.toUtf8().toBase64())));
    // A line break inside an attribute would be written as this character reference.
    EXPECT_FALSE(written.contains(QStringLiteral("&#xa;")));
    QDomDocument dom;
    ASSERT_TRUE(dom.setContent(written));
    FTTab read(&control, dom.documentElement().firstChildElement(), true);
    EXPECT_EQ(decoded, longTag);
}

TEST_F(ItemXmlTest, BaseAttributesReadWithDefaults)
{
    QDomDocument dom;
    // The first tab has a colour with only two parts, flags in both spellings of true and no mark
    // colour; the second has a background colour without the flag that turns it on.
    ASSERT_TRUE(dom.setContent(QStringLiteral(
        "<r><FTTab bc=\"1 2 3\" tc=\"12 34\" bcd=\"TRUE\" m=\"true\"/><FTTab bc=\"9 9 9\"/></r>")));
    const QDomElement first = dom.documentElement().firstChildElement();
    FTTab a(&control, first, true);
    EXPECT_TRUE(a.useBackgroundColor());
    EXPECT_EQ(a.getBackgroundColor(), QColor(1, 2, 3));
    // The missing third part is read as 0.
    EXPECT_EQ(a.textColor, QColor(12, 34, 0));
    EXPECT_TRUE(a.marked);
    // Marked without a colour of its own, the tab takes white.
    EXPECT_EQ(a.markColor, QColor(255, 255, 255));
    FTTab b(&control, first.nextSiblingElement(), true);
    // The colour is read and kept, but without bcd it is not in use.
    EXPECT_FALSE(b.useBackgroundColor());
    EXPECT_EQ(b.getBackgroundColor(), QColor(9, 9, 9));
}

TEST_F(ItemXmlTest, RunAttributesReadWithLimits)
{
    QDomDocument dom;
    // The first run goes past the limits: a huge size, a number in os beyond the range of a
    // double, and a font name with spaces around it. The second has a negative size and no te, so
    // its t is taken as it stands, whereas the first marks its text as encoded with te.
    ASSERT_TRUE(dom.setContent(QStringLiteral(
        "<r><FTStyleRun s=\"6410\" os=\"1e999\" f=\" System \" sps=\"true\" sbs=\"TRUE\" te=\"TRUE\" t=\"eA==\"/>"
        "<FTStyleRun t=\"plain text\" s=\"-4\"/></r>")));
    const QDomElement first = dom.documentElement().firstChildElement();
    FTStyleRun big(&control, first, true);
    // Too large a size is cut to the maximum, while the negative one below is replaced by the
    // control's default size.
    EXPECT_EQ(big.fontSize(), FTUtilities::maxFontSize);
    EXPECT_EQ(big.font(), "Arial");
    // With both sps and sbs set, the result is level 1.
    EXPECT_EQ(big.scriptLevel, 1);
    EXPECT_EQ(big.getText(false), "x");
    FTStyleRun plain(&control, first.nextSiblingElement(), true);
    EXPECT_EQ(plain.fontSize(), control.getDefaultFontSize());
    EXPECT_EQ(plain.getText(false), "plain text");
}

} // namespace
