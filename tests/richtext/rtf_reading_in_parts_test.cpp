// An RTF text read a part at a time, from memory or handed out as a file's bytes are, reads as
// the same text read whole, wherever its parts end; and a reading that passes a limit or the
// end of the document has taken no more of its source than the parts up to there.
#include "support/bytes_in_parts.h"
#include "read_document.h"
#include "rtf_event_recorder.h"

#include "richtext/model/document_rtf_conversion.h"
#include "richtext/rtf/rtf_reader.h"
#include "richtext/rtf/rtf_utilities.h"
#include "richtext/rtf/ruz_rtf_reader.h"

#include "platform/text_files.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <random>

namespace {

// The events of a reading, the text runs that follow each other joined (a part may end inside
// one) and the information groups apart (a part tells those it holds before its text).
struct Reading {
    QStringList events;
    QStringList infoGroups;
    QList<QByteArray> pictures;

    static Reading of(const std::function<void(RtfEventRecorder &)> &read)
    {
        RtfEventRecorder recorder(true);
        read(recorder);
        Reading reading;
        for (const QString &event : recorder.events) {
            if (event.startsWith(QLatin1String("info ")))
                reading.infoGroups << event;
            else if (event.startsWith(QLatin1String("text ")) && !reading.events.isEmpty()
                     && reading.events.back().startsWith(QLatin1String("text ")))
                reading.events.back() += event.mid(5);
            else
                reading.events << event;
        }
        reading.infoGroups.sort();
        for (const platform::EncodedPicture &picture : recorder.pictures)
            reading.pictures << picture.bytes;
        return reading;
    }
    bool operator==(const Reading &) const = default;
    friend void PrintTo(const Reading &reading, std::ostream *out)
    {
        *out << (reading.events + reading.infoGroups).join(u'\n').toStdString();
    }
};

// The document an RTF reading makes, as its XML, without the numbers of its styles (each style
// made gets a number of its own).
QString documentOf(const std::function<void(RuzRtfReader &)> &read)
{
    ReadDocument document("{\\rtf1 }");
    document->clearParagraphs();
    document->addNewParagraph(nullptr);
    document->getInsertionPoint()->setInsertionPoint(0, 0, false, false);
    RuzRtfReader reader(document.doc.get(), true, false);
    read(reader);
    return document->getXML().replace(QRegularExpression(QStringLiteral(R"(\b(sid|cs)="\d+")")), QString());
}

// The least first part that holds every header marker of the text: where the last one begins.
qsizetype headerBytes(const QByteArray &rtf)
{
    qsizetype last = 1;
    for (const char *marker : {"\\fonttbl", "\\colortbl", "\\stylesheet", "\\filetbl", "\\*\\generator",
                               "\\*\\listtable", "\\*\\rsidtbl", "\\*\\revtbl"})
        last = qMax(last, rtf.lastIndexOf(marker) + 1);
    return last;
}

// Bytes written as a literal, NUL bytes among them.
template <qsizetype N>
QByteArray raw(const char (&bytes)[N])
{
    return QByteArray(bytes, N - 1);
}

QList<std::pair<QString, QByteArray>> corpus()
{
    QList<std::pair<QString, QByteArray>> texts;
    const QString here = QStringLiteral(__FILE__);
    const QString root = here.left(here.lastIndexOf(u'/'));
    for (const QString &folder : {root + QStringLiteral("/../../fuzz/corpus/rtf_reader"), root + QStringLiteral("/golden/rtf")}) {
        const QDir dir(folder);
        for (const QString &name : dir.entryList({QStringLiteral("*.rtf")}, QDir::Files)) {
            QFile file(dir.filePath(name));
            if (file.open(QIODevice::ReadOnly))
                texts.append({name, file.readAll()});
        }
    }
    // The hard places at the top level of a document, where its parts may end.
    const QByteArray head = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}{\\f1 Symbol;}}{\\colortbl;\\red255\\green0\\blue0;}\\f0 ";
    const QList<std::pair<const char *, QByteArray>> made = {
        {"words", head + "Ein Wort und noch eins, lange Zeilen ohne Ende.\\par Zweiter Absatz}"},
        {"groups", head + "{\\b fett}{\\i kursiv}{\\cf1 rot}}{\\ul unter}\\par{\\b a}b{\\i c}}"},
        {"hidden text across the top level", head + "vorher \\v versteckt {\\b fett versteckt} weiter\\v0  sichtbar {\\v ganz} Ende}"},
        {"entries", head + "Text{\\tc\\tcl1 Eintrag}{\\xe x1}mehr \\tc offen bis zum Ende}"},
        {"unicode with fallback", head + "a\\u8364?b\\uc2\\u8364??cd\\uc0\\u8364 ef\\u-10179?\\u-8704?gh}"},
        {"unicode without a number", head + "a\\u?b\\uc2\\u??c\\u}"},
        {"binary data", head + "vor\\bin6 {}}\\x\\ nach {\\bin3 abc}Ende}"},
        {"line ends", head + "eins\r\nzwei\\\r\ndrei \\b\r\nfett\\b0\n\rvier}\r\n"},
        {"NUL bytes", head + raw("ab\0cd\\b\0old e\0f}")},
        {"fields and comments", head + "x{\\field{\\*\\fldinst SYMBOL 65 \\\\f \"Symbol\"}{\\fldrslt }}y{\\*\\bkmkstart m}z{\\field{\\*\\fldinst PAGE}{\\fldrslt 3}}w}"},
        {"information, header and footer", head + "{\\info{\\title T}}a{\\header Kopf}b{\\footer Fuss}c{\\info{\\author A}}d}"},
        {"escapes", head + "\\'e4\\'f6 \\{ \\} \\\\ \\~ x\\-y \\_ z\\'8}"},
        {"double-byte text", "{\\rtf1\\ansi\\ansicpg932\\deff0{\\fonttbl{\\f0\\fcharset128 MS;}}\\f0 \\'82\\'a0\\'82\\'a2 abc\\'82\\'a4}"},
        {"pictures", head + "a{\\pict\\pngblip\\picw1\\pich1 89504e470d0a1a0a}b}"},
        {"junk before and after", "Vorspann " + head + "Text}{\\b danach} Rest"},
        {"little junk after", head + "Text}PK{\\b x"},
        {"unclosed document", head + "offen {\\b fett"},
        {"no document group", "Text {\\b fett}} mehr}} {\\i x}"},
        {"surplus braces without a document group", "}}a\\u8364}b}\\b}1{\\i c}}}\\par}}\\uc2\\u8364}xy}{\\b d}}"},
        {"surplus braces in front of a table", "}}a\\u8364}b}\\b}1{\\i c}}}\\par}}{\\colortbl;\\red255\\green0\\blue0;}\\cf1 d}}"},
        {"runs of surplus braces", QByteArray(20, '}') + "a\\u8364" + QByteArray(9, '}') + "{\\*\\x y}" + QByteArray(12, '}')
                                       + "{\\pict\\pngblip 89504e}" + QByteArray(8, '}') + "\\'82" + QByteArray(10, '}') + "b{\\i c}"
                                       + QByteArray(15, '}') + "{\\colortbl;\\red255\\green0\\blue0;}\\cf1 d" + QByteArray(11, '}')},
        {"text only", "nur Text ohne alles"},
        {"empty", ""},
        {"paragraph marks", head + "a\\par b\\par\\pard\\qc c\\line d\\page e\\tab f}"},
    };
    for (const auto &[name, text] : made)
        texts.append({QString::fromLatin1(name), text});
    return texts;
}

} // namespace

