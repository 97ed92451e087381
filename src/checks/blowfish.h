#pragma once

#include <QByteArray>

#include <array>
#include <cstdint>

namespace platform {
class ByteBuffer;
}

// The Blowfish block cipher (64-bit blocks, 16 rounds, the published key schedule and tables)
// in electronic-codebook mode, working in place on a byte buffer. The course export encrypts
// its files with it; the grade program that reads them decrypts with the same layout:
// big-endian words, no chaining, and a padding of its own (Encrypt).
class Blowfish {
public:
    Blowfish();

    // Keys the cipher: every key starts again from the published tables, so the result depends
    // only on the key's bytes (repeated to 72 bytes; later bytes have no effect). An empty key
    // acts as a key of zero bytes.
    void Key(const QByteArray &key);

    // Pads the buffer with p bytes of value p (1 to 7) up to a multiple of 8 (none when it is
    // one already), then encrypts every block in place.
    void Encrypt(platform::ByteBuffer &buffer) const;

    // Decrypts every block in place and drops the last byte's value of bytes when it is 1 to 7.
    // Throws std::runtime_error when the size is not a multiple of 8; the buffer is unchanged.
    void Decrypt(platform::ByteBuffer &buffer) const;

    int Mode = 0;   // kept for the export's calling order; the cipher does not read it

    std::array<uint32_t, 18> P{};
    std::array<std::array<uint32_t, 256>, 4> S{};

private:
    uint32_t F(uint32_t x) const;
    void EncryptLong(uint32_t &L, uint32_t &R) const;
    void DecryptLong(uint32_t &L, uint32_t &R) const;
};
