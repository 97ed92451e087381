// Bytes taken a part at a time, from memory or from a file: no part larger than asked, a file
// read only as far as it reached when it was opened, and read again from its first byte after
// a restart.
#include "platform/byte_source.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

const QByteArray kBytes = "{\\rtf1\\ansi Brief an die Eltern\\par}";

// All the source's bytes, taken in parts of at most `most`, each checked against it.
QByteArray readAll(platform::ByteSource &source, qsizetype most)
{
    QByteArray read;
    for (qsizetype before = 0; source.readOn(read, most); before = read.size())
        EXPECT_LE(read.size() - before, most);
    return read;
}

TEST(ByteSource, ReadsInPartsNoLargerThanAskedUpToItsSizeAtOpeningAndAgainAfterARestart)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("brief.rtf"));
    const auto change = [&path](const std::function<bool(QFile &)> &how) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(how(file));
    };
    const struct {
        const char *name;
        bool inFile;
        // Done to the file once its source is made.
        std::function<void()> meanwhile;
        // What the source gives; nothing: it raises ByteSourceError.
        std::optional<QByteArray> read;
    } cases[] = {
        {"in memory", false, [] {}, kBytes},
        {"a file", true, [] {}, kBytes},
        {"a file that grows", true, [&] { change([](QFile &f) { return f.seek(f.size()) && f.write("Nachtrag") == 8; }); }, kBytes},
        {"a file cut short", true, [&] { change([](QFile &f) { return f.resize(10); }); }, std::nullopt},
        {"a file emptied", true, [&] { change([](QFile &f) { return f.resize(0); }); }, std::nullopt},
    };
    for (const auto &c : cases) {
        for (const qsizetype most : {qsizetype(1), qsizetype(7), qsizetype(1) << 20}) {
            SCOPED_TRACE(testing::Message() << c.name << ", parts of " << most);
            {
                QFile file(path);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                ASSERT_EQ(file.write(kBytes), kBytes.size());
            }
            std::unique_ptr<platform::ByteSource> source;
            if (c.inFile) {
                auto fileBytes = std::make_unique<platform::FileBytes>(path);
                ASSERT_TRUE(fileBytes->isOpen());
                source = std::move(fileBytes);
            } else {
                source = std::make_unique<platform::BytesInMemory>(kBytes);
            }
            EXPECT_EQ(source->size(), kBytes.size());
            EXPECT_EQ(source->whole() != nullptr, !c.inFile);
            c.meanwhile();
            if (!c.read) {
                EXPECT_THROW(readAll(*source, most), platform::ByteSourceError);
                continue;
            }
            EXPECT_EQ(readAll(*source, most), *c.read);
            QByteArray after;
            EXPECT_FALSE(source->readOn(after, most));
            EXPECT_TRUE(after.isEmpty());
            source->restart();
            EXPECT_EQ(readAll(*source, most), *c.read);
        }
    }
}

TEST(ByteSource, BytesInMemoryAreSharedNotCopied)
{
    const platform::BytesInMemory source(kBytes);
    ASSERT_TRUE(source.whole());
    EXPECT_EQ(source.whole()->constData(), kBytes.constData());
}

TEST(ByteSource, AllBytesAreTheSourcesFromItsFirstWherePartsWereReadBefore)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("brief.rtf"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(kBytes), kBytes.size());
    }
    platform::FileBytes file(path);
    platform::BytesInMemory memory(kBytes);
    for (platform::ByteSource *source : std::initializer_list<platform::ByteSource *>{&file, &memory}) {
        QByteArray part;
        ASSERT_TRUE(source->readOn(part, 5));
        EXPECT_EQ(platform::allBytes(*source), kBytes);
    }
    EXPECT_EQ(platform::allBytes(memory).constData(), kBytes.constData());
}

} // namespace
