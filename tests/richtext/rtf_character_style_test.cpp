// Text in a character style keeps the formatting the run gives over the style's own through
// every save: the style's words are written first, the run's departures from them after.
#include "layout_fixture.h"
#include "read_document.h"

#include "richtext/model/ft_character_style.h"
#include "richtext/model/ft_paragraph_style.h"
#include "richtext/model/ft_style_run.h"

namespace {

// The formatting the text's first run shows: colour, underline, bold, italic, whether a
// character style is set.
QString shown(const ReadDocument &read)
{
    FTParagraph &paragraph = *read->getParagraph(0);
    for (int i = 0; i < paragraph.getItemCount(); ++i) {
        const auto *run = dynamic_cast<const FTStyleRun *>(paragraph.getItem(i));
        if (run && run->getLength() > 0)
            return QStringLiteral("%1 u%2 b%3 i%4 s%5")
                .arg(run->textColor.name())
                .arg(run->underline)
                .arg(run->bold)
                .arg(run->italic)
                .arg(run->getCharacterStyle() != 0);
    }
    return {};
}

QByteArray withLinkStyle(const QByteArray &body)
{
    return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue255;}"
           "{\\stylesheet{\\*\\cs10\\additive\\cf2\\ul Link;}{\\*\\cs11\\additive\\b\\i Betont;}}\\f0 "
        + body + "\\par}";
}

// The group of the first run in a character style, as written.
std::string styledRun(const QByteArray &rtf)
{
    const qsizetype start = rtf.indexOf("{\\cs");
    return start < 0 ? std::string() : rtf.mid(start, rtf.indexOf('}', start) + 1 - start).toStdString();
}

} // namespace

TEST(RtfCharacterStyleTest, RunsKeepTheirOwnFormattingOverTheStyleThroughEverySave)
{
    struct Case {
        QByteArray body;
        QString shown;
    };
    const Case cases[] = {
        {"{\\cs10\\cf2\\ul link}", "#0000ff u1 b0 i0 s1"},
        {"{\\cs10\\cf2\\ul\\cf1 black link}", "#000000 u1 b0 i0 s1"},
        {"{\\cs10\\ul0\\b x}", "#000000 u0 b1 i0 s1"},
        {"{\\cs10\\cf2\\ulnone x}", "#0000ff u0 b0 i0 s1"},
        {"{\\cs11\\b\\i betont}", "#000000 u0 b1 i1 s1"},
        {"{\\cs11\\b0\\i x}", "#000000 u0 b0 i1 s1"},
        {"{\\cs11\\b\\i0 x}", "#000000 u0 b1 i0 s1"},
    };
    for (const Case &c : cases) {
        const ReadDocument read(withLinkStyle(c.body));
        EXPECT_EQ(shown(read), c.shown) << c.body.toStdString();
        const QByteArray first = read->getRTF();
        const ReadDocument reread(first);
        EXPECT_EQ(shown(reread), c.shown) << c.body.toStdString() << " -> " << first.toStdString();
        EXPECT_EQ(ReadDocument(reread->getRTF())->getRTF().toStdString(), first.toStdString()) << c.body.toStdString();
        EXPECT_EQ(reread->getRTF().toStdString(), first.toStdString()) << c.body.toStdString();
        // The document XML keeps the same.
        const ReadDocument fromXml{QByteArray()};
        fromXml->setXML(read->getXML());
        EXPECT_EQ(shown(fromXml), c.shown) << c.body.toStdString();
        EXPECT_EQ(styledRun(fromXml->getRTF()), styledRun(first)) << c.body.toStdString();
    }
}

namespace {

// The styles a text holds, as "name id" sorted by name and id.
QStringList catalogue(const FTDocument &document)
{
    QStringList styles;
    for (const auto &style : document.getCharacterStyles())
        styles << QStringLiteral("%1 %2").arg(style->getStyleName()).arg(style->getId(), 10, 10, QLatin1Char('0'));
    for (const auto &style : document.getParagraphStyles())
        styles << QStringLiteral("%1 %2").arg(style->getStyleName()).arg(style->getId(), 10, 10, QLatin1Char('0'));
    styles.sort();
    return styles;
}

// The character style of the text's last run that holds `text`.
const FTCharacterStyle *styleOfRun(const FTDocument &document, const QString &text)
{
    const FTCharacterStyle *style = nullptr;
    for (int p = 0; p < document.getParagraphCount(); ++p) {
        const FTParagraph &paragraph = *document.getParagraph(p);
        for (int i = 0; i < paragraph.getItemCount(); ++i) {
            const auto *run = dynamic_cast<const FTStyleRun *>(paragraph.getItem(i));
            if (run && run->getText(false).contains(text))
                style = document.getCharacterStyle(run->getCharacterStyle());
        }
    }
    return style;
}

} // namespace

// A text pasted again and again adds its styles once: a pasted style equal to one the text holds
// (name and look) is that style. One of the same name that looks otherwise comes in beside it
// under its own identity, and the text pasted with it shows its look.
TEST(RtfCharacterStyleTest, PastedStylesTheTextHoldsAreTheTextsOwn)
{
    const QByteArray styled = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue255;}"
                              "{\\stylesheet{\\s1\\qc\\b Titel;}{\\*\\cs10\\additive\\cf2\\ul Link;}{\\*\\cs11\\additive\\b\\i "
                              "Betont;}}\\f0 {\\cs10\\cf2\\ul link} {\\cs11\\b\\i betont}\\par}";
    const ReadDocument read(styled);
    const QStringList held = catalogue(*read);
    ASSERT_EQ(held.size(), 3);
    for (int paste = 0; paste < 3; ++paste) {
        ASSERT_TRUE(read->insertRtfString(styled));
        EXPECT_EQ(catalogue(*read), held) << paste;
        ASSERT_NE(styleOfRun(*read, QStringLiteral("betont")), nullptr);
        EXPECT_EQ(styleOfRun(*read, QStringLiteral("betont"))->getStyleName(), QStringLiteral("Betont"));
    }
    // The text's own, copied and pasted.
    ASSERT_TRUE(read->insertRtfString(read->getRTF()));
    EXPECT_EQ(catalogue(*read), held);

    QByteArray otherLink = styled;
    otherLink.replace("\\additive\\cf2\\ul Link;", "\\additive\\b Link;").replace("{\\cs10\\cf2\\ul link}", "{\\cs10\\b anders}");
    ASSERT_TRUE(read->insertRtfString(otherLink));
    const QStringList withOtherLink = catalogue(*read);
    ASSERT_EQ(withOtherLink.size(), 4);
    EXPECT_TRUE(withOtherLink[1].startsWith(QStringLiteral("Link ")) && withOtherLink[2].startsWith(QStringLiteral("Link ")));
    const FTCharacterStyle *pastedLink = styleOfRun(*read, QStringLiteral("anders"));
    ASSERT_NE(pastedLink, nullptr);
    EXPECT_EQ(pastedLink->getStyleName(), QStringLiteral("Link"));
    EXPECT_TRUE(pastedLink->isBoldDefined() && pastedLink->getBold());
    EXPECT_FALSE(pastedLink->isUnderlineDefined());
}