// Each text of the corpus and each hard case at the top level, its parts as small as they may
// be behind the header: the events and the document of the reading in parts are those of the
// reading whole, from memory and from a source handed out a byte at a time.
TEST(RtfReadingInParts, ReadsAsTheWholeWhereverItsPartsEnd)
{
    for (const auto &[name, rtf] : corpus()) {
        SCOPED_TRACE(name.toStdString());
        const qsizetype first = headerBytes(rtf);
        const Reading whole = Reading::of([&](RtfEventRecorder &reader) { reader.parse(rtf); });
        for (const qsizetype part : {qsizetype(1), qsizetype(7)}) {
            SCOPED_TRACE(part);
            platform::BytesInMemory inMemory(rtf);
            EXPECT_EQ(Reading::of([&](RtfEventRecorder &reader) { reader.parse(inMemory, first, part); }), whole);
            BytesInParts inParts(rtf);
            EXPECT_EQ(Reading::of([&](RtfEventRecorder &reader) { reader.parse(inParts, first, part); }), whole);
        }
        platform::BytesInMemory inMemory(rtf);
        EXPECT_EQ(documentOf([&](RuzRtfReader &reader) { reader.parse(inMemory, first, 1); }),
                  documentOf([&](RuzRtfReader &reader) { reader.parse(rtf); }));
    }
}

