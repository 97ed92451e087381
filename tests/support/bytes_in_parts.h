#pragma once

#include "platform/byte_source.h"

#include <limits>

// Bytes a reader takes as it takes a file's: never whole, and in parts of at most `part`
// bytes, however many it asks for; so a part may end anywhere in what the bytes hold. It
// counts the most of them handed out so far, and since it was last read from its start.
class BytesInParts final : public platform::ByteSource {
public:
    explicit BytesInParts(const QByteArray &bytes, qsizetype part = std::numeric_limits<qsizetype>::max())
        : bytes_(bytes), part_(part)
    {
    }
    qint64 size() const override { return bytes_.size(); }
    bool readOn(QByteArray &into, qsizetype most) override
    {
        const qsizetype count = qMin(qMin(most, part_), bytes_.size() - read_);
        if (count <= 0)
            return false;
        into.append(bytes_.constData() + read_, count);
        read_ += count;
        handedOut = qMax(handedOut, read_);
        handedOutSinceRestart = read_;
        return true;
    }
    void restart() override { read_ = handedOutSinceRestart = 0; }

    qint64 handedOut = 0;
    qint64 handedOutSinceRestart = 0;

private:
    QByteArray bytes_;
    qsizetype part_;
    qsizetype read_ = 0;
};
