// The editor's RTF save writes the document's RTF bytes as they are: saving what was read
// from a saved file gives the same file, names in other scripts included.
#include "editor/editor_files.h"

#include "richtext/model/ft_document.h"
#include "richtext/model/ft_insertion_point.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/model/ft_style_run.h"
#include "richtext/model/rich_text_control.h"
#include "platform/picture.h"
#include "support/noise_picture.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The control is declared before the document because the document's initialiser takes its
// address. Members are destroyed in reverse, so the document also goes first.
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

// Reads the RTF into a fresh document, saves it and returns the file's bytes. The checks are
// EXPECT, since ASSERT needs a function returning void, so after a failed open the caller still
// goes on, with empty bytes.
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
    // The hand-written input is not in the writer's own form, so the comparison starts from the
    // first save. The same path is written over, but the first file's bytes are already in memory.
    const QByteArray second = savedRtf(first, path);
    EXPECT_EQ(second, first);
    // Two equal files could both have lost the same text, so the result is read once more and its
    // font and text are checked.
    ReadDocument again(second);
    const auto *run = dynamic_cast<const FTStyleRun *>(again.doc.getParagraph(0)->getItem(0));
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->font(), QStringLiteral("\u5B8B\u4F53"));
    EXPECT_EQ(again.doc.getText(), QStringLiteral("\u6D4B\u8BD5 Gr\u00FC\u00DFe"));
}

namespace {

QByteArray smallJpeg()
{
    QImage image(24, 16, QImage::Format_RGB32);
    image.fill(QColor(200, 120, 40));
    return platform::pictureToBytes(image, "JPEG");
}

QByteArray upperHex(const QByteArray &bytes) { return bytes.toHex().toUpper(); }

} // namespace

// A letter with pictures, saved, is the file the save has always written: the pictures' bytes
// as upper-case hex digits in their groups, the text and the tables around them as they were;
// and the in-memory RTF (the clipboard's) is the same bytes.
TEST(EditorRtfSave, LetterWithPicturesIsSavedByteForByte)
{
    const QByteArray png = noisePng(400, 300);
    // Noise hardly compresses, which keeps the picture above 307200 bytes and its hex above 614400
    // digits.
    ASSERT_GT(png.size(), 300 * 1024);
    const QByteArray jpeg = smallJpeg();
    const QByteArray letter = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}{\\f1 Georgia;}}{\\colortbl;\\red200\\green0\\blue0;}"
                              "\\f0\\fs24 Sehr geehrte Frau M\\'fcller,\\par "
                              "{\\pict\\pngblip\\picw400\\pich300\\picwgoal3000\\pichgoal2250 "
        + upperHex(png) + "}\\par {\\f1\\cf1 Gr\\'fc\\'dfe} und {\\pict\\jpegblip\\picw24\\pich16 " + upperHex(jpeg)
        + "} \\'84Zitat\\'93\\par Ende}";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("Brief.rtf"));
    ReadDocument read(letter);
    ASSERT_TRUE(editorfiles::saveRtf(read.doc, path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    // Colour 2 in the written table is white, the background the document was made with.
    const QByteArray paragraph = "{\\pard \\ql \\sl240 \\slmult1 \\cbpat2 ";
    const QByteArray expected
        = "{\\rtf1 \\ansi \\deff0 {\\fonttbl {\\f0\\fnil Arial;}{\\f1\\fnil Georgia;}}{\\colortbl ;\\red0\\green0\\blue0;"
          "\\red255\\green255\\blue255;\\red200\\green0\\blue0;}\\margl1440 \\margr1440 \\margt1440 \\margb1440 "
          "\\paperw12240 \\paperh15840 "
        + paragraph + "{\\f0 \\fs24 Sehr geehrte Frau M\\'fcller,}\\par}" + paragraph
        + "{\\f0 \\fs24 }{{\\pict \\pngblip \\picw400 \\pich300 \\picwgoal3000\\pichgoal2260 " + upperHex(png)
        + "}}{\\f0 \\fs24 }\\par}" + paragraph + "{\\f1 \\fs24 \\cf3 Gr\\'fc\\'dfe}{\\f0 \\fs24  und }"
        + "{{\\pict \\jpegblip \\picw24 \\pich16 " + upperHex(jpeg) + "}}{\\f0 \\fs24  \\uc0\\u8222 Zitat\\ldblquote }\\par}"
        + paragraph + "{\\f0 \\fs24 Ende}}}";
    EXPECT_EQ(saved, expected);
    EXPECT_EQ(read.doc.getRTF(), expected);
}
