// Text in a character style keeps the formatting the run gives over the style's own through
// every save: the style's words are written first, the run's departures from them after.
#include "layout_fixture.h"
#include "read_document.h"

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
