// A letter holding photos larger together than the editor's text limit: what the editor writes
// of it opens again, through "Text laden", as the kept text and as a kept text set aside.

#include "editor_window_fixture.h"

#include "editor/editor_files.h"
#include "editor/kept_text.h"
#include "platform/input_limits.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/model/ft_picture.h"
#include "support/program_folder.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageWriter>

#include <functional>

namespace {

const QString kGreeting = QStringLiteral("Liebe Eltern, hier die Fotos vom Ausflug. Grüße");

// A 20-megapixel photo of noise, which JPEG cannot make small: its encoded bytes.
QByteArray noisePhoto(quint32 seed)
{
    QImage image(5472, 3648, QImage::Format_RGB32);
    quint32 state = seed;
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<quint32 *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            line[x] = state | 0xFF000000u;
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(90);
    writer.write(image);
    return bytes;
}

// Three photos, made once for all tests of the program (making them takes seconds).
const QList<QByteArray> &photos()
{
    static const QList<QByteArray> made = {noisePhoto(1), noisePhoto(2), noisePhoto(3)};
    return made;
}

class LetterWithPhotosTest : public EditorWindowTest {
protected:
    // The letter: each photo in a paragraph of its own, then a greeting; its text is kept.
    void writeLetter()
    {
        window().TestDisplay()->setText(QString());
        for (const QByteArray &photo : photos()) {
            doc().insertPicture(std::make_shared<FTPicture>(window().TestDisplay(),
                                                            std::make_shared<const platform::EncodedPicture>(platform::encodedPicture(photo)),
                                                            true));
            doc().insertString(QStringLiteral("\r"), nullptr);
        }
        doc().insertString(kGreeting, nullptr);
        window().markDirty(true);
        text_ = doc().getText();
        ASSERT_TRUE(text_.endsWith(kGreeting));
        ASSERT_TRUE(pictureBytes() == photos());
    }
    // The pictures' bytes, in the order of the text.
    QList<QByteArray> pictureBytes()
    {
        QList<QByteArray> found;
        for (int i = 0; i < doc().getParagraphCount(); ++i) {
            const FTParagraph *paragraph = doc().getParagraph(i);
            for (int item = 0; item < paragraph->getItemCount(); ++item) {
                if (auto *picture = dynamic_cast<FTPicture *>(paragraph->getItem(item)))
                    found.push_back(picture->encoding().bytes);
            }
        }
        return found;
    }
    void expectTheLetter()
    {
        EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'\n').toStdString();
        EXPECT_EQ(doc().getText(), text_);
        EXPECT_TRUE(pictureBytes() == photos());
    }
    static void expectBeyondTheTextLimit(const QString &file)
    {
        ASSERT_GT(QFileInfo(file).size(), platform::limits::TextCharacters);
    }

    TemporaryProgramFolder programFolder;
    QString text_;
};

// Saved as RTF, or kept as document XML that an earlier version could not open and set aside
// under a name of its own: the letter opens through "Text laden".
TEST_F(LetterWithPhotosTest, SavedAsRtfOrSetAsideItOpensThroughTextLaden)
{
    struct Case {
        QString file;
        std::function<bool(FTDocument &, const QString &, platform::WriteFailure *)> save;
    };
    const Case cases[] = {
        {path(QStringLiteral("Brief.rtf")), editorfiles::saveRtf},
        {programFolder.file(QStringLiteral("Ungesicherter Text (nicht geöffnet).xml")), editorfiles::saveDocumentXml},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        writeLetter();
        ASSERT_TRUE(c.save(doc(), c.file, nullptr));
        expectBeyondTheTextLimit(c.file);
        window().TestDisplay()->setText(QString());
        dialogs.answer(QStringLiteral("Ersetzen"));   // the emptied text is a changed one
        dialogs.answer(c.file);
        click("StyledTextLaden");
        expectTheLetter();
        EXPECT_EQ(window().currentFile(), c.file);
        QFile::remove(c.file);
    }
}

TEST_F(LetterWithPhotosTest, ItsKeptTextIsOfferedAndOpens)
{
    writeLetter();
    TestWindow::keepTextForNextStart();
    delete TestWindow::openWindow();   // the session ends
    expectBeyondTheTextLimit(KeptText::path());
    dialogs.answer(QStringLiteral("Öffnen"));
    TestWindow::offerKeptText();
    ASSERT_TRUE(TestWindow::openWindow());
    EXPECT_EQ(dialogs.questions().size(), 1);
    expectTheLetter();
    EXPECT_TRUE(window().isDirty());
}

} // namespace
