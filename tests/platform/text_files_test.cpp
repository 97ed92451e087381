/*
 * Holds the platform functions for encodings, text files and line splitting to fixed bytes and
 * texts. The first tests stay in memory and pass texts through encodeText and decodeText, with
 * iconv as a second opinion on the single-byte tables. The file tests each work in a temporary
 * folder of their own. Two of them use FileSizeLimit to make a write break off, then check that
 * the old file is whole and alone in its folder.
 */
#include "platform/text_files.h"
#include "support/file_size_limit.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <iconv.h>

using platform::Encoding;

namespace {

// Eight characters of one UTF-16 unit each, so a single-byte encoding gives eight bytes.
const QString umlauts = QStringLiteral("äöüÄÖÜß€");

struct EncodingCase {
    const char *name;
    Encoding encoding;
    QByteArray bytes;    // umlauts encoded
    QString decoded;     // those bytes read back
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// EncodingCase; a failing case then shows its name instead of its raw bytes.
void PrintTo(const EncodingCase &c, std::ostream *out)
{
    *out << c.name;
}

class EncodingTable : public testing::TestWithParam<EncodingCase> {};

TEST_P(EncodingTable, UmlautsHaveTheirBytesAndComeBack)
{
    const EncodingCase &c = GetParam();
    // Compared as hex, so that a failure shows readable digits for bytes that are not valid text.
    EXPECT_EQ(platform::encodeText(umlauts, c.encoding).toHex(), c.bytes.toHex());
    // Decodes the bytes of the table, not the result of encodeText, so an error made alike in both
    // directions cannot cancel itself out.
    EXPECT_EQ(platform::decodeText(c.bytes, c.encoding), c.decoded);
}

// The last byte of each single-byte row is the euro sign: 80 in the Windows rows, db in MacRoman,
// and 3f, a question mark, in MacCentralEurope. The names become part of the test names, so they
// must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    TextFiles, EncodingTable,
    testing::Values(
        EncodingCase{"Utf8", Encoding::Utf8, umlauts.toUtf8(), umlauts},
        EncodingCase{"WindowsLatin1", Encoding::WindowsLatin1, QByteArray::fromHex("e4f6fcc4d6dcdf80"), umlauts},
        EncodingCase{"WindowsAnsi", Encoding::WindowsAnsi, QByteArray::fromHex("e4f6fcc4d6dcdf80"), umlauts},
        EncodingCase{"MacRoman", Encoding::MacRoman, QByteArray::fromHex("8a9a9f808586a7db"), umlauts},
        EncodingCase{"WindowsLatin2", Encoding::WindowsLatin2, QByteArray::fromHex("e4f6fcc4d6dcdf80"), umlauts},
        // Mac Central European has no euro sign.
        EncodingCase{"MacCentralEurope", Encoding::MacCentralEurope, QByteArray::fromHex("8a9a9f808586a73f"),
                     QStringLiteral("äöüÄÖÜß?")}),
    [](const testing::TestParamInfo<EncodingCase> &info) { return std::string(info.param.name); });

TEST(TextFiles, UnmappableCharactersBecomeOneQuestionMarkEach)
{
    // à and ñ are missing from Latin-2, the CJK sign and the emoji (a surrogate pair) from all.
    const QString text = QStringLiteral("à ñ 中 \U0001F600 x");
    bool everyCharacter = true;
    // The emoji takes two UTF-16 units but gives one mark, so the ten units of the text become
    // nine bytes.
    EXPECT_EQ(platform::encodeText(text, Encoding::WindowsLatin2, &everyCharacter), QByteArray("? ? ? ? x"));
    EXPECT_FALSE(everyCharacter);
    everyCharacter = true;
    EXPECT_EQ(platform::encodeText(text, Encoding::MacCentralEurope, &everyCharacter), QByteArray("? ? ? ? x"));
    EXPECT_FALSE(everyCharacter);
    // A decomposed "ä" (a + combining diaeresis) still finds its byte.
    EXPECT_EQ(platform::encodeText(QStringLiteral("a\u0308"), Encoding::WindowsLatin1, &everyCharacter), QByteArray("\xE4"));
    // The flag was still false from the call before, so encodeText must also set it to true, not
    // only clear it.
    EXPECT_TRUE(everyCharacter);
}

// Whether every character of a text has its bytes in the encoding, a question mark of the
// text's own among them: only then does the file read back give the text.
TEST(TextFiles, EncodingTellsWhetherEveryCharacterHasItsBytes)
{
    struct Case {
        const char *name;
        QString text;
        Encoding encoding;
        bool every;
    };
    const QString names = QStringLiteral("Łukasz Ağaoğlu und Nguyễn … Ωμέγα");
    const Case cases[] = {
        {"names in UTF-8", names, Encoding::Utf8, true},
        {"names in Windows Latin 1", names, Encoding::WindowsLatin1, false},
        {"names in Mac Roman", names, Encoding::MacRoman, false},
        {"names in Windows Latin 2", names, Encoding::WindowsLatin2, false},
        {"umlauts and a question in Windows Latin 1", QStringLiteral("Grüße? … €"), Encoding::WindowsLatin1, true},
        {"umlauts and a question in Mac Roman", QStringLiteral("Grüße? … €"), Encoding::MacRoman, true},
        {"an Ł in Windows Latin 2", QStringLiteral("Łódź"), Encoding::WindowsLatin2, true},
        {"Greek in Windows Latin 2", QStringLiteral("Ωμέγα"), Encoding::WindowsLatin2, false},
        {"an Ł in Mac Central Europe", QStringLiteral("Łódka"), Encoding::MacCentralEurope, true},
        {"the last character lacking", QStringLiteral("abc中"), Encoding::WindowsLatin1, false},
        {"nothing", QString(), Encoding::MacRoman, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Starts as the opposite of what is expected, so a call that leaves the flag untouched
        // fails.
        bool every = !c.every;
        const QByteArray bytes = platform::encodeText(c.text, c.encoding, &every);
        EXPECT_EQ(every, c.every);
        // Checked in both directions: "abc中" comes back as "abc?" and must differ, while the
        // question mark in "Grüße? … €" is the text's own and comes back equal.
        EXPECT_EQ(platform::decodeText(bytes, c.encoding) == c.text, c.every);
    }
}

// Every byte of a single-byte encoding reads as iconv converts it alone, and a character read
// from a byte writes back as that byte.
TEST(TextFiles, EachByteOfTheSingleByteEncodingsReadsAsIconvHasIt)
{
    const struct {
        Encoding encoding;
        const char *name;
    } encodings[] = {{Encoding::WindowsLatin1, "CP1252"}, {Encoding::MacRoman, "MAC"},
                     {Encoding::WindowsLatin2, "CP1250"}, {Encoding::MacCentralEurope, "MAC-CENTRALEUROPE"}};
    for (const auto &e : encodings) {
        SCOPED_TRACE(e.name);
        iconv_t converter = iconv_open("UTF-8", e.name);
        // iconv_open returns -1 for a name it does not know. The assertion then ends the whole
        // test, the remaining encodings included.
        ASSERT_NE(converter, reinterpret_cast<iconv_t>(-1));
        QByteArray all;
        QString expected;
        for (int byte = 0; byte < 0x100; ++byte) {
            char in = char(byte);
            char out[8] = {};
            // iconv moves both pointers and lowers both counts, so they are set up anew for each
            // byte; afterwards outAt - out is the length of the UTF-8 it wrote.
            char *inAt = &in;
            char *outAt = out;
            size_t inLeft = 1;
            size_t outLeft = sizeof out;
            // A byte the encoding leaves undefined, such as 0x81 in CP1252, makes iconv return -1
            // and is expected as U+FFFD.
            const bool defined = iconv(converter, &inAt, &inLeft, &outAt, &outLeft) != size_t(-1);
            all.append(in);
            expected += defined ? QString::fromUtf8(out, outAt - out) : QString(QChar::ReplacementCharacter);
        }
        iconv_close(converter);
        EXPECT_EQ(platform::decodeText(all, e.encoding), expected);
        for (int byte = 0; byte < 0x100; ++byte) {
            // Undefined bytes have no character to write back and are skipped. Using the byte as
            // an index relies on each byte having added exactly one UTF-16 unit to expected.
            if (expected.at(byte) != QChar::ReplacementCharacter) {
                EXPECT_EQ(platform::encodeText(expected.mid(byte, 1), e.encoding), all.mid(byte, 1)) << byte;
            }
        }
    }
}

TEST(TextFiles, InvalidBytesDecodeAsReplacementCharacter)
{
    const QString expected = QStringLiteral("a\uFFFDb");
    // The literal is split because b is a hex digit and would otherwise be read as part of the
    // \xFF escape.
    EXPECT_EQ(platform::decodeText(QByteArray("a\xFF" "b"), Encoding::Utf8), expected);
    EXPECT_EQ(platform::decodeText(QByteArray("a\x81" "b"), Encoding::WindowsLatin1), expected);   // undefined in CP1252
}

TEST(TextFiles, FilesRoundTripAndUtf8ByteOrderMarkIsDropped)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Daten.txt"));

    ASSERT_TRUE(platform::writeTextFile(path, QStringLiteral("Größe\r"), Encoding::MacCentralEurope));
    // ö is 9A and ß is A7 here, and the lone CR reaches the file untranslated.
    EXPECT_EQ(platform::readBinaryFile(path), QByteArray("Gr\x9A\xA7" "e\r"));
    EXPECT_EQ(platform::readTextFile(path, Encoding::MacCentralEurope), QStringLiteral("Größe\r"));

    ASSERT_TRUE(platform::writeBinaryFile(path, QByteArray("\xEF\xBB\xBF" "Maß")));
    EXPECT_EQ(platform::readTextFile(path), QStringLiteral("Maß"));
    // Only a UTF-8 file has a byte-order mark; in CP1252 the same bytes are text.
    EXPECT_EQ(platform::readTextFile(path, Encoding::WindowsLatin1), QStringLiteral("ï»¿MaÃŸ"));

    // A missing file and a folder both give nullopt, which a caller can tell from an empty file.
    EXPECT_EQ(platform::readTextFile(dir.filePath(QStringLiteral("fehlt.txt"))), std::nullopt);
    EXPECT_EQ(platform::readBinaryFile(dir.path()), std::nullopt);
}

// UTF-8 keeps every character as it is: a folder name in decomposed form (as macOS writes
// them) still names the same folder after the preferences were written.
TEST(TextFiles, Utf8KeepsDecomposedCharacters)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Velorin.pref"));
    // Composing would change this text in two places: u with U+0308 would become ü, and U+0387
    // would become U+00B7. That is why UTF-8 must not go through the composing that lets a
    // decomposed "ä" find its Latin-1 byte.
    const QString decomposed = QStringLiteral("#Sichern /Schu\u0308ler/Sicherung\u0387\n");
    ASSERT_TRUE(platform::writeTextFile(path, decomposed));
    EXPECT_EQ(platform::readTextFile(path), decomposed);
}

