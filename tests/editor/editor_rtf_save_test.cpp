// The editor's RTF save writes the document's RTF bytes as they are: saving what was read
// from a saved file gives the same file, names in other scripts included.
#include "editor/editor_files.h"

#include "richtext/model/ft_document.h"
#include "richtext/model/ft_insertion_point.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/model/ft_style_run.h"
#include "richtext/model/rich_text_control.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct ReadDocument {
    RichTextControl control;
    FTDocument doc{&control, QColor(255, 255, 255)};

    explicit ReadDocument(const QByteArray &rtf)
    {
        control.setDoc(&doc);
        doc.deleteAll();
        doc.getInsertionPoint()->setInsertionPoint(0, 0, false, false);
        doc.setRTF(rtf);
    }
};

QByteArray savedRtf(const QByteArray &rtf, const QString &path)
{
    ReadDocument read(rtf);
    EXPECT_TRUE(editorfiles::saveRtf(read.doc, path));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

} // namespace

TEST(EditorRtfSave, SavingWhatWasReadGivesTheSameFile)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("Text.rtf"));
    const QByteArray first = savedRtf("{\\rtf1\\ansi\\ansicpg936{\\fonttbl{\\f0\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}}"
                                      "\\f0 \\'b2\\'e2\\'ca\\'d4 Gr\\u252?\\u223?e}",
                                      path);
    const QByteArray second = savedRtf(first, path);
    EXPECT_EQ(second, first);
    ReadDocument again(second);
    const auto *run = dynamic_cast<const FTStyleRun *>(again.doc.getParagraph(0)->getItem(0));
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->font(), QStringLiteral("\u5B8B\u4F53"));
    EXPECT_EQ(again.doc.getText(), QStringLiteral("\u6D4B\u8BD5 Gr\u00FC\u00DFe"));
}
