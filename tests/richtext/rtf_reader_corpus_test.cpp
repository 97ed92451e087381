// Replays the corpus and the findings of the RTF fuzz target through the very same reader,
// so every run of the tests guards them.
#define VELORIN_FUZZ_REPLAY
#include "../../fuzz/rtf_reader.cpp"

#include <QDir>

#include <gtest/gtest.h>

TEST(RtfReaderCorpus, EveryFileReadsWithoutFailure)
{
    const QString here = QStringLiteral(__FILE__);
    const QDir corpus(here.left(here.lastIndexOf(u'/')) + QStringLiteral("/../../fuzz/corpus/rtf_reader"));
    const QStringList files = corpus.entryList(QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    for (const QString &name : files) {
        QFile file(corpus.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        EXPECT_NO_THROW(readRtf(file.readAll())) << name.toStdString();
    }
}
