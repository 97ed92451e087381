#include "richtext/rtf/rtf_utilities.h"

#include <gtest/gtest.h>

// Every pair of digits is one byte; a pair that is not hexadecimal stops at its first other
// character, and an odd digit at the end is left over.
TEST(RtfUtilities, HexToBinary)
{
    struct Case {
        QByteArray hex;
        QByteArray binary;
    };
    const Case cases[] = {
        {"", ""},
        {"00ff7F", QByteArray("\x00\xff\x7f", 3)},
        {"aB", "\xab"},
        {"1g", "\x01"},
        {"g1", QByteArray(1, '\0')},
        {"414", "A"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RTFUtilities::hexToBinary(c.hex), c.binary) << c.hex.toStdString();
}
