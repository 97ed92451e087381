#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QByteArrayView>

#include <functional>
#include <vector>

namespace platform {

// Two upper-case hexadecimal digits for each byte, written to `out` (twice the bytes' size).
void writeHexDigits(QByteArrayView bytes, char *out);

// Bytes in chunks, joined nowhere until they are handed on in order: a chunk goes out as it
// is or, binary data such as a picture's, as two upper-case hexadecimal digits per byte, made
// a block at a time as the bytes are handed on, so that no whole copy in digits is ever held.
// The chunks share their bytes with whoever gave them.
class ByteChunks {
public:
    ByteChunks() = default;
    // The chunks of the list, each as it is: a list of byte arrays serves wherever chunks do.
    ByteChunks(const QByteArrayList &chunks);

    void append(QByteArray bytes);
    void appendAsHex(QByteArray bytes);
    void append(ByteChunks &&chunks);

    // The bytes handed on, the digits counted.
    qsizetype size() const;
    // All the bytes in one array, each chunk let go once copied, so that the bytes are never
    // held twice.
    QByteArray join() &&;

    // Hands the bytes on in order to `take`, in blocks of at most `blockBytes` gathered in
    // one buffer, so that many small chunks make few blocks and digits are made a block at a
    // time; a chunk as it is of a block's size or more goes on whole, without a copy. Stops and
    // answers false as soon as `take` answers false.
    using Take = std::function<bool(const char *data, qsizetype size)>;
    bool handOn(const Take &take, qsizetype blockBytes = 256 * 1024) const;

private:
    struct Chunk {
        QByteArray bytes;
        bool asHex = false;
    };
    std::vector<Chunk> chunks_;
};

} // namespace platform
