// A photo pasted from another program on a real X display: the paste shows a placeholder at
// once, the photo comes in its place when its bytes have arrived, and the whole is one paste;
// whatever acts on the text meanwhile waits for the photo, and a photo that does not come
// leaves the text as before with the message a paste gives. The test starts its own X server
// (Xvfb) and runs this test program again on that display; the clipboard is held by another
// process. It is skipped where no X server can be started.
#include "control_host.h"
#include "input_events.h"
#include "support/hostile_files.h"
#include "support/outside_clipboard.h"
#include "support/own_x_server.h"

#include "platform/dialogs.h"
#include "platform/input_limits.h"
#include "platform/picture.h"
#include "richtext/model/ft_document.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/model/ft_picture.h"
#include "richtext/undo/ruz_undo_manager.h"

#include <QClipboard>
#include <QFile>
#include <QMimeData>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>

using namespace input_events;

namespace {

const char *const kOnDisplayVariable = "VELORIN_OUTSIDE_PASTE_ON_DISPLAY";
constexpr int kPasteLimitMs = 60000;   // only against hangs

// A photo of grain (its PNG is large enough to come in increments).
QByteArray pastedGrainPng()
{
    QImage image(640, 480, QImage::Format_RGB32);
    std::minstd_rand random(5);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, QRgb(random()) | 0xFF000000u);
    }
    return platform::pictureToBytes(image, "PNG");
}

FTPicture *pastedPicture(VezevozadEzid *control)
{
    FTDocument *doc = control->getDoc();
    for (int p = 0; p < doc->getParagraphCount(); ++p) {
        const FTParagraph *paragraph = doc->getParagraph(p);
        for (int i = 0; i < paragraph->getItemCount(); ++i) {
            if (auto *picture = dynamic_cast<FTPicture *>(paragraph->getItem(i)))
                return picture;
        }
    }
    return nullptr;
}

// Another program holds `bytes` as `type` on the clipboard, and this program knows it.
struct OutsidePhotoOnClipboard {
    QTemporaryDir folder;
    QString type;
    std::unique_ptr<OutsideClipboard> owner;

    OutsidePhotoOnClipboard(const QString &type, const QByteArray &bytes) : type(type)
    {
        QFile file(folder.filePath(QStringLiteral("foto")));
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
        file.close();
        owner = std::make_unique<OutsideClipboard>(type, file.fileName());
    }
    bool isKnown() const
    {
        return owner->isServing() && QTest::qWaitFor([&] {
                   const QMimeData *data = QApplication::clipboard()->mimeData();
                   return !QApplication::clipboard()->ownsClipboard() && data && data->formats().contains(type);
               }, kPasteLimitMs);
    }
};

// The host with "ab" typed.
struct HostWithTypedText : EditHost {
    HostWithTypedText() { type(control, QStringLiteral("ab")); }
    bool settles() { return QTest::qWaitFor([this] { return !control->isPastePending(); }, kPasteLimitMs); }
};

QString pastedPictureTooLarge()
{
    return QStringLiteral("Das Bild ist zu groß: Eingefügt werden Bilder bis 64 MB mit bis zu 67 Millionen "
                          "Bildpunkten. | Mit einem größeren Bild könnte der gesicherte Text nicht wieder geöffnet werden.");
}

} // namespace

class ControlOutsidePasteOnDisplay : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!qEnvironmentVariableIsSet(kOnDisplayVariable))
            GTEST_SKIP() << "only on the X display of the test below";
    }
};

TEST_F(ControlOutsidePasteOnDisplay, ThePasteShowsAPlaceholderAtOnceThenThePhotoAsOneStep)
{
    const QByteArray png = pastedGrainPng();
    OutsidePhotoOnClipboard photo(QStringLiteral("image/png"), png);
    ASSERT_TRUE(photo.isKnown());
    HostWithTypedText host;
    host.control->editPasteAction();
    EXPECT_EQ(text(host.control), QStringLiteral("ab#"));
    ASSERT_NE(pastedPicture(host.control), nullptr);
    EXPECT_FALSE(pastedPicture(host.control)->isReadFromFile());   // the placeholder, not the photo yet
    EXPECT_EQ(host.control->getUndoManager()->getUndoName(), QStringLiteral("Paste"));

    ASSERT_TRUE(host.settles());
    EXPECT_EQ(text(host.control), QStringLiteral("ab#"));
    ASSERT_NE(pastedPicture(host.control), nullptr);
    EXPECT_EQ(pastedPicture(host.control)->encoding().bytes, png);
    host.control->editUndoAction();
    EXPECT_EQ(text(host.control), QStringLiteral("ab"));
    host.control->editRedoAction();
    ASSERT_NE(pastedPicture(host.control), nullptr);
    EXPECT_EQ(pastedPicture(host.control)->encoding().bytes, png);
}