// A text that passes the characters limit early in 64 MB of words in one paragraph, and a
// document closed early in 64 MB: the reading takes no more of its source than the parts it
// reads up to there.
TEST(RtfReadingInParts, TakesNoMoreOfItsSourceThanItReads)
{
    constexpr qint64 kInput = qint64(64) << 20;
    const QByteArray head = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0 ";
    const QByteArray words = head + QByteArray("Wort ").repeated(kInput / 5) + "}";
    const QByteArray closedEarly = head + "hallo}" + QByteArray(kInput, 'x');
    constexpr qint64 kTaken = RTFReader::firstPartBytes + RTFReader::partBytes;
    {
        BytesInParts source(words);
        ReadDocument read("{\\rtf1 }");
        const FTDocument::ReadingLimits within(*read, platform::TextSize{.characters = 1000, .paragraphs = 100, .runs = 100, .items = 100}, {});
        EXPECT_THROW(documentRtfConversion().read(*read, source, true), platform::TextBeyondLimits);
        EXPECT_LE(source.handedOut, kTaken);
    }
    {
        BytesInParts source(closedEarly);
        ReadDocument read("{\\rtf1 }");
        documentRtfConversion().read(*read, source, true);
        EXPECT_EQ(read->getText(), QStringLiteral("hallo"));
        EXPECT_LE(source.handedOut, kTaken);
    }
}

