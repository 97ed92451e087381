// The kept copy of an unsaved text while a photo pasted or dropped from another program is still
// coming: it never holds the photo's placeholder, and the keys typed while it comes are in it
// however the paste or the drop ends. Run on an X server of the test's own, the clipboard held by another process,
// the keys typed through the X test extension (xdotool); skipped where no X server can be
// started.
#include "editor_window_fixture.h"
#include "richtext_control/input_events.h"
#include "support/document_xml_file.h"
#include "support/hostile_files.h"
#include "support/keys_on_display.h"
#include "support/outside_clipboard.h"
#include "support/outside_drag.h"
#include "support/own_x_server.h"
#include "support/program_folder.h"

#include "editor/kept_text.h"
#include "platform/input_limits.h"
#include "platform/picture.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

const char *const kKeptOnDisplayVariable = "VELORIN_KEPT_PHOTO_ON_DISPLAY";
const QString kNote = QStringLiteral("Brief mit Foto");
constexpr int kKeptLimitMs = 60000;   // only against hangs

QString pictureOutOfTime()
{
    return QStringLiteral("Das Bild aus der Zwischenablage kam nicht innerhalb von 10 Sekunden und wurde nicht eingefügt. | "
                          "Das Programm, dem die Zwischenablage gehört, antwortet zu langsam oder gar nicht.");
}

QString dropOutOfTime()
{
    return QStringLiteral("Das Abgelegte kam nicht innerhalb von 10 Sekunden und wurde nicht eingefügt. | "
                          "Das Programm, aus dem es gezogen wurde, antwortet zu langsam oder gar nicht.");
}

QString pictureTooLarge()
{
    return QStringLiteral("Das Bild ist zu groß: Eingefügt werden Bilder bis 64 MB mit bis zu 67 Millionen "
                          "Bildpunkten. | Mit einem größeren Bild könnte der gesicherte Text nicht wieder geöffnet werden.");
}

QString pictureNotWhole()
{
    return QStringLiteral("Das Bild aus der Zwischenablage ist unvollständig oder beschädigt und wurde nicht eingefügt. | "
                          "Kopieren Sie es im anderen Programm noch einmal.");
}

QByteArray grainJpeg()
{
    return platform::pictureToBytes(platform::pictureFromBytes(grainPng()), "JPEG");
}

const QString kTyped = QStringLiteral("abcdef");

} // namespace

// How a photo's paste ends while keys are typed: how its owner serves it (see
// tests/helpers/clipboard_owner.cpp), whether it waits for the first key, and what follows.
struct PasteEnd {
    const char *name;
    std::function<QByteArray()> bytes;
    QStringList how;
    bool waitsForTheKeys;    // the owner answers only once the first key waits for the paste
    QStringList messages;
    QString text;            // the text afterwards ("#": the photo)
    QString keptRun;         // a run of text the kept copy holds afterwards
};

void PrintTo(const PasteEnd &end, std::ostream *out)
{
    *out << end.name;
}

class EditorOutsidePhotoOnDisplay : public EditorWindowTest {
protected:
    void SetUp() override
    {
        if (!qEnvironmentVariableIsSet(kKeptOnDisplayVariable))
            GTEST_SKIP() << "only on the X display of the test below";
        window().show();
        input_events::type(window().TestDisplay(), kNote);
        ASSERT_TRUE(QTest::qWaitFor([] { return documentXmlHoldsText(KeptText::path(), kNote); }, kKeptLimitMs));
    }
    bool keptHasPicture() const { return fileBytes(KeptText::path()).contains("FTPicture"); }
    // The editor's window active, its text with the keyboard (waits for that).
    bool textHasTheKeyboard()
    {
        VezevozadEzid *control = window().TestDisplay();
        window().activateWindow();
        if (!QTest::qWaitForWindowActive(&window(), kKeptLimitMs))
            return false;
        control->setFocus();
        return QTest::qWaitFor([control] { return control->hasFocus(); }, kKeptLimitMs);
    }
    // The photo's owner has the clipboard once the control knows what it announced.
    bool photoAnnounced()
    {
        return QTest::qWaitFor([this] { return window().TestDisplay()->isPasteActionAvailable(); }, kKeptLimitMs);
    }

    TemporaryProgramFolder programFolder;
};

// While the photo comes nothing is kept; once it is in place the text is kept with it.
TEST_F(EditorOutsidePhotoOnDisplay, TheTextIsKeptOnceThePhotoIsInPlace)
{
    OutsidePhoto photo(QStringLiteral("image/png"), grainPng());
    ASSERT_TRUE(photo.isKnown());
    ASSERT_TRUE(photoAnnounced());
    VezevozadEzid *control = window().TestDisplay();
    control->editPasteAction();
    ASSERT_TRUE(control->isPastePending());
    EXPECT_LT(window().keptText().writeDueInMs(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !control->isPastePending(); }, kKeptLimitMs));
    EXPECT_GE(window().keptText().writeDueInMs(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return keptHasPicture(); }, kKeptLimitMs));
}

// The session ending while the photo comes keeps the text as before the paste.
TEST_F(EditorOutsidePhotoOnDisplay, TheSessionsEndKeepsTheTextWithoutThePlaceholder)
{
    OutsidePhoto photo(QStringLiteral("image/png"), grainPng());
    ASSERT_TRUE(photo.isKnown());
    ASSERT_TRUE(photoAnnounced());
    photo.owner->hang();   // the photo does not come before the end
    VezevozadEzid *control = window().TestDisplay();
    control->editPasteAction();
    ASSERT_TRUE(control->isPastePending());
    TestWindow::keepTextForNextStart();
    EXPECT_FALSE(control->isPastePending());
    EXPECT_TRUE(documentXmlHoldsText(KeptText::path(), kNote));
    EXPECT_FALSE(keptHasPicture());
    EXPECT_EQ(doc().getText(), kNote);
}

