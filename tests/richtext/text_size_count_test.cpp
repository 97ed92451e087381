// What a text holds is counted as it changes, by every road a change takes: the count kept
// with the document is the one made afresh from its paragraphs.
#include "read_document.h"

#include "richtext/model/ft_character_style.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/model/ft_paragraph_style.h"
#include "richtext/model/text_size_count.h"
#include "richtext/rtf/rtf_utilities.h"

#include <QImage>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Counted on a copy of each paragraph, which brings its items into their normal form afresh
// (whatever the paragraph knows of its own).
platform::TextSize countedAfresh(const FTDocument &document)
{
    platform::TextSize size;
    for (int i = 0; i < document.getParagraphCount(); ++i) {
        const FTParagraph &paragraph = *document.getParagraph(i);
        size += text_size_count::ofParagraph(*paragraph.clone());
        if (const FTParagraphStyle *style = document.getParagraphStyle(paragraph.getParagraphStyle()))
            size.characters += style->getStyleName().size();
    }
    return size;
}

FTInsertionOffset at(FTDocument &document, int paragraph, int offset)
{
    return FTInsertionOffset(&document, paragraph, offset, false);
}

struct Change {
    const char *name;
    std::function<void(FTDocument &)> change;
};

const Change kChanges[] = {
    {"typing", [](FTDocument &d) {
         d.setInsertionPoint(1, 2, false);
         for (const QString &key : {QStringLiteral("x"), QStringLiteral("\t"), QStringLiteral("\r"), QStringLiteral("y")})
             d.insertString(key, nullptr);
     }},
    {"an inserted text of paragraphs", [](FTDocument &d) {
         d.setInsertionPoint(0, 1, false);
         d.insertString(QStringLiteral("eins\rzwei\tdrei\r"), nullptr);
     }},
    {"an inserted RTF text", [](FTDocument &d) {
         d.setInsertionPoint(2, 0, false);
         d.insertRtfString("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1 Courier;}}\\f0 a{\\f1\\b b}\\par\\tab c}");
     }},
    {"inserted document XML", [](FTDocument &d) {
         const QString xml = d.getXML();
         d.setInsertionPoint(1, 1, false);
         d.insertXml(xml, false, false);
     }},
    {"a deletion across paragraphs", [](FTDocument &d) { d.deleteSegment(at(d, 0, 2), at(d, 2, 1)); }},
    {"formatting that splits runs", [](FTDocument &d) {
         for (int offset = 0; offset < 6; offset += 2)
             d.changeBoldStyle(at(d, 1, offset), at(d, 1, offset + 1), true);
     }},
    {"a font with a longer name", [](FTDocument &d) { d.changeFont(QStringLiteral("Times New Roman"), at(d, 0, 0), at(d, 2, 3)); }},
    {"paragraphs joined", [](FTDocument &d) { d.combineParagraphs(0); }},
    {"the paragraph style renamed", [](FTDocument &d) {
         const FTParagraphStyle *named = d.getParagraphStyle(d.getParagraph(1)->getParagraphStyle());
         ASSERT_NE(named, nullptr);
         auto renamed = std::make_shared<FTParagraphStyle>(&requireControl(d), QStringLiteral("Ein viel längerer Name"));
         renamed->setId(named->getId());
         d.clearParagraphStyles();
         d.addParagraphStyle(renamed);
     }},
    {"the text replaced", [](FTDocument &d) { d.setText(QStringLiteral("neu\r\tund kurz")); }},
};

} // namespace

TEST(TextSizeCount, TheCountKeptWithTheDocumentIsTheOneMadeAfreshAfterEveryChange)
{
    for (const Change &c : kChanges) {
        SCOPED_TRACE(c.name);
        ReadDocument read("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\stylesheet{\\s2 Titel;}}\\f0 "
                          "\\pard\\s2 abc{\\b def}\\par ghijkl\\tab m\\par nop\\par}");
        ASSERT_EQ(read->textSize(), countedAfresh(*read));
        c.change(*read);
        EXPECT_EQ(read->textSize(), countedAfresh(*read));
    }
}

