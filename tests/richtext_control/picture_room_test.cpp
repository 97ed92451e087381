// A text takes pictures up to what the editor reads back when it is saved: a paste, drop or
// insertion that would take it past that is refused with one message, and the text stays.
#include "control_host.h"
#include "input_events.h"

#include "richtext/control/clipboard_text.h"
#include "richtext/model/ft_document.h"
#include "richtext/model/ft_picture.h"
#include "richtext/rtf/rtf_utilities.h"

#include "platform/dialogs.h"
#include "platform/input_limits.h"
#include "platform/picture.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace input_events;

namespace {

// At 24 by 16 pixels its encoded bytes are tiny, so whether it is refused depends on what the text
// already holds and not on the picture's own size.
QImage smallPicture()
{
    QImage image(24, 16, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    return image;
}

QByteArray smallPng()
{
    return platform::pictureToBytes(smallPicture(), "PNG");
}

// Pictures whose bytes together are as many as a text holds (their bytes shared: the test
// holds one picture's worth).
void fillWithPictures(VezevozadEzid &control)
{
    // Zero bytes are no real PNG, so size and format are set by hand below instead of being read
    // from them. Each copy of this QByteArray shares the one buffer as long as nobody writes to
    // it.
    const QByteArray bytes(platform::limits::PictureBytes, '\0');
    // Stops at the first total that reaches the limit. If the limit were 256 and one picture 100,
    // three passes would leave 300, so even an uneven division leaves no room for one more byte.
    for (qint64 held = 0; held < platform::limits::TextPictureBytes; held += bytes.size()) {
        auto file = std::make_shared<platform::EncodedPicture>();
        file->bytes = bytes;
        file->size = QSize(40, 30);
        file->format = "png";
        // Goes straight to the document, not through the control's own insertPicture, which is one
        // of the ways under test.
        control.getDoc()->insertPicture(std::make_shared<FTPicture>(&control, file, true));
    }
}

} // namespace

TEST(ControlPictureRoom, APictureBeyondWhatATextHoldsIsRefusedWithOneMessage)
{
    QTemporaryDir folder;
    const QString pngFile = folder.filePath(QStringLiteral("Foto.png"));
    {
        // The inner scope closes the file, which flushes its bytes to disk before a drop reads it
        // by its path.
        QFile file(pngFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(smallPng());
    }
    // The letters around the picture show that a refusal is whole: if only the picture were left
    // out, "xy" would still arrive and the comparison with the earlier text would fail.
    const QByteArray rtf = "{\\rtf1\\ansi x{\\pict\\pngblip " + RTFUtilities::binaryToHex(smallPng()) + "}y\\par}";
    const QString rtfFile = folder.filePath(QStringLiteral("Foto.rtf"));
    {
        QFile file(rtfFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(rtf);
    }
    const QByteArray xml = "<root><Paragraphs><FTParagraph><FTPicture t=\"png\" e=\"" + smallPng().toBase64()
        + "\"/></FTParagraph></Paragraphs></root>";
    const auto mime = [](const std::function<void(QMimeData &)> &fill) {
        // Allocated on the heap because QClipboard::setMimeData takes ownership. The drops below
        // keep their data on the stack, where it outlives the call that uses it.
        auto *data = new QMimeData;
        fill(*data);
        return data;
    };
    struct Case {
        const char *name;
        std::function<void(VezevozadEzid &)> insert;
    };
    // The lambdas capture the locals above by reference. Each runs twice per case, so it builds
    // its clipboard or drop data anew and does not rely on what the first run left.
    const Case cases[] = {
        {"paste of RTF", [&](VezevozadEzid &c) {
             QApplication::clipboard()->setMimeData(mime([&](QMimeData &d) { d.setData(QLatin1String(clipboard_text::kRtfType), rtf); }));
             c.editPasteAction();
         }},
        {"paste of document XML", [&](VezevozadEzid &c) {
             QApplication::clipboard()->setMimeData(
                 mime([&](QMimeData &d) { d.setData(QLatin1String(clipboard_text::kDocumentXmlType), xml); }));
             c.editPasteAction();
         }},
        {"paste of a picture", [&](VezevozadEzid &c) {
             QApplication::clipboard()->setMimeData(mime([](QMimeData &d) { d.setImageData(smallPicture()); }));
             c.editPasteAction();
         }},
        {"drop of a picture file", [&](VezevozadEzid &c) {
             QMimeData data;
             data.setUrls({QUrl::fromLocalFile(pngFile)});
             dropBehindText(c, data);
         }},
        {"drop of RTF", [&](VezevozadEzid &c) {
             QMimeData data;
             data.setData(QLatin1String(clipboard_text::kRtfType), rtf);
             dropBehindText(c, data);
         }},
        {"drop of an RTF file", [&](VezevozadEzid &c) {
             QMimeData data;
             data.setUrls({QUrl::fromLocalFile(rtfFile)});
             dropBehindText(c, data);
         }},
        {"insertion of a picture", [](VezevozadEzid &c) { c.insertPicture(smallPicture()); }},
        {"insertion of RTF", [&](VezevozadEzid &c) { c.insertRTF(rtf); }},
        {"insertion of document XML", [&](VezevozadEzid &c) { c.insertXML(QString::fromUtf8(xml)); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new control and dialog service for each case, so neither the filling pictures nor a
        // recorded message carries over to the next.
        EditHost host;
        platform::ScriptedDialogService dialogs;
        type(host.control, QStringLiteral("ab"));
        fillWithPictures(*host.control);
        host.control->update(true, true);
        const QString before = text(host.control);
        c.insert(*host.control);
        EXPECT_EQ(text(host.control), before);
        // Comparing the whole list checks the wording and also that there is exactly one message,
        // with no second one from a deeper step of the same paste.
        EXPECT_EQ(dialogs.messages(),
                  QStringList{QStringLiteral("Die Bilder werden nicht eingefügt: Ein Text hält Bilder bis zusammen 256 MB. | "
                                             "Mit mehr Bildern könnte der gesicherte Text nicht wieder geöffnet werden.")});
        // With room for it, the same is taken.
        host.control->setText(QStringLiteral("ab"));
        // setText has replaced the whole content, filling pictures included, so the same call now
        // finds room. This also guards against a way in that fails for some other reason and would
        // pass the refusal check.
        c.insert(*host.control);
        EXPECT_NE(text(host.control), QStringLiteral("ab"));
        // The one message is still the earlier refusal: the list is not cleared in between, so a
        // second refusal would make it two.
        EXPECT_EQ(dialogs.messages().size(), 1);
    }
}