namespace {

// The first sizes of the first part and of the others with which the text reads otherwise in
// parts than `whole`, from memory or handed out a byte at a time; empty when there are none.
std::string partsReadingOtherwise(const QByteArray &rtf, const Reading &whole)
{
    for (qsizetype first = 1; first <= rtf.size(); ++first) {
        for (const qsizetype part : {qsizetype(1), qsizetype(3), qsizetype(8), rtf.size()}) {
            platform::BytesInMemory inMemory(rtf);
            BytesInParts inParts(rtf, 1);
            if (Reading::of([&](RtfEventRecorder &reader) { reader.parse(inMemory, first, part); }) != whole
                || Reading::of([&](RtfEventRecorder &reader) { reader.parse(inParts, first, part); }) != whole)
                return "first part " + std::to_string(first) + ", parts " + std::to_string(part);
        }
    }
    return {};
}

// The bytes of a PNG picture of one pixel.
QByteArray onePixelPng()
{
    QImage image(1, 1, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    return RTFUtilities::pictureToPNGString(image);
}

} // namespace

// Texts read as their writer wrote them, whole and in parts of any size (the first as small as
// a byte), from memory and handed out a byte at a time: the raw data of "\bin" right behind its
// count, groups of every kind among the header's tables, a fallback of any length, a blank
// behind the document's "{".
TEST(RtfReadingInParts, ReadsAsItsWriterWroteItWhereverItsPartsEnd)
{
    const QByteArray png = onePixelPng();
    const QByteArray count = QByteArray::number(png.size());
    const QByteArray head = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0 ";
    const QByteArray tables = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}";
    const QByteArray stylesheet = "{\\stylesheet{\\s0 Normal;}{\\s1 heading 1;}}\\pard\\plain\\f0 Text\\par}";
    const QStringList pictureBetween{"start", "text a", "picture 1x1", "text b", "par", "end"};
    const QStringList text{"start", "text Text", "par", "end"};
    struct Case {
        const char *name;
        QByteArray rtf;
        QStringList events;
        QList<QByteArray> pictures;
    };
    const Case cases[] = {
        {"picture data right behind its count", head + "a{\\pict\\pngblip\\picw1\\pich1\\bin" + count + png + "}b\\par}",
         pictureBetween, {png}},
        {"picture data behind a blank", head + "a{\\pict\\pngblip\\picw1\\pich1\\bin" + count + " " + png + "}b\\par}",
         pictureBetween, {png}},
        {"raw data right behind its count", head + "a\\bin3XYZb\\par}", {"start", "text ab", "par", "end"}, {}},
        {"raw data of blanks", head + "a\\bin3    b\\par}", {"start", "text ab", "par", "end"}, {}},
        {"default formats among the tables", tables + "{\\*\\defchp \\fs22}{\\*\\defpap \\ql}" + stylesheet, text, {}},
        {"groups of any kind among the tables, each read in its place",
         tables + "{\\*\\defchp \\fs22}{\\mmathPr\\mmathFont34}\r\n{\\x y}" + stylesheet,
         {"start", "command \\mmathPr|", "command \\mmathFont|34", "command \\null| ", "command \\x| ", "text yText", "par", "end"},
         {}},
        {"a fallback of twenty units", head + "a\\uc20\\u8364 ABCDEFGHIJKLMNOPQRST\\uc1 b\\par}",
         {"start", "text a\u20ACb", "par", "end"}, {}},
        {"a fallback counted at the top level", head + "a\\uc20{\\uc1 x}\\u8364 ABCDEFGHIJKLMNOPQRST\\uc1 b\\par}",
         {"start", "text ax\u20ACb", "par", "end"}, {}},
        {"a blank behind the document's brace", "{ \\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Inhalt\\par} Rest",
         {"start", "text Inhalt", "par", "end"}, {}},
        {"a tab behind the document's brace", "Vorspann {\t\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Inhalt\\par} Rest",
         {"start", "text Inhalt", "par", "end"}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Reading whole = Reading::of([&](RtfEventRecorder &reader) { reader.parse(c.rtf); });
        EXPECT_EQ(whole.events, c.events);
        EXPECT_EQ(whole.pictures, c.pictures);
        EXPECT_EQ(partsReadingOtherwise(c.rtf, whole), "");
    }
}

// A group behind a "\u" word ends its fallback (a group is no character to skip), whatever group
// it is: one the reader takes out before it reads the body (information, header, footer,
// comment) reads as an empty group in its place, whole and wherever the parts end.
TEST(RtfReadingInParts, AGroupTakenOutEndsAFallbackWhereverItsPartsEnd)
{
    const QByteArray head = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0 ";
    for (const QByteArray unicode : {"\\u", "\\u8364", "\\u8364 ", "\\uc2\\u8364 y", "\\b"}) {
        const Reading like = Reading::of([&](RtfEventRecorder &reader) { reader.parse(head + "a" + unicode + "{}x b\\par}"); });
        for (const QByteArray group : {"{\\info{}}", "{\\info{\\title T}}", "{\\header H}", "{\\footer{\\b F}}", "{\\*\\x y}"}) {
            const QByteArray rtf = head + "a" + unicode + group + "x b\\par}";
            SCOPED_TRACE(rtf.toStdString());
            const Reading whole = Reading::of([&](RtfEventRecorder &reader) { reader.parse(rtf); });
            EXPECT_EQ(whole.events, like.events);
            EXPECT_EQ(partsReadingOtherwise(rtf, whole), "");
        }
    }
}

// A row of a nested table is read whatever stands behind its starred word (a number, a blank, a
// word in capitals), as the row whose word a control word follows, whole and wherever the parts
// end.
TEST(RtfReadingInParts, ANestedRowIsReadWhateverFollowsItsWordWhereverItsPartsEnd)
{
    const auto row = [](const QByteArray &word, const QByteArray &cell) {
        return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\intbl\\itap2 {" + word + "\\trowd\\cellx1000 " + cell
            + "\\nestcell\\nestrow}{\\nonesttables\\par}Au\\cell\\row}";
    };
    const struct {
        QByteArray word;
        QByteArray cell;
    } forms[] = {{"\\*\\nesttableprops1", "In"}, {"\\*\\nesttableprops ", "In"}, {"\\*\\nesttableprops-2 ", "In"},
                 {"\\*\\NestTableProps", "In"},  {"\\*\\nesttableprops 1 ", "1 In"}};
    for (const auto &form : forms) {
        const QByteArray rtf = row(form.word, "In");
        SCOPED_TRACE(rtf.toStdString());
        const Reading whole = Reading::of([&](RtfEventRecorder &reader) { reader.parse(rtf); });
        const Reading like = Reading::of([&](RtfEventRecorder &reader) { reader.parse(row("\\*\\nesttableprops", form.cell)); });
        const auto text = [](const Reading &reading) {
            return reading.events.filter(QStringLiteral("text ")).join(QString()).remove(QStringLiteral("text "));
        };
        EXPECT_EQ(text(whole), text(like));
        EXPECT_EQ(partsReadingOtherwise(rtf, whole), "");
    }
}

// Runs of braces mixed with text, words and a group kept apart, with and without the document's
// group: read the same whole and wherever the parts end, long runs passed at once and every
// brace around them one by one.
TEST(RtfReadingInParts, RunsOfBracesReadAsTheWholeWhereverItsPartsEnd)
{
    std::mt19937 random(5);
    const char *const pieces[] = {"{}", "}{", "{{", "}}", "{", "}", "{}{}{}{}", "}{}{}{}{", "a", "\\b ", "\\par ", "{\\*\\x y}"};
    std::uniform_int_distribution<int> pick(0, int(std::size(pieces)) - 1);
    for (int round = 0; round < 24; ++round) {
        QByteArray rtf = round % 2 == 0 ? QByteArray("{\\rtf1 ") : QByteArray();
        while (rtf.size() < 60)
            rtf.append(pieces[round % 3 == 0 ? pick(random) : pick(random) % 8]);
        SCOPED_TRACE(rtf.toStdString());
        const Reading whole = Reading::of([&](RtfEventRecorder &reader) { reader.parse(rtf); });
        EXPECT_EQ(partsReadingOtherwise(rtf, whole), "");
    }
}