// A paragraph read with text stands in its normal form: it is counted on its own items, as a
// copy of it brought into that form afresh is. (An empty one takes the character state in force
// after its items: it is counted as any changed paragraph.)
TEST(TextSizeCount, AParagraphReadIsCountedOnItsItemsAsTheyStand)
{
    QImage image(2, 2, QImage::Format_ARGB32);
    image.fill(Qt::red);
    const QByteArray picture = "{\\pict\\pngblip " + RTFUtilities::pictureToPNGString(image) + "}";
    const QByteArray texts[] = {
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1 Courier;}}\\f0 a{\\b b}{}c{\\f1 d}{\\f1 e}\\tab f\\par}",
        "{\\rtf1\\ansi\\tab\\tab a\\par {\\b}\\par x{\\b\\tab}}",
        "{\\rtf1\\ansi " + picture + " a " + picture + "\\par " + picture + "{\\b " + picture + "}}",
        "{\\rtf1\\ansi {\\v verborgen} a {\\b\\v auch} b\\par {\\v nur}}",
    };
    for (const QByteArray &rtf : texts) {
        SCOPED_TRACE(rtf.left(60).toStdString());
        ReadDocument read(rtf);
        for (int i = 0; i < read->getParagraphCount(); ++i) {
            SCOPED_TRACE(i);
            FTParagraph &paragraph = *read->getParagraph(i);
            FTParagraph::ObjectList copy;
            if (paragraph.getLength() > 0) {
                EXPECT_EQ(&paragraph.itemsAsWritten(copy), &paragraph.items());
            }
            const auto again = paragraph.clone();
            EXPECT_EQ(again->itemsAsWritten(copy).size(), paragraph.items().size());
            EXPECT_EQ(text_size_count::ofParagraph(paragraph), text_size_count::ofParagraph(*again));
        }
    }
}

// A lone run is its own normal form: a paragraph of one, fresh or changed, is counted on its
// own items, as a copy of it brought into that form afresh is; a lone other item is not.
TEST(TextSizeCount, AParagraphOfOneRunIsCountedOnItsItemsWhateverChangedIt)
{
    ReadDocument read("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 {\\b fett}\\par \\tab}");
    FTParagraph &changed = *read->getParagraph(0);
    FTParagraph &tab = *read->getParagraph(1);
    FTParagraph &fresh = *read->addNewParagraph(&changed);
    changed.makeDirty();
    tab.makeDirty();
    const std::pair<FTParagraph *, bool> cases[] = {{&fresh, true}, {&changed, true}, {&tab, false}};
    for (const auto &[paragraph, inPlace] : cases) {
        SCOPED_TRACE(paragraph->getAbsoluteIndex());
        FTParagraph::ObjectList copy;
        EXPECT_EQ(&paragraph->itemsAsWritten(copy) == &paragraph->items(), inPlace);
        EXPECT_EQ(text_size_count::ofParagraph(*paragraph), text_size_count::ofParagraph(*paragraph->clone()));
    }
    EXPECT_EQ(read->textSize(), countedAfresh(*read));
}

// A reader counts as it reads and stops the moment the text passes a limit.
TEST(TextSizeCount, AReaderStopsTheMomentTheTextPassesALimit)
{
    ReadDocument read("{\\rtf1 x}");
    const QByteArray rtf = "{\\rtf1\\ansi " + QByteArray("Zeile\\par ").repeated(1000) + "}";
    const FTDocument::ReadingLimits within(*read, {.characters = 1'000'000, .paragraphs = 10, .runs = 1'000'000, .items = 1'000'000});
    try {
        read->setRTF(rtf);
        FAIL() << "read whole";
    } catch (const platform::TextBeyondLimits &beyond) {
        EXPECT_EQ(beyond.unit(), platform::TextUnit::Paragraphs);
        EXPECT_EQ(beyond.limit(), QStringLiteral("10 Absätze"));
    }
    EXPECT_EQ(read->getParagraphCount(), 1);
}

// RTF inserted into a text that holds some already is counted with it: at limits that hold
// exactly what the two make it is taken; at one less of any unit it is refused, naming that unit.
TEST(TextSizeCount, RtfInsertedIsTakenAtExactlyItsLimitsAndRefusedAtOneLess)
{
    const QByteArray text = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 eins\\tab zwei\\par drei}";
    const QByteArray inserted = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1 Courier;}}\\f0 ab{\\f1\\b cd}\\tab e{\\v f}\\par g{\\b h}i}";
    const auto insert = [&](FTDocument &d) {
        d.setInsertionPoint(0, 2, false);
        d.insertRtfString(inserted);
    };
    ReadDocument whole(text);
    insert(*whole);
    const platform::TextSize made = whole->textSize();
    const std::pair<platform::TextUnit, qint64 platform::TextSize::*> units[] = {
        {platform::TextUnit::Characters, &platform::TextSize::characters},
        {platform::TextUnit::Paragraphs, &platform::TextSize::paragraphs},
        {platform::TextUnit::Runs, &platform::TextSize::runs},
        {platform::TextUnit::Items, &platform::TextSize::items},
    };
    for (const auto &[unit, field] : units) {
        SCOPED_TRACE(platform::limitText(unit, made).toStdString());
        platform::TextSize limits = made;
        limits.*field -= 1;
        ReadDocument read(text);
        const FTDocument::ReadingLimits within(*read, limits);
        try {
            insert(*read);
            within.check();
            FAIL() << "taken";
        } catch (const platform::TextBeyondLimits &beyond) {
            EXPECT_EQ(beyond.unit(), unit);
        }
    }
    ReadDocument read(text);
    const FTDocument::ReadingLimits within(*read, made);
    EXPECT_NO_THROW(insert(*read); within.check());
    EXPECT_EQ(read->textSize(), made);
    EXPECT_EQ(read->getText(), whole->getText());
}