// A photo dropped from another program that never hands it over, six keys typed while the drop
// waits: they are in the text and the kept copy before the message that it did not come is read.
TEST_F(EditorOutsidePhotoOnDisplay, KeysTypedWhileADroppedPhotoDoesNotComeAreKept)
{
    VezevozadEzid *control = window().TestDisplay();
    ASSERT_TRUE(textHasTheKeyboard());
    MessagesReadOnTheDisplay messages;
    OutsideDrag drag(window().winId(), control->mapTo(&window(), control->caretRectangle().center()),
                     QStringLiteral("image/png"), grainPng(), {QStringLiteral("silent"), QStringLiteral("300")});
    bool typed = false;
    onceSaid(drag, "asked", [&typed] { typed = pressEachKey(kTyped); });
    ASSERT_TRUE(drag.waitFor("finished")) << drag.said().constData();
    EXPECT_TRUE(typed);
    EXPECT_TRUE(drag.said().contains("finished 0"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.messages().isEmpty(); }, kKeptLimitMs));
    EXPECT_EQ(messages.messages(), QStringList{dropOutOfTime()});
    EXPECT_TRUE(messages.allRead());
    EXPECT_EQ(input_events::text(control), kNote + kTyped);
    ASSERT_TRUE(QTest::qWaitFor([&] { return documentXmlHoldsText(KeptText::path(), kNote + kTyped); }, kKeptLimitMs));
}

// Ctrl+V, then six keys while the photo comes: every key lands in the text in its order once
// the paste has ended, however it ends, and before the message about it; the kept copy holds
// them too.
class EditorKeysWhilePhotoComesOnDisplay : public EditorOutsidePhotoOnDisplay,
                                           public ::testing::WithParamInterface<PasteEnd> {};

TEST_P(EditorKeysWhilePhotoComesOnDisplay, TheKeysLandInTheTextAndTheKeptCopy)
{
    const PasteEnd &end = GetParam();
    OutsidePhoto photo(QStringLiteral("image/jpeg"), end.bytes(), end.how);
    ASSERT_TRUE(photo.isKnown());
    ASSERT_TRUE(photoAnnounced());
    VezevozadEzid *control = window().TestDisplay();
    ASSERT_TRUE(textHasTheKeyboard());
    MessagesReadOnTheDisplay messages;
    if (end.waitsForTheKeys)
        photo.owner->hang();
    const OnFirstKey goOn(control, kTyped.left(1), [&photo] { photo.owner->goOn(); });

    QStringList keys{QStringLiteral("ctrl+v")};
    for (const QChar key : kTyped)
        keys << QString(key);
    ASSERT_TRUE(pressKeys(keys));
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return input_events::text(control) == end.text && messages.messages().size() >= end.messages.size();
    }, kKeptLimitMs)) << input_events::text(control).toStdString();
    EXPECT_EQ(messages.messages(), end.messages);
    EXPECT_TRUE(messages.allRead());
    EXPECT_FALSE(control->isPastePending());
    ASSERT_TRUE(QTest::qWaitFor([&] { return documentXmlHoldsText(KeptText::path(), end.keptRun); }, kKeptLimitMs));
    EXPECT_EQ(keptHasPicture(), end.text.contains(QLatin1Char('#')));
}

INSTANTIATE_TEST_SUITE_P(
    EveryEnd, EditorKeysWhilePhotoComesOnDisplay,
    ::testing::Values(
        PasteEnd{"OutOfTime", grainJpeg, {QStringLiteral("silent"), QStringLiteral("300")}, false, {pictureOutOfTime()},
                 kNote + kTyped, kNote + kTyped},
        PasteEnd{"AnnouncedBeyondTheLimit", grainJpeg,
                 {QStringLiteral("increments"), QString::number(platform::limits::PictureBytes + 1),
                  QStringLiteral("100000"), QStringLiteral("0")},
                 true, {pictureTooLarge()}, kNote + kTyped, kNote + kTyped},
        PasteEnd{"BeyondThePixels", [] { return hostile::jpegClaiming(QSize(9000, 9000)); }, {}, true, {pictureTooLarge()},
                 kNote + kTyped, kNote + kTyped},
        PasteEnd{"EndedEarlyByItsOwner", grainJpeg,
                 {QStringLiteral("increments"), QStringLiteral("10000000"), QStringLiteral("100000"),
                  QStringLiteral("0")},
                 true, {pictureNotWhole()}, kNote + kTyped, kNote + kTyped},
        PasteEnd{"Pasted", grainJpeg, {}, true, {}, kNote + QLatin1Char('#') + kTyped, kTyped}),
    [](const ::testing::TestParamInfo<PasteEnd> &info) { return std::string(info.param.name); });

TEST(EditorOutsidePhotoUnderX, KeepsTheTextOnARealDisplay)
{
    expectAllPassOnOwnDisplay(QStringLiteral("EditorOutsidePhotoOnDisplay.*:*/EditorKeysWhilePhotoComesOnDisplay.*"), kKeptOnDisplayVariable, 8);
}
