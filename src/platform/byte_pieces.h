#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QByteArrayView>

#include <functional>
#include <vector>

namespace platform {

// Two upper-case hexadecimal digits for each byte, written to `out` (twice the bytes' size).
void writeHexDigits(QByteArrayView bytes, char *out);

// Bytes in pieces, joined nowhere until they are handed on in order: a piece goes out as it
// is or, binary data such as a picture's, as two upper-case hexadecimal digits per byte, made
// a block at a time as the bytes are handed on, so that no whole copy in digits is ever held.
// The pieces share their bytes with whoever gave them.
class BytePieces {
public:
    BytePieces() = default;
    // The pieces of the list, each as it is: a list of byte arrays serves wherever pieces do.
    BytePieces(const QByteArrayList &pieces);

    void append(QByteArray bytes);
    void appendAsHex(QByteArray bytes);
    void append(BytePieces &&pieces);

    // The bytes handed on, the digits counted.
    qsizetype size() const;
    // All the bytes in one array, each piece let go once copied, so that the bytes are never
    // held twice.
    QByteArray join() &&;

    // Hands the bytes on in order to `take`, in blocks of at most `blockBytes` gathered in
    // one buffer, so that many small pieces make few blocks and digits are made a block at a
    // time; a piece as it is of a block's size or more goes on whole, without a copy. Stops and
    // answers false as soon as `take` answers false.
    using Take = std::function<bool(const char *data, qsizetype size)>;
    bool handOn(const Take &take, qsizetype blockBytes = 256 * 1024) const;

private:
    struct Piece {
        QByteArray bytes;
        bool asHex = false;
    };
    std::vector<Piece> pieces_;
};

} // namespace platform