// A text at exactly its limits, with a catalogue of styles and fonts whose names hold more
// characters than the text (as the editor's window gives a text it reads), saved as RTF and as
// document XML, reads again within those limits: the catalogue is no part of what they count,
// the name of the style a paragraph is in is.
TEST(TextSizeCount, EveryFormOfATextAtItsLimitsReadsAgainWithinThem)
{
    for (const bool styled : {false, true}) {
        SCOPED_TRACE(styled ? "a paragraph in a style of the catalogue" : "the catalogue alone");
        ReadDocument text("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0 eins\\par zwei\\par}");
        auto title = std::make_shared<FTCharacterStyle>(&text.control, QStringLiteral("Title"));
        title->setFontName(QStringLiteral("Helvetica"));
        text->addCharacterStyle(title);
        auto wild = std::make_shared<FTParagraphStyle>(&text.control, QStringLiteral("Wild and Crazy"));
        wild->setFontName(QStringLiteral("Helvetica"));
        text->addParagraphStyle(wild);
        if (styled) {
            text->setInsertionPoint(0, 0, false);
            text->setParagraphStyle(wild->getId());
        }
        const platform::TextSize limits = text->textSize();
        // (The paragraph counts its style's name, its run the style's font, four characters longer.)
        ASSERT_EQ(limits.characters, styled ? 23 + 14 + 4 : 23);
        const std::pair<const char *, std::function<void(FTDocument &)>> forms[] = {
            {"RTF", [rtf = text->getRTF()](FTDocument &d) { d.setRTF(rtf); }},
            {"document XML", [xml = text->getXML()](FTDocument &d) { d.setXML(xml); }},
        };
        for (const auto &[name, read] : forms) {
            SCOPED_TRACE(name);
            ReadDocument again("{\\rtf1 }");
            const FTDocument::ReadingLimits within(*again, limits);
            EXPECT_NO_THROW(read(*again); within.check());
            EXPECT_EQ(again->getText(), text->getText());
        }
    }
}

// A paragraph of tabs alone holds no run, though a reader begins each paragraph with an empty
// one: its RTF, read again, is counted as the text was, at whichever place it stands.
TEST(TextSizeCount, AParagraphOfTabsAloneReadsAgainWithinTheLimitsOfItsText)
{
    const char *const texts[] = {
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0 eins\\par\\tab}",
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0 eins\\par\\tab\\tab\\par zwei}",
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\tab\\par eins}",
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0 eins\\par\\tab\\par\\tab\\tab}",
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\tab}",
    };
    for (const char *rtf : texts) {
        SCOPED_TRACE(rtf);
        ReadDocument text(rtf);
        const platform::TextSize limits = text->textSize();
        ReadDocument again("{\\rtf1 }");
        const FTDocument::ReadingLimits within(*again, limits);
        EXPECT_NO_THROW(again->setRTF(text->getRTF()); within.check());
        EXPECT_EQ(again->getText(), text->getText());
        EXPECT_EQ(again->textSize(), limits);
    }
}

// The catalogue a reading reads is held to a bound of its own, whatever the limits of the text,
// and refused with a message of its own; without limits nothing is counted.
TEST(TextSizeCount, TheCatalogueHasABoundOfItsOwn)
{
    ReadDocument read("{\\rtf1 }");
    EXPECT_NO_THROW(read->catalogueRead(platform::limits::CatalogueCharacters + 1));
    const FTDocument::ReadingLimits within(*read, {.characters = 10, .paragraphs = 10, .runs = 10, .items = 10});
    EXPECT_NO_THROW(read->catalogueRead(platform::limits::CatalogueCharacters));
    try {
        read->catalogueRead(platform::limits::CatalogueCharacters + 1);
        FAIL() << "no bound";
    } catch (const platform::TextBeyondLimits &beyond) {
        // The refusal names what was too big: the names, not the text.
        EXPECT_EQ(beyond.fileMessage(QStringLiteral("brief.rtf")),
                  QStringLiteral("Die Datei „brief.rtf“ ist zu groß: Eingelesen werden Texte bis 67.108.864 Zeichen "
                                 "in den Namen der Schriften und Formatvorlagen."));
    }
}
