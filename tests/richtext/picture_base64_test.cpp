#include "richtext/model/picture_base64.h"

#include <gtest/gtest.h>

#include <random>

// The bytes a picture's Base64 text stands for are those QByteArray::fromBase64 gives, whatever
// stands among the digits and wherever: padding, line ends, bytes of no digit, "=" inside.
TEST(PictureBase64, GivesTheBytesQtGivesWhateverStandsAmongTheDigits)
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
    for (const QByteArray &text : texts)
        EXPECT_EQ(PictureBase64::bytesOf(text), QByteArray::fromBase64(text)) << text.toStdString();
}
