#pragma once

#include "platform/byte_source.h"

#include <QByteArray>

// Bytes in memory handed out as a file's are, a part at a time and never whole, with the most
// of them handed out so far.
class BytesInParts final : public platform::ByteSource {
public:
    explicit BytesInParts(const QByteArray &bytes) : bytes_(bytes) {}
    qint64 size() const override { return bytes_.size(); }
    bool readOn(QByteArray &into, qsizetype most) override
    {
        const qsizetype before = into.size();
        const bool read = bytes_.readOn(into, most);
        read_ += into.size() - before;
        handedOut = qMax(handedOut, read_);
        return read;
    }
    void restart() override
    {
        bytes_.restart();
        read_ = 0;
    }

    qint64 handedOut = 0;

private:
    platform::BytesInMemory bytes_;
    qint64 read_ = 0;
};
