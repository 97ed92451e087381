// A reader counts what it reads as it comes, and tells the watch of the limits in force how far
// it is in its input: a text beyond its limits is refused where its reading passes them, however
// long the paragraph or the catalogue of styles it passes them in, without reading the rest.
#include "read_document.h"

#include "platform/text_files.h"

#include <QStringEncoder>

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr qint64 kKilobyte = 1024;
// More input than a reader reads between two reports to the watch.
constexpr qint64 kInput = 1024 * kKilobyte;

constexpr platform::TextSize kLimits{.characters = 1000, .paragraphs = 100, .runs = 100, .items = 100};

const QByteArray kHead = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0 ";

// The piece repeated to `kInput` bytes.
QByteArray filled(const QByteArray &piece)
{
    return piece.repeated(kInput / piece.size());
}

struct Form {
    const char *name;
    std::function<void(FTDocument &, const QByteArray &)> read;
};

const Form kRtf{"RTF", [](FTDocument &d, const QByteArray &bytes) { d.setRTF(bytes); }};
const Form kPlain{"plain text", [](FTDocument &d, const QByteArray &bytes) { d.readText(bytes, platform::Encoding::Utf8); }};

struct Input {
    const char *name;
    Form form;
    QByteArray bytes;
    platform::TextUnit unit;
};

struct Report {
    qint64 done;
    qint64 inAll;
};

// The reports of the watch while the document reads the bytes within the limits, and what the
// reading throws (nothing when it ends).
struct WatchedReading {
    std::vector<Report> reports;
    std::optional<platform::TextUnit> beyond;
    bool stopped = false;

    WatchedReading(const Form &form, const QByteArray &bytes, const platform::TextSize &limits, int stopAt = -1)
    {
        ReadDocument read("{\\rtf1 }");
        const FTDocument::ReadingLimits within(*read, limits, [this, stopAt](qint64 done, qint64 inAll) {
            reports.push_back({done, inAll});
            if (int(reports.size()) == stopAt)
                throw platform::ReadingStopped();
        });
        try {
            form.read(*read, bytes);
            within.check();
        } catch (const platform::TextBeyondLimits &refused) {
            beyond = refused.unit();
        } catch (const platform::ReadingStopped &) {
            stopped = true;
        }
        paragraphsLeft = read->getParagraphCount();
    }
    int paragraphsLeft = 0;
};

} // namespace

// One paragraph, one catalogue of styles or one run of lines passing a limit early in a
// megabyte: the reading stops there, before it has read a quarter of the input.
TEST(ReadingAsItComes, AReaderStopsWhereItsInputPassesALimit)
{
    const Input inputs[] = {
        {"one paragraph of words", kRtf, kHead + filled("Wort ") + "}", platform::TextUnit::Characters},
        {"one paragraph of words in one group", kRtf, kHead + "{" + filled("Wort ") + "}}", platform::TextUnit::Characters},
        {"one paragraph of runs", kRtf, kHead + filled("{\\b a}{\\i a}") + "}", platform::TextUnit::Runs},
        {"one paragraph of tabs", kRtf, kHead + filled("\\tab ") + "}", platform::TextUnit::Items},
        {"one paragraph of hidden text", kRtf, kHead + filled("{\\v x}") + "}", platform::TextUnit::Items},
        {"one line", kPlain, filled("Wort "), platform::TextUnit::Characters},
        {"many lines", kPlain, filled("a\r\n"), platform::TextUnit::Paragraphs},
        {"many tabs", kPlain, filled("\t"), platform::TextUnit::Items},
    };
    for (const Input &input : inputs) {
        SCOPED_TRACE(std::string(input.form.name) + ", " + input.name);
        const WatchedReading reading(input.form, input.bytes, kLimits);
        EXPECT_EQ(reading.beyond, input.unit);
        ASSERT_FALSE(reading.reports.empty());
        for (const Report &report : reading.reports) {
            EXPECT_LE(report.done, kInput / 4);
            EXPECT_LE(report.done, report.inAll);
        }
    }
}

// A catalogue of a megabyte of style or font names is no part of what the limits count: the text
// behind it is read within limits of a thousand characters.
TEST(ReadingAsItComes, ACatalogueIsNoPartOfWhatTheLimitsCount)
{
    const QByteArray catalogues[] = {
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\stylesheet" + filled("{\\*\\cs1 \\b Langer Name einer Formatvorlage;}") + "}\\f0 kurz}",
        "{\\rtf1\\ansi{\\fonttbl" + filled("{\\f1 Ein langer Schriftname;}") + "}\\f0 kurz}",
    };
    for (const QByteArray &rtf : catalogues) {
        ReadDocument read("{\\rtf1 }");
        const FTDocument::ReadingLimits within(*read, kLimits);
        EXPECT_NO_THROW(read->setRTF(rtf); within.check());
        EXPECT_EQ(read->getText(), QStringLiteral("kurz"));
    }
}

