/*
 * Checks the Blowfish cipher against known answers and pins down its padding and key handling. Key
 * sets up the subkeys, then Encrypt and Decrypt change a ByteBuffer in place. Text is padded only
 * when its length is no multiple of 8, so Decrypt can tell padding from text by the last byte
 * alone; several tests hold the borders of that rule.
 */
#include "checks/blowfish.h"
#include "checks/blowfish_tables.h"

#include "platform/byte_buffer.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

QByteArray hex(const char *digits)
{
    return QByteArray::fromHex(digits);
}

QByteArray encrypted(const QByteArray &key, const QByteArray &plain)
{
    Blowfish cipher;
    cipher.Key(key);
    platform::ByteBuffer buffer(plain);
    cipher.Encrypt(buffer);
    return buffer.bytes();
}

// The first and last entries of both tables are compared, so a shift in between shows at the end.
TEST(Blowfish, TablesAreThePublishedOnes)
{
    EXPECT_EQ(BlowfishHelper::ORIG_P[0], 0x243F6A88u);
    EXPECT_EQ(BlowfishHelper::ORIG_P[17], 0x8979FB1Bu);
    EXPECT_EQ(BlowfishHelper::ORIG_S[0][0], 0xD1310BA6u);
    EXPECT_EQ(BlowfishHelper::ORIG_S[3][255], 0x3AC372E6u);
}

TEST(Blowfish, PublishedTestVectors)
{
    const struct {
        const char *key, *plain, *cipher;
    } vectors[] = {
        {"0000000000000000", "0000000000000000", "4EF997456198DD78"},
        {"FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF", "51866FD5B85ECB8A"},
        {"3000000000000000", "1000000000000001", "7D856F9A613063F2"},
        {"1111111111111111", "1111111111111111", "2466DD878B963C9D"},
        {"0123456789ABCDEF", "1111111111111111", "61F9C3802281B096"},
        {"FEDCBA9876543210", "0123456789ABCDEF", "0ACEAB0FC6A0A28D"},
    };
    for (const auto &v : vectors) {
        // Each plain text is one whole block, so no padding is added and the result is exactly the
        // 8 bytes listed.
        EXPECT_EQ(encrypted(hex(v.key), hex(v.plain)).toHex().toUpper(), QByteArray(v.cipher)) << v.key;
        Blowfish cipher;
        cipher.Key(hex(v.key));
        platform::ByteBuffer buffer(hex(v.cipher));
        cipher.Decrypt(buffer);
        // A last plain byte of 1 to 7 would be taken for padding; these vectors end otherwise or in 0x01.
        if (hex(v.plain).endsWith('\x01'))
            EXPECT_EQ(buffer.bytes(), hex(v.plain).chopped(1)) << v.key;
        else
            EXPECT_EQ(buffer.bytes(), hex(v.plain)) << v.key;
    }
}

TEST(Blowfish, PaddingRoundTrips)
{
    Blowfish cipher;
    cipher.Key("K7pw");
    // Sizes round up to whole blocks: 7 bytes become 8, 8 stay 8, 9 become 16, and nothing stays
    // nothing. The last text has 12 bytes and gets 4 of padding behind its own final \r.
    const struct {
        QByteArray plain;
        qsizetype encryptedSize;
    } cases[] = {{"", 0}, {"a", 8}, {"abcdefg", 8}, {"abcdefgh", 8}, {"abcdefghi", 16}, {"Zeile\rZeile\r", 16}};
    for (const auto &c : cases) {
        platform::ByteBuffer buffer(c.plain);
        cipher.Encrypt(buffer);
        EXPECT_EQ(buffer.size(), c.encryptedSize) << c.plain.constData();
        cipher.Decrypt(buffer);
        EXPECT_EQ(buffer.bytes(), c.plain);
    }
}

TEST(Blowfish, PadBytesCarryTheirCount)
{
    Blowfish cipher;
    cipher.Key("K7pw");
    platform::ByteBuffer buffer(QByteArray("a"));
    cipher.Encrypt(buffer);
    // Decrypt block by block without the padding rule: decrypt a copy padded by hand.
    platform::ByteBuffer byHand(QByteArray("a\x07\x07\x07\x07\x07\x07\x07", 8));
    // The copy already fills a block, so Encrypt adds nothing to it; equal results show that "a"
    // was filled up with seven bytes of value 7.
    cipher.Encrypt(byHand);
    EXPECT_EQ(buffer.bytes(), byHand.bytes());
}

TEST(Blowfish, DecryptRemovesOnlyALastByteOfOneToSeven)
{
    Blowfish cipher;
    cipher.Key("K7pw");
    // Only the last byte counts, not the ones before it: 5 behind "1234567" leaves 8 - 5 = 3
    // bytes. 0 and 8 lie just outside the range and remove nothing.
    const struct {
        char last;
        qsizetype kept;
    } cases[] = {{'\0', 8}, {'\x05', 3}, {'\x08', 8}, {'\r', 8}, {'z', 8}};
    for (const auto &c : cases) {
        QByteArray plain("1234567");
        plain.append(c.last);
        platform::ByteBuffer buffer(plain);
        cipher.Encrypt(buffer);
        cipher.Decrypt(buffer);
        EXPECT_EQ(buffer.size(), c.kept) << int(c.last);
    }
}

TEST(Blowfish, DecryptRefusesAPartialBlock)
{
    Blowfish cipher;
    cipher.Key("K7pw");
    platform::ByteBuffer buffer(QByteArray(12, 'x'));
    try {
        cipher.Decrypt(buffer);
        FAIL() << "no error";
    } catch (const std::runtime_error &error) {
        EXPECT_STREQ(error.what(), "The input should be a multiple of 8 bytes. The data has been corrupted!");
    }
    // The length is checked before anything is written: even the first whole block of the 12 bytes
    // is unchanged.
    EXPECT_EQ(buffer.bytes(), QByteArray(12, 'x'));
}

TEST(Blowfish, KeysThatRepeatToTheSameBytesGiveTheSameCipher)
{
    const QByteArray block("abcdefgh");
    EXPECT_EQ(encrypted("ab", block), encrypted("abab", block));
    // The 18 subkeys of 4 bytes take 72 key bytes, so the 73rd has no effect.
    EXPECT_EQ(encrypted(QByteArray(72, 'k') + "x", block), encrypted(QByteArray(72, 'k') + "y", block));
    EXPECT_NE(encrypted("abc", block), encrypted("abd", block));
    // Equal plain blocks give equal cipher blocks: no chaining.
    const QByteArray twice = encrypted("K7pw", block + block);
    EXPECT_EQ(twice.left(8), twice.mid(8));

    // Setting a second key must start again from the original tables, leaving no trace of the
    // first.
    Blowfish rekeyed;
    rekeyed.Key("other");
    rekeyed.Key("K7pw");
    Blowfish fresh;
    fresh.Key("K7pw");
    EXPECT_EQ(rekeyed.P, fresh.P);
    EXPECT_EQ(rekeyed.S, fresh.S);
}

TEST(Blowfish, KeyBytesRunOnFromWordToWord)
{
    // With the key x y z the words gathered for the first two subkeys are x y z x and y z x y:
    // the same subkeys arise from the 72-byte key written out.
    QByteArray spelled;
    // 72 is a multiple of 3, so the loop stops at exactly 24 copies of the key.
    while (spelled.size() < 72)
        spelled.append("xyz");
    const QByteArray block("12345678");
    EXPECT_EQ(encrypted("xyz", block), encrypted(spelled.left(72), block));
}

} // namespace
