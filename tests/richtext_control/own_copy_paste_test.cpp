// A photo copied in the program and pasted in it again arrives as the clipboard's document XML
// would bring it, with its file's very bytes: nothing of it is encoded, copied or decoded on
// the way. The paste undoes and redoes, and the text's XML (its kept copy) holds the photo's data.
#include "control_host.h"

#include "richtext/control/clipboard_text.h"
#include "richtext/model/ft_document.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/model/ft_picture.h"
#include "richtext/rtf/rtf_utilities.h"

#include "platform/picture.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QXmlStreamWriter>

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

namespace {

const QString kXmlType = QLatin1String(clipboard_text::kDocumentXmlType);

QByteArray grainJpeg()
{
    QImage image(48, 32, QImage::Format_RGB32);
    std::mt19937 random(5);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(int(random() % 256), int(random() % 256), int(random() % 256)));
    }
    return platform::pictureToBytes(image, "JPEG", 95);
}

std::vector<const FTPicture *> picturesIn(const VezevozadEzid &control)
{
    std::vector<const FTPicture *> pictures;
    const FTDocument &document = *control.getDoc();
    for (int p = 0; p < document.getParagraphCount(); ++p) {
        const FTParagraph *paragraph = document.getParagraph(p);
        for (int i = 0; i < paragraph->getItemCount(); ++i) {
            if (const auto *picture = dynamic_cast<const FTPicture *>(paragraph->getItem(i)))
                pictures.push_back(picture);
        }
    }
    return pictures;
}

QString elementOf(const FTPicture &picture)
{
    QString xml;
    QXmlStreamWriter writer(&xml);
    picture.getXML(writer);
    return xml;
}

// "Kurs", the photo of the RTF picture words, "Ende"; the photo selected and copied with its
// flavours as the clipboard offers them to other programs.
struct CopiedPhoto {
    std::unique_ptr<EditHost> host = std::make_unique<EditHost>();
    QByteArray flavourXml;

    CopiedPhoto(const QByteArray &jpeg, const QByteArray &words)
    {
        host->control->setRTF("{\\rtf1\\ansi Kurs\\par {\\pict\\jpegblip" + words + ' ' + RTFUtilities::binaryToHex(jpeg)
                              + "}\\par Ende\\par}");
        host->control->update(true, true);
        FTDocument &doc = *host->control->getDoc();
        doc.setSelectionRange(1, 0, 1, 1);
        host->control->editCopyAction();
        flavourXml = QApplication::clipboard()->mimeData()->data(kXmlType);
    }
};

} // namespace

TEST(ControlOwnCopyPaste, APastedPhotoKeepsTheBytesOfTheOneCopied)
{
    const QByteArray jpeg = grainJpeg();
    const struct {
        const char *name;
        QByteArray words;
    } photos[] = {{"at its own size", ""},
                  {"shown larger", "\\picwgoal1440\\pichgoal960"},
                  {"stating another size", "\\picw24\\pich16"}};
    for (const auto &photo : photos) {
        for (const bool sourceGone : {false, true}) {
            SCOPED_TRACE(std::string(photo.name) + (sourceGone ? ", into another text after its own has gone" : ""));
            CopiedPhoto copied(jpeg, photo.words);
            ASSERT_EQ(picturesIn(*copied.host->control).size(), 1U);
            const FTPicture &original = *picturesIn(*copied.host->control)[0];
            const QByteArray originalBytes = original.encoding().bytes;
            ASSERT_EQ(originalBytes, jpeg);
            // Other programs get the photo's data in the document XML.
            EXPECT_TRUE(copied.flavourXml.contains(jpeg.toBase64()));

            // What the XML on the clipboard makes of it, read as a paste reads it.
            EditHost byXml;
            byXml.control->getDoc()->insertXml(QString::fromUtf8(copied.flavourXml), false, false);
            ASSERT_EQ(picturesIn(*byXml.control).size(), 1U);
            const QString expected = elementOf(*picturesIn(*byXml.control)[0]);

            EditHost other;
            VezevozadEzid *target = sourceGone ? other.control : copied.host->control;
            if (sourceGone)
                copied.host.reset();
            target->getDoc()->deselectAll();
            target->getDoc()->moveInsertionPointToEnd(true);
            const QString before = target->getXML();
            target->editPasteAction();
            const std::vector<const FTPicture *> pictures = picturesIn(*target);
            ASSERT_EQ(pictures.size(), sourceGone ? 1U : 2U);
            const FTPicture &pasted = *pictures.back();
            EXPECT_EQ(elementOf(pasted), expected);
            EXPECT_EQ(pasted.encoding().bytes, jpeg);
            EXPECT_EQ(pasted.encoding().bytes.constData(), originalBytes.constData());
            EXPECT_TRUE(target->getXML().contains(QString::fromLatin1(jpeg.toBase64())));
            const QString pastedXml = target->getXML();
            for (int round = 0; round < 2; ++round) {
                target->editUndoAction();
                EXPECT_EQ(target->getXML(), before);
                target->editRedoAction();
                EXPECT_EQ(target->getXML(), pastedXml);
            }
        }
    }
}

// Document XML from elsewhere that names a file beside it names nothing: the picture shows as a
// placeholder of its size, as one without data.
TEST(ControlOwnCopyPaste, XmlFromElsewhereNamingAFileBesideItGetsAPlaceholder)
{
    CopiedPhoto copied(grainJpeg(), "");
    EditHost target;
    auto *data = new QMimeData;
    data->setData(kXmlType, "<?xml version=\"1.0\"?><root><Paragraphs><FTParagraph><FTPicture t=\"jpeg\" ea=\"0\" w=\"48\" "
                            "h=\"32\"/></FTParagraph></Paragraphs></root>");
    QApplication::clipboard()->setMimeData(data);
    target.control->editPasteAction();
    const std::vector<const FTPicture *> pictures = picturesIn(*target.control);
    ASSERT_EQ(pictures.size(), 1U);
    EXPECT_TRUE(pictures[0]->isPlaceholder());
    EXPECT_TRUE(pictures[0]->encoding().bytes.isEmpty());
}
