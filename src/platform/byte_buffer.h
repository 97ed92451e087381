#pragma once

#include <QByteArray>

#include <cstdint>
#include <utility>

namespace platform {

// A block of bytes with byte and big-endian 32-bit word access. Reads outside the
// block give 0 and writes outside it are ignored; a word counts as outside unless all
// four of its bytes lie inside.
class ByteBuffer {
public:
    ByteBuffer() = default;
    explicit ByteBuffer(qsizetype size) : bytes_(size, '\0') {}
    explicit ByteBuffer(QByteArray bytes) : bytes_(std::move(bytes)) {}

    qsizetype size() const { return bytes_.size(); }
    void resize(qsizetype size) { bytes_.resize(size, '\0'); }

    uint8_t byte(qsizetype offset) const;
    void setByte(qsizetype offset, uint8_t value);
    uint32_t uint32BE(qsizetype offset) const;
    void setUint32BE(qsizetype offset, uint32_t value);

    const QByteArray &bytes() const { return bytes_; }

private:
    QByteArray bytes_;
};

} // namespace platform
