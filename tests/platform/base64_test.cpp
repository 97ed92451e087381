// Base64 decoded a block at a time gives what QByteArray::fromBase64 gives, whatever the text
// holds; decoding a text of Base64 alone refuses any other character. Encoded onto the end of
// other bytes, it is what QByteArray::toBase64 gives.

#include "platform/base64.h"

#include <QString>
#include <gtest/gtest.h>

#include <random>

namespace {

QByteArray bytesOfEveryValue(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 37 + 11) % 256);
    return bytes;
}

// Base64 in lines of 76 characters, as mail writes it.
QByteArray inLines(const QByteArray &base64)
{
    QByteArray lines;
    for (qsizetype at = 0; at < base64.size(); at += 76)
        lines += base64.mid(at, 76) + "\r\n";
    return lines;
}

TEST(Base64, DecodesAsQtDoesAndRefusesOtherCharactersWhenAskedForBase64Alone)
{
    const QByteArray long1 = bytesOfEveryValue(3000).toBase64();
    struct Case {
        const char *name;
        QByteArray text;
        bool alone;   // of the alphabet and '=' alone
    };
    const Case cases[] = {
        {"empty", "", true},
        {"one to five bytes", "AQ==AQI=AQIDAQIDBA==AQIDBAU=", true},
        {"whole blocks", long1, true},
        {"each length cut off", long1.left(1001), true},
        {"no padding", "AQIDBAU", true},
        {"padding within", "QU=JD=RA", true},
        {"padding alone", "====", true},
        {"one character", "Q", true},
        {"lines of 76", inLines(bytesOfEveryValue(400).toBase64()), false},
        {"blanks and others", " QU JD\tRE!F*G", false},
        {"URL alphabet", "ab-_cd", false},
        {"beyond ASCII", "QUJD\xc3\xa4REVG", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray expected = QByteArray::fromBase64(c.text);
        EXPECT_EQ(platform::fromBase64(QByteArrayView(c.text)), expected);
        EXPECT_EQ(platform::fromBase64(QStringView(QString::fromLatin1(c.text))), expected);
        const std::optional<QByteArray> alone = platform::fromBase64Alone(QByteArrayView(c.text));
        EXPECT_EQ(alone.has_value(), c.alone);
        EXPECT_EQ(alone.value_or(expected), expected);
        const std::optional<QByteArray> aloneInText = platform::fromBase64Alone(QStringView(QString::fromLatin1(c.text)));
        EXPECT_EQ(aloneInText.has_value(), c.alone);
        EXPECT_EQ(aloneInText.value_or(expected), expected);
    }
}

// Characters beyond Latin-1 in a text are none of Base64's: one whose low byte is a letter of
// the alphabet is not taken for that letter.
TEST(Base64, ACharacterBeyondLatin1IsNoneOfTheAlphabet)
{
    const QString text = QStringLiteral("QUJD") + QChar(0x141) + QStringLiteral("REVG");   // low byte 'A'
    EXPECT_EQ(platform::fromBase64(QStringView(text)), QByteArray::fromBase64("QUJDREVG"));
    EXPECT_FALSE(platform::fromBase64Alone(QStringView(text)).has_value());
}

// Texts of random characters, of the alphabet and others, each length from 0 to 40.
TEST(Base64, RandomTextsDecodeAsQtDecodesThem)
{
    std::mt19937 random(7);
    const QByteArray characters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=== \n-_*";
    for (int round = 0; round < 2000; ++round) {
        QByteArray text(round % 41, Qt::Uninitialized);
        for (char &c : text)
            c = characters[int(random() % characters.size())];
        ASSERT_EQ(platform::fromBase64(QByteArrayView(text)), QByteArray::fromBase64(text)) << text.constData();
    }
}

// The bytes a picture's Base64 text stands for are those QByteArray::fromBase64 gives, whatever
// stands among the digits and wherever: padding, line ends, bytes of no digit, "=" inside.
TEST(Base64, GivesTheBytesQtGivesWhateverStandsAmongTheDigits)
{
    std::minstd_rand random(7);
    QByteArray bytes;
    for (int i = 0; i < 300; ++i)
        bytes += char(random());
    const QByteArray strays[] = {"\n", "\r\n", " ", "=", "==", "-", "_", "*", QByteArray(1, '\0'), "\x80", "\xFF", ".:"};
    QList<QByteArray> texts{"", "=", "Q", "QQ", "QQ=", "QQ==", "QUI=", "QUJD", "QUJDRA", "QUJDREVG", "QUJDREVGRw==",
                            "Q=Q=Q=Q=", "====QUJD"};
    for (const int length : {1, 2, 3, 5, 6, 7, 8, 9, 12, 13, 47, 300}) {
        const QByteArray base64 = bytes.left(length).toBase64();
        texts << base64;
        for (const QByteArray &stray : strays) {
            for (int at = 0; at <= qMin<int>(17, int(base64.size())); ++at) {
                QByteArray text = base64;
                for (qsizetype i = at; i <= text.size(); i += 11 + at)
                    text.insert(i, stray);
                texts << text;
            }
        }
    }
    for (const QByteArray &text : texts) {
        EXPECT_EQ(platform::fromBase64(text), QByteArray::fromBase64(text)) << text.toStdString();
        EXPECT_EQ(platform::fromBase64(QString::fromLatin1(text)), QByteArray::fromBase64(text)) << text.toStdString();
    }
}

// Bytes of each length up to 40 and a long run, encoded after bytes already held and after none.
TEST(Base64, EncodesOntoTheEndAsQtEncodes)
{
    for (const int length : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 20, 40, 3000}) {
        const QByteArray bytes = bytesOfEveryValue(length);
        for (const QByteArray &before : {QByteArray(), QByteArray("<t=\"")}) {
            QByteArray to = before;
            platform::appendBase64(to, bytes);
            EXPECT_EQ(to, before + bytes.toBase64()) << length;
        }
    }
}

} // namespace
