#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <stdexcept>

namespace platform {

// Bytes a reader takes a part at a time: from memory, or from a file that is never held whole
// while it is read.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // The bytes in all.
    virtual qint64 size() const = 0;
    // Appends the next bytes, at most `most` of them, to `into`; false when none are left.
    // Raises ByteSourceError when the bytes can no longer be read (a file gone or cut short).
    virtual bool readOn(QByteArray &into, qsizetype most) = 0;
    // All the bytes when they lie in memory (a reader then looks at them where they lie); else null.
    virtual const QByteArray *whole() const { return nullptr; }
    // The next byte read is the first again.
    virtual void restart() = 0;
};

// The bytes could not be read to their end.
class ByteSourceError : public std::runtime_error {
public:
    ByteSourceError() : std::runtime_error("the bytes could not be read to their end") {}
};

// Bytes in memory, shared with the caller (not copied).
class BytesInMemory final : public ByteSource {
public:
    explicit BytesInMemory(const QByteArray &bytes) : bytes_(bytes) {}
    qint64 size() const override { return bytes_.size(); }
    bool readOn(QByteArray &into, qsizetype most) override;
    const QByteArray *whole() const override { return &bytes_; }
    void restart() override { read_ = 0; }

private:
    QByteArray bytes_;
    qsizetype read_ = 0;
};

// The bytes of a file, as many as it held when it was opened: a file that grows meanwhile is
// read no further, one that shrinks raises ByteSourceError.
class FileBytes final : public ByteSource {
public:
    explicit FileBytes(const QString &path);
    // Whether the file could be opened.
    bool isOpen() const { return file_.isOpen(); }
    qint64 size() const override { return size_; }
    bool readOn(QByteArray &into, qsizetype most) override;
    void restart() override { read_ = 0; }

private:
    QFile file_;
    qint64 size_ = 0;
    qint64 read_ = 0;
};

// All the bytes of the source from its first: shared where they lie in memory, else read whole.
QByteArray allBytes(ByteSource &source);

} // namespace platform
