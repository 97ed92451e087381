// The kept copy of an unsaved text while a photo pasted from another program is still coming:
// it never holds the photo's placeholder. Run on an X server of the test's own, the clipboard
// held by another process; skipped where no X server can be started.
#include "editor_window_fixture.h"
#include "richtext_control/input_events.h"
#include "support/document_xml_file.h"
#include "support/outside_clipboard.h"
#include "support/own_x_server.h"
#include "support/program_folder.h"

#include "editor/kept_text.h"

#include <gtest/gtest.h>

namespace {

const char *const kKeptOnDisplayVariable = "VELORIN_KEPT_PHOTO_ON_DISPLAY";
const QString kNote = QStringLiteral("Brief mit Foto");
constexpr int kKeptLimitMs = 60000;   // only against hangs

} // namespace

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

TEST(EditorOutsidePhotoUnderX, KeepsTheTextOnARealDisplay)
{
    if (qEnvironmentVariableIsSet(kKeptOnDisplayVariable))
        GTEST_SKIP();
    OwnXServer server;
    if (server.display().isEmpty())
        GTEST_SKIP() << "no X server could be started";
    // The test framework's verdict: under the sanitizers the display's plugin leaves a report of
    // its own (D-Bus) that sets the exit status.
    const QString said = server.runThisProgram(QStringLiteral("EditorOutsidePhotoOnDisplay.*"), kKeptOnDisplayVariable);
    EXPECT_TRUE(said.contains(QStringLiteral("[  PASSED  ] 2 tests")) && !said.contains(QStringLiteral("FAILED")))
        << said.toStdString();
}
