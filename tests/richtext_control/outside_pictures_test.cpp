// A picture from outside, pasted or dropped, is inserted or refused with one message, and a
// drop is accepted exactly when something went in: a picture beyond what every picture reader
// takes, as a file or as data, and anything dropped onto a photo of the text.
#include "picture_host.h"
#include "support/hostile_files.h"

#include "platform/dialogs.h"
#include "platform/input_limits.h"
#include "platform/picture.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>

using namespace input_events;

namespace {

QByteArray smallPng()
{
    QImage image(24, 16, QImage::Format_ARGB32);
    image.fill(Qt::green);
    return platform::pictureToBytes(image, "PNG");
}

// A JPEG of a few hundred bytes whose header states more pixels than a picture may hold.
QByteArray jpegBeyondThePixels()
{
    return hostile::jpegClaiming(QSize(9000, 9000));
}

// A PNG followed by zeros, as some programs write them: more bytes than a picture may hold.
QByteArray pngBeyondTheBytes()
{
    return smallPng() + QByteArray(platform::limits::PictureBytes, '\0');
}

enum class Road { Paste, DropBehindText, DropOntoPhoto };

// The data offered to the text by the road; answers whether a drop was accepted (a paste: false).
bool offer(PictureHost &host, Road road, QMimeData *data)
{
    if (road == Road::Paste) {
        QApplication::clipboard()->setMimeData(data);
        host.control->editPasteAction();
        return false;
    }
    const std::unique_ptr<QMimeData> held(data);
    const QRect photo = host.pictureRect();
    const QPoint at = road == Road::DropOntoPhoto ? QPoint(photo.left() + photo.width() * 3 / 4, photo.center().y())
                                                   : QPoint(600, photo.bottom() - 4);   // behind "cd"
    QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(host.control, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(host.control, &move);
    QDropEvent drop(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(host.control, &drop);
    return drop.isAccepted() && drop.dropAction() != Qt::IgnoreAction;
}

QMimeData *filesData(const QStringList &paths)
{
    auto *data = new QMimeData;
    QList<QUrl> urls;
    for (const QString &path : paths)
        urls << QUrl::fromLocalFile(path);
    data->setUrls(urls);
    return data;
}

// A picture another program offers, as the system hands it on: its bytes in their own type, and
// an image Qt could read from them.
QMimeData *pictureData(const char *type, const QByteArray &bytes)
{
    auto *data = new QMimeData;
    data->setData(QLatin1String(type), bytes);
    data->setData(QStringLiteral("application/x-qt-image"), bytes);
    return data;
}

QString tooLarge(const QString &path = QString())
{
    const QString picture = path.isEmpty() ? QStringLiteral("Das Bild") : "Das Bild „" + QDir::toNativeSeparators(path) + "“";
    return picture + QStringLiteral(" ist zu groß: Eingefügt werden Bilder bis 64 MB mit bis zu 67 Millionen Bildpunkten. | "
                                    "Mit einem größeren Bild könnte der gesicherte Text nicht wieder geöffnet werden.");
}

} // namespace

TEST(ControlOutsidePictures, APictureIsInsertedOrRefusedWithOneMessageAndTheDropSaysWhich)
{
    QTemporaryDir folder;
    const auto file = [&folder](const char *name, const QByteArray &bytes, qint64 size = 0) {
        QFile made(folder.filePath(QLatin1String(name)));
        EXPECT_TRUE(made.open(QIODevice::WriteOnly));
        made.write(bytes);
        if (size > 0) {
            EXPECT_TRUE(made.resize(size));   // sparse: no time to write it
        }
        return made.fileName();
    };
    const QString large = file("Gross.png", smallPng(), platform::limits::PictureBytes + 1);
    const QString huge = file("Riesig.jpg", jpegBeyondThePixels());
    const QString small = file("Klein.png", smallPng());
    const QString note = file("Notiz.txt", "Notiz");
    struct Case {
        const char *name;
        Road road;
        std::function<QMimeData *()> data;
        QString text;   // afterwards; "ab#cd" as before
        QStringList messages;
    };
    const Case cases[] = {
        {"drop of a picture file beyond the bytes", Road::DropBehindText, [&] { return filesData({large}); },
         QStringLiteral("ab#cd"), {tooLarge(large)}},
        {"drop of a picture file beyond the pixels", Road::DropBehindText, [&] { return filesData({huge}); },
         QStringLiteral("ab#cd"), {tooLarge(huge)}},
        {"drop of picture data beyond the bytes", Road::DropBehindText,
         [] { return pictureData("image/png", pngBeyondTheBytes()); }, QStringLiteral("ab#cd"), {tooLarge()}},
        {"drop of picture data beyond the pixels", Road::DropBehindText,
         [] { return pictureData("image/jpeg", jpegBeyondThePixels()); }, QStringLiteral("ab#cd"), {tooLarge()}},
        {"paste of picture data beyond the bytes", Road::Paste,
         [] { return pictureData("image/png", pngBeyondTheBytes()); }, QStringLiteral("ab#cd"), {tooLarge()}},
        {"paste of picture data beyond the pixels", Road::Paste,
         [] { return pictureData("image/jpeg", jpegBeyondThePixels()); }, QStringLiteral("ab#cd"), {tooLarge()}},
        {"drop of a picture file beyond the bytes onto the photo", Road::DropOntoPhoto,
         [&] { return filesData({large}); }, QStringLiteral("ab#cd"), {tooLarge(large)}},
        {"drop of two files, one beyond the bytes", Road::DropBehindText, [&] { return filesData({large, small}); },
         QStringLiteral("ab#cd#"), {tooLarge(large)}},
        {"drop of a picture file", Road::DropBehindText, [&] { return filesData({small}); }, QStringLiteral("ab#cd#"), {}},
        {"drop of a picture file onto the photo", Road::DropOntoPhoto, [&] { return filesData({small}); },
         QStringLiteral("ab##cd"), {}},
        {"drop of picture data onto the photo", Road::DropOntoPhoto,
         [] { return pictureData("image/png", smallPng()); }, QStringLiteral("ab##cd"), {}},
        {"drop of a text file onto the photo", Road::DropOntoPhoto, [&] { return filesData({note}); },
         QStringLiteral("ab#Notizcd"), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PictureHost host;
        platform::ScriptedDialogService dialogs;
        const bool accepted = offer(host, c.road, c.data());
        EXPECT_EQ(text(host.control), c.text);
        EXPECT_EQ(dialogs.messages(), c.messages);
        if (c.road != Road::Paste) {
            EXPECT_EQ(accepted, c.text != QStringLiteral("ab#cd"));
        }
    }
}

// The source of a drag from another program learns what became of it from the answer to the
// drop: a refused picture is answered as nothing taken, whatever the drag offered, so that a
// source that moves keeps its file; a picture taken is answered with an action the source
// offered.
TEST(ControlOutsidePictures, TheDragSourceIsAnsweredWhetherThePictureWentIn)
{
    QTemporaryDir folder;
    QFile large(folder.filePath(QStringLiteral("Gross.png")));
    ASSERT_TRUE(large.open(QIODevice::WriteOnly));
    large.write(smallPng());
    ASSERT_TRUE(large.resize(platform::limits::PictureBytes + 1));   // sparse: no time to write it
    large.close();
    struct Case {
        const char *name;
        std::function<QMimeData *()> data;
        bool taken;
    };
    const Case cases[] = {
        {"picture data beyond the bytes", [] { return pictureData("image/png", pngBeyondTheBytes()); }, false},
        {"picture data beyond the pixels", [] { return pictureData("image/jpeg", jpegBeyondThePixels()); }, false},
        {"a picture file beyond the bytes", [&] { return filesData({large.fileName()}); }, false},
        {"picture data within the limits", [] { return pictureData("image/png", smallPng()); }, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (const Qt::DropActions offered : {Qt::DropActions(Qt::MoveAction), Qt::CopyAction | Qt::MoveAction}) {
            SCOPED_TRACE(int(offered));
            PictureHost host;
            platform::ScriptedDialogService dialogs;
            const std::unique_ptr<QMimeData> data(c.data());
            const QPoint at(600, host.pictureRect().bottom() - 4);   // behind "cd"
            QDragEnterEvent enter(at, offered, data.get(), Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(host.control, &enter);
            EXPECT_TRUE(enter.isAccepted());
            EXPECT_TRUE(offered.testFlag(enter.dropAction())) << int(enter.dropAction());
            QDropEvent drop(at, offered, data.get(), Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(host.control, &drop);
            EXPECT_EQ(text(host.control), c.taken ? QStringLiteral("ab#cd#") : QStringLiteral("ab#cd"));
            EXPECT_EQ(drop.isAccepted(), c.taken);
            if (c.taken) {
                EXPECT_TRUE(offered.testFlag(drop.dropAction())) << int(drop.dropAction());
            } else {
                EXPECT_EQ(drop.dropAction(), Qt::IgnoreAction);
            }
        }
    }
}