// Only the first of several byte-order marks is one; the next is the text's own character.
TEST(TextFiles, OneByteOrderMarkIsDroppedNotTwo)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Daten.txt"));
    ASSERT_TRUE(platform::writeBinaryFile(path, QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF" "Maß")));
    EXPECT_EQ(platform::readTextFile(path), QChar(0xFEFF) + QStringLiteral("Maß"));
    // decodeText keeps even a single mark: dropping it belongs to reading a file, not to decoding.
    EXPECT_EQ(platform::decodeText(QByteArray("\xEF\xBB\xBF" "x"), Encoding::Utf8), QChar(0xFEFF) + QStringLiteral("x"));
}

TEST(TextFiles, WriteIntoMissingFolderFailsAndCreatesNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fehlt/Daten.txt"));
    EXPECT_FALSE(platform::writeTextFile(path, QStringLiteral("x")));
    // The missing parent folder must not be created on the way to the failure.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("fehlt"))));
}

TEST(TextFiles, FailedWriteLeavesOldFileAsItWas)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Velorin.pref"));
    ASSERT_TRUE(platform::writeTextFile(path, QStringLiteral("alt\n")));

    bool written = true;
    {
        // The 5000 characters take 5000 bytes in UTF-8, far over the 16 allowed. The inner block
        // ends the limit's life before the checks below.
        FileSizeLimit limit(16);
        written = platform::writeTextFile(path, QString(5000, u'n'));
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(platform::readTextFile(path), QStringLiteral("alt\n"));
    // The listing would also show a temporary file left behind by the failed write.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Velorin.pref")});
}

// The disk fills up in the middle of a picture's digits: the old file stays as it was, nothing
// is left beside it, and the reason is a full disk.
TEST(TextFiles, WriteThatFailsInTheDigitsLeavesOldFileAndSaysTheDiskIsFull)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Brief.rtf"));
    ASSERT_TRUE(platform::writeBinaryFile(path, QByteArray("{\\rtf1 alt}")));
    platform::ByteChunks pieces;
    pieces.append("{\\rtf1 {\\pict ");
    // 400 KiB of data make 819200 hex digits. The limit of 307200 bytes below is thus reached well
    // after the 14 bytes of the opening and well before the closing braces.
    pieces.appendAsHex(QByteArray(400 * 1024, '\x5a'));
    pieces.append("}}");

    platform::WriteFailure failure = platform::WriteFailure::None;
    bool written = true;
    {
        FileSizeLimit limit(300 * 1024);
        written = platform::writeBinaryFile(path, pieces, &failure);
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(failure, platform::WriteFailure::Incomplete);
    EXPECT_EQ(platform::readBinaryFile(path), QByteArray("{\\rtf1 alt}"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Brief.rtf")});

    // The same pieces are written again without the limit, so the failed write must not have used
    // them up. failure still holds Incomplete here, and a successful write has to set it back to
    // None.
    ASSERT_TRUE(platform::writeBinaryFile(path, pieces, &failure));
    EXPECT_EQ(failure, platform::WriteFailure::None);
    // The digits are upper case: each byte 0x5a stands in the file as "5A".
    EXPECT_EQ(platform::readBinaryFile(path), "{\\rtf1 {\\pict " + QByteArray(400 * 1024, '\x5a').toHex().toUpper() + "}}");
}

TEST(TextFiles, SplitLines)
{
    // CR LF counts as one line end, a lone CR or LF as one each, and an end at the very end opens
    // no further line. So "a\r\r\nb\r\n" splits at CR, CR LF and CR LF into "a", an empty line and
    // "b", while an empty text has no lines at all.
    const struct {
        QString text;
        QStringList lines;
    } cases[] = {
        {QString(), {}},
        {QStringLiteral("a"), {QStringLiteral("a")}},
        {QStringLiteral("a\n"), {QStringLiteral("a")}},
        {QStringLiteral("a\r\nb\rc\nd"), {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}},
        {QStringLiteral("a\r\r\nb\r\n"), {QStringLiteral("a"), QString(), QStringLiteral("b")}},
        {QStringLiteral("\n\r"), {QString(), QString()}},   // LF then CR: two line ends
        {QStringLiteral("\r\n"), {QString()}},
        {QStringLiteral(" a ;b\t"), {QStringLiteral(" a ;b\t")}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(platform::splitLines(c.text), c.lines) << c.text.toStdString();
}

} // namespace