// Typing, undo, another paste or the window closing while the bytes come wait for the photo:
// they act on the text with the photo in it, and one undo more takes the paste back.
TEST_F(ControlOutsidePasteOnDisplay, WhatActsOnTheTextMeanwhileWaitsForThePhoto)
{
    const QByteArray png = pastedGrainPng();
    OutsidePhotoOnClipboard photo(QStringLiteral("image/png"), png);
    ASSERT_TRUE(photo.isKnown());
    struct Case {
        const char *name;
        std::function<void(HostWithTypedText &)> act;
        QString text;    // afterwards
        QString undone;  // after one undo more
    };
    const Case cases[] = {
        {"a key", [](HostWithTypedText &h) { type(h.control, QStringLiteral("x")); }, QStringLiteral("ab#x"), QStringLiteral("ab#")},
        {"undo", [](HostWithTypedText &h) { h.control->editUndoAction(); }, QStringLiteral("ab"), QStringLiteral("")},
        {"another paste", [](HostWithTypedText &h) { h.control->editPasteAction(); }, QStringLiteral("ab##"), QStringLiteral("ab#")},
        {"the window closing", [](HostWithTypedText &h) { h.window.close(); }, QStringLiteral("ab#"), QStringLiteral("ab")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        HostWithTypedText host;
        host.control->editPasteAction();
        ASSERT_TRUE(host.control->isPastePending());
        c.act(host);
        ASSERT_TRUE(host.settles());
        EXPECT_EQ(text(host.control), c.text);
        if (c.text.contains(QLatin1Char('#'))) {
            ASSERT_NE(pastedPicture(host.control), nullptr);
            EXPECT_EQ(pastedPicture(host.control)->encoding().bytes, png);
        }
        host.control->editUndoAction();
        EXPECT_EQ(text(host.control), c.undone);
    }
}

// A photo that does not come takes its placeholder away, with the message the paste gives,
// and leaves nothing to undo or redo.
TEST_F(ControlOutsidePasteOnDisplay, APhotoThatDoesNotComeLeavesTheTextAsBefore)
{
    struct Case {
        const char *name;
        const char *type;
        QByteArray bytes;
        QStringList messages;
    };
    const Case cases[] = {
        {"undecodable", "image/png", QByteArray(5000, 'x'), {}},
        {"beyond the pixels", "image/jpeg", hostile::jpegClaiming(QSize(9000, 9000)), {pastedPictureTooLarge()}},
        {"beyond the bytes", "image/png", QByteArray(platform::limits::PictureBytes + 1, 'x'), {pastedPictureTooLarge()}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        OutsidePhotoOnClipboard photo(QLatin1String(c.type), c.bytes);
        ASSERT_TRUE(photo.isKnown());
        HostWithTypedText host;
        platform::ScriptedDialogService dialogs;
        host.control->editPasteAction();
        ASSERT_TRUE(host.settles());
        EXPECT_EQ(text(host.control), QStringLiteral("ab"));
        EXPECT_EQ(dialogs.messages(), c.messages);
        EXPECT_NE(host.control->getUndoManager()->getUndoName(), QStringLiteral("Paste"));
        EXPECT_FALSE(host.control->isRedoActionAvailable());
    }
}

// The control going while the bytes come ends the transfer; nothing is written anywhere.
TEST_F(ControlOutsidePasteOnDisplay, TheControlGoingEndsThePaste)
{
    OutsidePhotoOnClipboard photo(QStringLiteral("image/png"), pastedGrainPng());
    ASSERT_TRUE(photo.isKnown());
    auto host = std::make_unique<HostWithTypedText>();
    host->control->editPasteAction();
    ASSERT_TRUE(host->control->isPastePending());
    host.reset();
    QCoreApplication::processEvents();   // the transfer's end, if it was posted, finds nobody
}

TEST(ControlOutsidePictureUnderX, PastesFromAnotherProgramOnARealDisplay)
{
    if (qEnvironmentVariableIsSet(kOnDisplayVariable))
        GTEST_SKIP();
    OwnXServer server;
    if (server.display().isEmpty())
        GTEST_SKIP() << "no X server could be started";
    QProcess tests;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), server.display());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QString::fromLatin1(kOnDisplayVariable), QStringLiteral("1"));
    tests.setProcessEnvironment(environment);
    tests.setProcessChannelMode(QProcess::MergedChannels);
    tests.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=ControlOutsidePasteOnDisplay.*")});
    ASSERT_TRUE(tests.waitForFinished(5 * kPasteLimitMs));
    // The test framework's verdict: under the sanitizers the display's plugin leaves a report of
    // its own (D-Bus) that sets the exit status.
    const QString said = QString::fromUtf8(tests.readAll());
    EXPECT_TRUE(said.contains(QStringLiteral("[  PASSED  ] 4 tests")) && !said.contains(QStringLiteral("FAILED")))
        << said.toStdString();
}
