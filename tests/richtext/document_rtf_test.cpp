#include "document_sample.h"
#include "xml_golden.h"

#include "richtext/model/document_rtf_conversion.h"
#include "richtext/model/ft_insertion_point.h"
#include "richtext/model/ft_style_run.h"

#include <QDir>

namespace {

class DocumentRtfTest : public DocumentSample {
protected:
    // A second document on its own control, read from the RTF.
    std::unique_ptr<FTDocument> readBack(const QByteArray &rtf)
    {
        auto copy = std::make_unique<FTDocument>(&otherControl, QColor(255, 255, 255));
        otherControl.setDoc(copy.get());
        copy->addNewParagraph(nullptr);
        copy->getInsertionPoint()->setInsertionPoint(0, 0, false, false);
        copy->setRTF(rtf);
        return copy;
    }

    RichTextControl otherControl;
};

QString goldenRtfPath(const QString &name) { return QStringLiteral("rtf/") + name; }

TEST_F(DocumentRtfTest, WrittenRtfMatchesItsGoldenFile)
{
    buildSample();
    const QString rtf = QString::fromLatin1(document->getRTF()) + u'\n';
    updateGoldenIfAsked(goldenRtfPath("sample.rtf"), rtf);
    EXPECT_EQ(rtf.toStdString(), readGolden(goldenRtfPath("sample.rtf")).toStdString());
}

TEST_F(DocumentRtfTest, RoundTripKeepsTextStylesTabsAndPictures)
{
    buildSample();
    const QByteArray rtf = document->getRTF();
    auto copy = readBack(rtf);
    EXPECT_EQ(contentOf(*copy).toStdString(), contentOf(*document).toStdString());
    EXPECT_NE(copy->getParagraphStyle(QStringLiteral("Heading")), nullptr);
    EXPECT_NE(copy->getCharacterStyle(QStringLiteral("Quote")), nullptr);
    // RTF read without applying styles names no paragraph style; beyond that the RTF written
    // again is the same, and stays the same.
    QByteArray expected = rtf;
    expected.replace("\\s0 \\qc \\sl240 \\slmult1 \\f1 \\fs32 \\b \\plain ", "");
    const QByteArray again = copy->getRTF();
    EXPECT_EQ(again.toStdString(), expected.toStdString());
    EXPECT_EQ(readBack(again)->getRTF().toStdString(), again.toStdString());
}

TEST_F(DocumentRtfTest, ReaderGoldenFiles)
{
    // Each input "<name>.in.rtf" read into a new document gives "<name>.expected".
    const QDir folder(goldenPath(QStringLiteral("rtf")));
    const QStringList inputs = folder.entryList({QStringLiteral("*.in.rtf")}, QDir::Files);
    ASSERT_FALSE(inputs.isEmpty());
    for (const QString &input : inputs) {
        QFile file(folder.filePath(input));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        auto copy = readBack(file.readAll());
        const QString expectedName = goldenRtfPath(input.chopped(7) + QStringLiteral(".expected"));
        const QString content = contentOf(*copy);
        updateGoldenIfAsked(expectedName, content);
        EXPECT_EQ(content.toStdString(), readGolden(expectedName).toStdString()) << input.toStdString();
    }
}

TEST_F(DocumentRtfTest, InsertionSplitsTheParagraphAtTheCaret)
{
    document->clearParagraphs();
    paragraph(QStringLiteral("ABCD"))->updatePositions(true);
    document->getInsertionPoint()->setInsertionPoint(0, 2, false, false);
    EXPECT_FALSE(document->insertRtfString(QByteArray()));
    EXPECT_TRUE(document->insertRtfString("{\\rtf1{\\fonttbl}\\qc Hello\\par World}"));
    ASSERT_EQ(document->getParagraphCount(), 2);
    EXPECT_EQ(document->getParagraph(0)->getText(false), "ABHello");
    EXPECT_EQ(document->getParagraph(0)->getAlignment(), 1);
    EXPECT_EQ(document->getParagraph(1)->getText(false), "WorldCD");
    EXPECT_EQ(document->getParagraph(1)->getAlignment(), 2);
    EXPECT_EQ(document->getInsertionPoint()->getOffset().paragraph, 1);
    EXPECT_EQ(document->getInsertionPoint()->getOffset().offset, 5);
}

// Many paragraphs read in at the caret: what stood behind it moves once, to the last of them,
// not through each one (each would copy it).
TEST_F(DocumentRtfTest, ManyParagraphsReadInMoveTheTextBehindTheCaretOnce)
{
    // The text read and the text behind in one style: each paragraph read would join it.
    const QByteArray start = "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0 ";
    const QString behind = QStringLiteral("x").repeated(1000);
    document->clearParagraphs();
    document->addNewParagraph(nullptr);
    document->setRTF(start + "AB" + behind.toLatin1() + "}");
    document->setInsertionPoint(0, 2, false);
    const std::uint64_t before = FTStyleRun::copiedCharacters();
    ASSERT_TRUE(document->insertRtfString(start + QByteArray("b\\par ").repeated(500) + "}"));
    EXPECT_LE(FTStyleRun::copiedCharacters() - before, std::uint64_t(4 * behind.size()));
    ASSERT_EQ(document->getParagraphCount(), 501);
    EXPECT_EQ(document->getParagraph(0)->getText(false), "ABb");
    EXPECT_EQ(document->getParagraph(499)->getText(false), "b");
    EXPECT_EQ(document->getParagraph(500)->getText(false), behind);
    EXPECT_EQ(document->getInsertionPoint()->getOffset().paragraph, 500);
    EXPECT_EQ(document->getInsertionPoint()->getOffset().offset, 0);

    // The same paragraphs as the document's own XML, pasted in front of the same text.
    const QString xml = document->getXML();
    document->clearParagraphs();
    document->addNewParagraph(nullptr);
    document->setInsertionPoint(0, 0, false);
    document->setRTF(start + "AB" + behind.toLatin1() + "}");
    document->setInsertionPoint(0, 2, false);
    const std::uint64_t beforeXml = FTStyleRun::copiedCharacters();
    document->insertXml(xml, false, false);
    EXPECT_LE(FTStyleRun::copiedCharacters() - beforeXml, std::uint64_t(8 * behind.size()));   // the XML holds it too
    EXPECT_EQ(document->getParagraph(0)->getText(false), "ABABb");
    EXPECT_EQ(document->getParagraph(500)->getText(false), behind + behind);
}

// The paragraphs between the first and the last read in are the same wherever the text goes
// in, empty runs (the look typing takes there) too: what stood behind the caret leaves no
// empty copy of itself in them.
TEST_F(DocumentRtfTest, TheParagraphsBetweenTheFirstAndTheLastReadInAreTheSameWhereverTheyGoIn)
{
    const QByteArray start = "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0 ";
    const QByteArray read = start + "eins\\par {\\b fett}\\par {\\b }\\par {\\i schr}\\par Ende}";
    const auto items = [](const FTParagraph &p) {
        QStringList shown;
        for (int i = 0; i < p.getItemCount(); ++i) {
            const auto *run = asStyleRun(*p.getItem(i));
            shown << (run ? QStringLiteral("'%1'%2%3").arg(run->text(), run->bold ? "b" : "", run->italic ? "i" : "")
                          : QStringLiteral("item"));
        }
        return shown.join(u' ');
    };
    const auto between = [&](const QByteArray &text, int offset) {
        document->clearParagraphs();
        document->addNewParagraph(nullptr);
        document->setInsertionPoint(0, 0, false);
        document->setRTF(start + text + "}");
        document->setInsertionPoint(0, offset, false);
        EXPECT_TRUE(document->insertRtfString(read));
        QStringList shown;
        for (int i = 1; i + 1 < document->getParagraphCount(); ++i)
            shown << items(*document->getParagraph(i));
        return shown;
    };
    const QStringList alone = between("", 0);
    EXPECT_EQ(alone, QStringList({"'fett'b", "''", "'schr'i"}));
    EXPECT_EQ(between("vornach", 3), alone) << "inside a run";
    EXPECT_EQ(between("{\\b vor}{\\i nach}", 3), alone) << "between runs of two looks";
    EXPECT_EQ(between("nach", 0), alone) << "at the paragraph's start";
}

// A paste gives the same paragraphs wherever it goes in, a page break among them too: into an
// empty text, at the start of a paragraph and inside one, the text that was there joins the
// first and the last pasted paragraph and no empty paragraph comes between. "|" marks the
// paragraph that starts a page.
TEST_F(DocumentRtfTest, PastedPageBreakStandsBeforeTheSameParagraphWhereverThePasteGoesIn)
{
    const QByteArray head = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0 ";
    const struct {
        const char *name;
        QByteArray rtf;
        QStringList alone;   // the paste into an empty text
    } pastes[] = {
        {"a page break between paragraphs", head + "\\pard eins\\par \\pard Bild da\\par \\page \\pard zwei\\par \\pard Schluss}",
         {"eins", "Bild da", "|zwei", "Schluss"}},
        {"no page break", head + "\\pard eins\\par \\pard Bild da\\par \\pard zwei\\par \\pard Schluss}",
         {"eins", "Bild da", "zwei", "Schluss"}},
        {"a page break inside a paragraph", head + "eins\\page zwei\\par Schluss}", {"eins", "|zwei", "Schluss"}},
        {"a page break at the end", head + "eins\\par \\page}", {"eins", "|"}},
    };
    const struct {
        const char *name;
        QString before;   // the text in front of the caret in the paragraph pasted into
        QString behind;   // and behind it
    } places[] = {
        {"into an empty text", "", ""},
        {"at the start of a paragraph", "", "Absatz 0"},
        {"inside a paragraph", "Abs", "atz 0"},
    };
    for (const auto &paste : pastes) {
        for (const auto &place : places) {
            SCOPED_TRACE(std::string(paste.name) + ", " + place.name);
            document->clearParagraphs();
            paragraph(place.before + place.behind)->updatePositions(true);
            if (!place.behind.isEmpty())
                paragraph(QStringLiteral("Absatz 1"))->updatePositions(true);
            document->getInsertionPoint()->setInsertionPoint(0, int(place.before.size()), false, false);
            ASSERT_TRUE(document->insertRtfString(paste.rtf));

            QStringList expected = paste.alone;
            expected.front().insert(expected.front().startsWith(u'|') ? 1 : 0, place.before);
            expected.back() += place.behind;
            if (!place.behind.isEmpty())
                expected << QStringLiteral("Absatz 1");
            QStringList got;
            for (int i = 0; i < document->getParagraphCount(); ++i) {
                FTParagraph &p = *document->getParagraph(i);
                got << (p.getPageBreak() ? QStringLiteral("|") : QString()) + p.getText(false);
            }
            EXPECT_EQ(got.join(u'/').toStdString(), expected.join(u'/').toStdString());
        }
    }
}

// Tab bytes in the text become tab items wherever they stand in a piece of text: first,
// inside or at the edge of a block of eight characters, last, and one after another.
TEST_F(DocumentRtfTest, TabBytesInTextBecomeTabItems)
{
    const QString texts[] = {"\tabcdefgh", "abcdefg\th", "abcdefgh\tij", "abcdefghijklmno\tp",
                             "abcdefghijklmnop\tqrstuvw\t", "\t\tx\t\t", "a\tb", "\t"};
    for (const QString &text : texts) {
        auto copy = readBack("{\\rtf1{\\fonttbl}" + text.toLatin1() + "}");
        const FTParagraph &paragraph = *copy->getParagraph(0);
        QString shown;
        for (const auto &item : paragraph.items())
            shown += dynamic_cast<const FTTab *>(item.get()) ? QStringLiteral("<tab>") : item->getText(false);
        QString expected = text;
        expected.replace(QLatin1Char('\t'), QStringLiteral("<tab>"));
        EXPECT_EQ(shown, expected) << text.toStdString();
    }
}

// Texts longer than the reader keeps its collecting buffers for (a word of thousands of
// characters, plain or escaped) read whole, and the runs after them read as they stand: each
// run shown as its text, "*" marking a bold one.
TEST_F(DocumentRtfTest, TextsLongerThanTheReadersBuffersReadWholeWithTheRunsAroundThem)
{
    const QByteArray a(70'000, 'a');
    QByteArray escaped;
    for (int i = 0; i < 70'000; ++i)
        escaped += "\\'e4";
    const QString as = QString(70'000, u'a');
    const QString umlauts = QString(70'000, u'\u00e4');
    const struct {
        const char *name;
        QByteArray body;
        QStringList runs;
    } cases[] = {
        {"a long text, then runs", a + "{\\b b}c\\par", {as, "*b", "c"}},
        {"long runs among short ones", "x{\\b " + a + "}y{\\b " + a + "z}\\par", {"x", "*" + as, "y", "*" + as + "z"}},
        {"a long escaped text", escaped + "{\\b b}\\par", {umlauts, "*b"}},
    };
    for (const auto &c : cases) {
        auto copy = readBack("{\\rtf1\\ansi " + c.body + "}");
        QStringList runs;
        for (const auto &item : copy->getParagraph(0)->items()) {
            const auto *run = dynamic_cast<const FTStyleRun *>(item.get());
            runs << (run && run->bold ? QStringLiteral("*") : QString()) + item->getText(false);
        }
        EXPECT_EQ(runs, c.runs) << c.name;
    }
}

TEST_F(DocumentRtfTest, ParagraphAttributesAndPage)
{
    auto copy = readBack("{\\rtf1{\\fonttbl}\\paperw11906\\paperh0\\margl720 \\pard\\qf\\fi-360\\li720\\sl360\\tx720\\tx1440 "
                         "a\\tab b\\par\\pard\\qr x\\par\\par}");
    EXPECT_DOUBLE_EQ(copy->getPageWidth(), 11906 / 1440.0);
    EXPECT_DOUBLE_EQ(copy->getPageHeight(), 11.0);   // a height of 0 keeps the size
    EXPECT_DOUBLE_EQ(copy->getLeftMargin(), 0.5);
    ASSERT_EQ(copy->getParagraphCount(), 4);
    FTParagraph &first = *copy->getParagraph(0);
    EXPECT_EQ(first.getAlignment(), 1);
    EXPECT_DOUBLE_EQ(first.getFirstIndent(), -0.25);
    EXPECT_DOUBLE_EQ(first.getLeftMargin(), 0.5);
    EXPECT_DOUBLE_EQ(first.getLineSpacing(), 1.5);
    EXPECT_EQ(first.getText(false), "a\tb");
    EXPECT_EQ(copy->getParagraph(1)->getAlignment(), 3);
    EXPECT_EQ(copy->getParagraph(3)->getText(false), "");
}

TEST_F(DocumentRtfTest, FailedLoadLeavesOneEmptyParagraph)
{
    // Without a paragraph at the caret the reader cannot start.
    document->clearParagraphs();
    EXPECT_THROW(document->setRTF("{\\rtf1 x}"), FTNullObjectError);
    ASSERT_EQ(document->getParagraphCount(), 1);
    EXPECT_EQ(document->getParagraph(0)->getLength(), 0);
}

TEST_F(DocumentRtfTest, PlainText)
{
    buildSample();
    EXPECT_EQ(document->getText(),
              QStringLiteral("Gr\u00FC\u00DFe\tvon  fett {x} \\ \u20AC \U0001F600klein\r\rMitte"));
    FTInsertionOffset start(document.get(), 0, 2, false);
    FTInsertionOffset end(document.get(), 2, 2, false);
    EXPECT_EQ(document->getText(start, end), QStringLiteral("\u00FC\u00DFe\tvon  fett {x} \\ \u20AC \U0001F600klein\r\rMi"));
    EXPECT_EQ(document->getText(FTInsertionOffset(document.get(), 0, 2, false), FTInsertionOffset(document.get(), 0, 5, false)),
              QStringLiteral("\u00FC\u00DFe"));
    EXPECT_EQ(document->getText(start, FTInsertionOffset(document.get(), 9, 0, false)), "");
    struct Case {
        QString text;
        QStringList paragraphs;
    };
    const Case cases[] = {
        {"", {""}}, {"a\nb", {"a", "b"}}, {"a\r\nb", {"a", "b"}}, {"a\r", {"a", ""}}, {"a\tb", {"a\tb"}},
    };
    for (const Case &c : cases) {
        document->setText(c.text);
        QStringList texts;
        for (int i = 0; i < document->getParagraphCount(); ++i)
            texts << document->getParagraph(i)->getText(false);
        EXPECT_EQ(texts, c.paragraphs) << c.text.toStdString();
        EXPECT_EQ(document->getInsertionPoint()->getOffset().paragraph, 0);
    }
}

TEST_F(DocumentRtfTest, RangeCarriesItsParagraphsAndEveryStyle)
{
    buildSample();
    const FTInsertionOffset at(document.get(), 0, 3, false);
    const QByteArray none = document->getRTF(at, at);
    EXPECT_FALSE(none.contains("{\\pard"));
    EXPECT_TRUE(none.contains("Heading;}"));
    const QByteArray range = document->getRTF(at, FTInsertionOffset(document.get(), 2, 0, false));
    EXPECT_EQ(range.count("{\\pard"), 3);
    EXPECT_TRUE(range.contains("{\\f0 \\fs20 \\'dfe}"));
}

TEST_F(DocumentRtfTest, WithoutARegisteredConversionRtfFailsClearly)
{
    buildSample();
    const auto registered = setDocumentRtfConversion(nullptr);
    ASSERT_NE(registered, nullptr);
    EXPECT_THROW(document->getRTF(), NoRtfConversionError);
    EXPECT_THROW(document->getRTF(FTInsertionOffset(document.get(), 0, 0, false), FTInsertionOffset(document.get(), 0, 2, false)),
                 NoRtfConversionError);
    EXPECT_FALSE(document->insertRtfString(QByteArray()));
    EXPECT_THROW(document->insertRtfString("{\\rtf1 x}"), NoRtfConversionError);
    EXPECT_EQ(document->getText().left(5), QStringLiteral("Gr\u00FC\u00DFe"));   // nothing inserted
    EXPECT_THROW(document->setRTF("{\\rtf1 x}"), NoRtfConversionError);
    ASSERT_EQ(document->getParagraphCount(), 1);
    EXPECT_EQ(document->getParagraph(0)->getLength(), 0);
    setDocumentRtfConversion(registered);
    EXPECT_NO_THROW(document->setRTF("{\\rtf1 x}"));
    EXPECT_EQ(document->getText(), "x");
}

} // namespace