// The watch hears from a reading at every paragraph and at least every 256 KB, each time further
// on; stopping it there ends the reading with one empty paragraph left (the caller puts back
// the text it replaced).
TEST(ReadingAsItComes, TheWatchHearsAtEveryParagraphAndEveryQuarterMegabyteAndMayStopTheReading)
{
    const platform::TextSize roomy{.characters = 10 * kInput, .paragraphs = 10'000, .runs = 10'000, .items = 10'000};
    const Input inputs[] = {
        {"paragraphs and a long one", kRtf, kHead + QByteArray("Zeile\\par ").repeated(1000) + filled("Wort ") + "}",
         platform::TextUnit::Characters},
        {"lines and a long one", kPlain, QByteArray("Zeile\n").repeated(1000) + filled("Wort "), platform::TextUnit::Characters},
    };
    for (const Input &input : inputs) {
        SCOPED_TRACE(std::string(input.form.name) + ", " + input.name);
        const WatchedReading whole(input.form, input.bytes, roomy);
        EXPECT_FALSE(whole.beyond);
        ASSERT_GE(whole.reports.size(), size_t(1000 + kInput / (256 * kKilobyte)));
        for (size_t i = 1; i < whole.reports.size(); ++i) {
            EXPECT_GE(whole.reports[i].done, whole.reports[i - 1].done);
            EXPECT_LE(whole.reports[i].done - whole.reports[i - 1].done, 256 * kKilobyte + 64 * kKilobyte);
        }
        const WatchedReading stopped(input.form, input.bytes, roomy, 1002);
        EXPECT_TRUE(stopped.stopped);
        EXPECT_EQ(stopped.reports.size(), size_t(1002));
        EXPECT_EQ(stopped.paragraphsLeft, 1);
    }
}

// A plain text read a part at a time gives the paragraphs the text decoded whole gives, also
// where a part ends inside a character or between the CR and the LF of a line end.
TEST(ReadingAsItComes, APlainTextReadInPartsIsTheTextDecodedWhole)
{
    constexpr qsizetype part = 1 << 16;
    const auto around = [](const QByteArray &middle, qsizetype at) { return QByteArray(at, 'a') + middle + "z\r\nende"; };
    const std::pair<const char *, QByteArray> texts[] = {
        {"empty", ""},
        {"a byte-order mark alone", "\xEF\xBB\xBF"},
        {"control characters alone", "\x01\x02"},
        {"lines, tabs and a byte-order mark", "\xEF\xBB\xBF" "eins\tzwei\r\ndrei\n\nvier\rfünf\r\n"},
        {"a line end across two parts", around("\r\n", part - 1)},
        {"a character across two parts", around("€", part - 1)},
        {"a character across two parts, one byte in", around("€", part - 2)},
        {"a long line", QByteArray(3 * part + 5, 'x') + "\tx"},
    };
    for (const platform::Encoding encoding : {platform::Encoding::Utf8, platform::Encoding::WindowsLatin1}) {
        for (const auto &[name, bytes] : texts) {
            SCOPED_TRACE(name);
            ReadDocument inParts("{\\rtf1 }");
            inParts->readText(bytes, encoding);
            ReadDocument whole("{\\rtf1 }");
            whole->setText(platform::textOfFileBytes(bytes, encoding));
            EXPECT_TRUE(inParts->getText() == whole->getText());
            EXPECT_EQ(inParts->getParagraphCount(), whole->getParagraphCount());
            EXPECT_EQ(inParts->textSize(), whole->textSize());
        }
    }
}

// A plain text whose byte-order mark names UTF-16 (little or big endian) is read in that
// encoding whatever the encoding chosen, a part at a time as whole: a surrogate pair or a line
// end across two parts stays one, and an odd byte at the end is a replacement character.
TEST(ReadingAsItComes, AUtf16TextIsReadByItsByteOrderMarkWhateverTheEncodingChosen)
{
    constexpr qsizetype partUnits = (1 << 16) / 2;
    const QString filler(partUnits - 1, u'a');
    const struct {
        const char *name;
        QString text;
        QByteArray after;   // bytes behind the text's
        QString read;
    } texts[] = {
        {"empty", QString(), {}, QString()},
        {"lines and umlauts", QStringLiteral("Grüße €\r\nzweite\tZeile 𝄞\nEnde"), {}, QStringLiteral("Grüße €\rzweite\tZeile 𝄞\rEnde")},
        {"a surrogate pair across two parts", filler + QStringLiteral("𝄞z\r\nende"), {}, filler + QStringLiteral("𝄞z\rende")},
        {"a line end across two parts", filler + QStringLiteral("\r\nende"), {}, filler + QStringLiteral("\rende")},
        {"an odd byte at the end", QStringLiteral("Ende"), "x", QStringLiteral("Ende\uFFFD")},
        {"a mark behind the mark", QStringLiteral("\uFEFFText"), {}, QStringLiteral("\uFEFFText")},
    };
    for (const QStringConverter::Encoding utf16 : {QStringConverter::Utf16LE, QStringConverter::Utf16BE}) {
        for (const auto &t : texts) {
            SCOPED_TRACE(t.name);
            QStringEncoder encode(utf16, QStringConverter::Flag::WriteBom);
            const QByteArray bytes = QByteArray(encode.encode(t.text)) + t.after;
            ASSERT_EQ(bytes.left(2), utf16 == QStringConverter::Utf16LE ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF"));
            ReadDocument whole("{\\rtf1 }");
            whole->setText(t.read);
            for (const platform::Encoding chosen :
                 {platform::Encoding::Utf8, platform::Encoding::WindowsLatin1, platform::Encoding::MacRoman}) {
                ReadDocument read("{\\rtf1 }");
                read->readText(bytes, chosen);
                EXPECT_TRUE(read->getText() == whole->getText());
                EXPECT_EQ(read->getParagraphCount(), whole->getParagraphCount());
                ReadDocument inserted("{\\rtf1 }");
                inserted->insertText(bytes, chosen);
                EXPECT_TRUE(inserted->getText() == whole->getText());
            }
        }
    }
}
