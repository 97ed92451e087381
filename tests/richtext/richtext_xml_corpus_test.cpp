// Replays the corpus and the findings of the document-XML fuzz target through the very
// same reader, so every run of the tests guards them.
#include "../../fuzz/richtext_xml.cpp"

#include <QDir>

#include <gtest/gtest.h>

TEST(RichtextXmlCorpus, EveryFileReadsWithoutFailure)
{
    const QString here = QStringLiteral(__FILE__);
    const QDir corpus(here.left(here.lastIndexOf(u'/')) + QStringLiteral("/../../fuzz/corpus/richtext_xml"));
    const QStringList files = corpus.entryList(QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    for (const QString &name : files) {
        QFile file(corpus.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        const QByteArray bytes = file.readAll();
        EXPECT_NO_THROW(LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(bytes.constData()),
                                               static_cast<size_t>(bytes.size())))
            << name.toStdString();
    }
}
