/*
 * Encrypts and decrypts byte buffers in blocks of eight bytes. Key fills the subkeys P and the
 * boxes S, which both directions read, so it has to run before Encrypt or Decrypt. Each block is
 * read as two big-endian words, run through 16 rounds and written back to its place.
 */
#include "blowfish.h"

#include "blowfish_tables.h"

#include "platform/byte_buffer.h"

#include <stdexcept>
#include <utility>

Blowfish::Blowfish() = default;

uint32_t Blowfish::F(uint32_t x) const
{
    // The four bytes of x, highest first, each pick from their own box: 0x01020304 reads S[0][1],
    // S[1][2], S[2][3] and S[3][4]. The sums wrap at 32 bits.
    return ((S[0][x >> 24] + S[1][(x >> 16) & 0xFF]) ^ S[2][(x >> 8) & 0xFF]) + S[3][x & 0xFF];
}

void Blowfish::EncryptLong(uint32_t &L, uint32_t &R) const
{
    for (int i = 0; i < 16; ++i) {
        L ^= P[i];
        R ^= F(L);
        std::swap(L, R);
    }
    // Takes back the swap of the last round before the two remaining subkeys go in.
    std::swap(L, R);
    R ^= P[16];
    L ^= P[17];
}

void Blowfish::DecryptLong(uint32_t &L, uint32_t &R) const
{
    // The same rounds with the subkeys in reverse order, 17 down to 2, which undoes EncryptLong.
    for (int i = 17; i > 1; --i) {
        L ^= P[i];
        R ^= F(L);
        std::swap(L, R);
    }
    std::swap(L, R);
    R ^= P[1];
    L ^= P[0];
}

void Blowfish::Key(const QByteArray &key)
{
    S = BlowfishHelper::ORIG_S;
    qsizetype k = 0;
    for (int i = 0; i < 18; ++i) {
        uint32_t word = 0;
        // The key is read in a circle: the three bytes "abc" give the words "abca", "bcab", "cabc"
        // and so on.
        for (int n = 0; n < 4 && !key.isEmpty(); ++n) {
            word = (word << 8) | uint8_t(key.at(k));
            if (++k == key.size())
                k = 0;
        }
        P[i] = BlowfishHelper::ORIG_P[i] ^ word;
    }
    // L and R run on through both loops: each result replaces two entries and is the next input,
    // already under the changed tables. That makes 9 + 512 = 521 encryptions, whose order decides
    // the result.
    uint32_t L = 0;
    uint32_t R = 0;
    for (int i = 0; i < 18; i += 2) {
        EncryptLong(L, R);
        P[i] = L;
        P[i + 1] = R;
    }
    for (auto &box : S) {
        for (int j = 0; j < 256; j += 2) {
            EncryptLong(L, R);
            box[j] = L;
            box[j + 1] = R;
        }
    }
}

void Blowfish::Encrypt(platform::ByteBuffer &buffer) const
{
    // A buffer of 13 bytes gets three bytes of value 3 and becomes 16 long.
    const qsizetype remainder = buffer.size() % 8;
    if (remainder != 0) {
        const qsizetype pad = 8 - remainder;
        const qsizetype start = buffer.size();
        buffer.resize(start + pad);
        for (qsizetype i = start; i < buffer.size(); ++i)
            buffer.setByte(i, uint8_t(pad));
    }
    for (qsizetype i = 0; i < buffer.size(); i += 8) {
        uint32_t L = buffer.uint32BE(i);
        uint32_t R = buffer.uint32BE(i + 4);
        EncryptLong(L, R);
        buffer.setUint32BE(i, L);
        buffer.setUint32BE(i + 4, R);
    }
}

void Blowfish::Decrypt(platform::ByteBuffer &buffer) const
{
    if (buffer.size() % 8 != 0)
        throw std::runtime_error("The input should be a multiple of 8 bytes. The data has been corrupted!");
    for (qsizetype i = 0; i < buffer.size(); i += 8) {
        uint32_t L = buffer.uint32BE(i);
        uint32_t R = buffer.uint32BE(i + 4);
        DecryptLong(L, R);
        buffer.setUint32BE(i, L);
        buffer.setUint32BE(i + 4, R);
    }
    if (buffer.size() == 0)
        return;
    const uint8_t last = buffer.byte(buffer.size() - 1);
    if (last >= 1 && last <= 7)
        buffer.resize(buffer.size() - last);
}
