// The keys a user types as soon as "Öffnen" has brought up the editor with the kept text, while
// the text is still being read: before its progress shows, or while it shows. They wait for
// the text and land in it, in their order, once it is shown; only Escape stops the reading.
// Run on an X server of the test's own, the keys typed through the X test extension (xdotool);
// skipped where no X server can be started.
#include "editor_window_fixture.h"
#include "support/keys_on_display.h"
#include "support/own_x_server.h"
#include "support/program_folder.h"

#include "editor/kept_text.h"
#include "editor/reading_clock.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

namespace keys_while_reading {

const char *const kKeysWhileReadingVariable = "VELORIN_KEYS_WHILE_READING_ON_DISPLAY";
constexpr int kHangLimitMs = 60000;   // only against hangs

// The kept text: a few paragraphs, the caret at its start once it is opened.
const QString kKept = QStringLiteral("Liebe Eltern,\rdie Bemerkungen folgen.\rZeugnisbemerkung");
const QStringList kKeys{QStringLiteral("ctrl+End"), QStringLiteral("space"), QStringLiteral("V")};
const QString kTyped = QStringLiteral(" V");

// When during the reading the keys are typed: the clock of the reading, which types them.
struct Moment {
    const char *name;
    std::function<LoadProgress::Clock(QWidget &window, std::function<void()> typeKeys)> clock;
};

void PrintTo(const Moment &moment, std::ostream *out)
{
    *out << moment.name;
}

// Typed at the reading's first look, before its progress shows; its progress shows from the
// third look on, and the events are served at each step from then on.
LoadProgress::Clock beforeTheProgressShows(QWidget &, std::function<void()> typeKeys)
{
    auto looks = std::make_shared<qint64>(0);
    return [looks, typeKeys = std::move(typeKeys)]() mutable {
        const qint64 look = (*looks)++;
        if (look == 0)
            std::exchange(typeKeys, nullptr)();
        return look < 2 ? 0 : LoadProgress::shownAfterMs + look * LoadProgress::servedEveryMs;
    };
}

class EditorKeysWhileReadingOnDisplay : public EditorWindowTest, public ::testing::WithParamInterface<Moment> {
protected:
    void SetUp() override
    {
        if (!qEnvironmentVariableIsSet(kKeysWhileReadingVariable))
            GTEST_SKIP() << "only on the X display of the test below";
        type(kKept);
        TestWindow::keepTextForNextStart();
        delete TestWindow::openWindow();   // the session ends
        // The editor of the next start, in front with the keyboard.
        TestWindow::showWindow();
        window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window(), kHangLimitMs));
        ASSERT_TRUE(QTest::qWaitFor([this] { return window().TestDisplay()->hasFocus(); }, kHangLimitMs));
    }

    TemporaryProgramFolder programFolder;
};

TEST_P(EditorKeysWhileReadingOnDisplay, TheKeysLandWhereCtrlEndPutTheCaret)
{
    bool typed = false;
    dialogs.answer(QStringLiteral("Öffnen"));
    TestWindow::offerKeptText(GetParam().clock(window(), [&typed] { typed = pressKeys(kKeys); }));
    ASSERT_TRUE(typed);
    ASSERT_TRUE(TestWindow::openWindow());
    EXPECT_TRUE(QTest::qWaitFor([this] { return doc().getText() == kKept + kTyped; }, kHangLimitMs))
        << doc().getText().toStdString();
    EXPECT_TRUE(window().isDirty());
}

INSTANTIATE_TEST_SUITE_P(
    EachMoment, EditorKeysWhileReadingOnDisplay,
    ::testing::Values(Moment{"BeforeTheProgressShows", beforeTheProgressShows},
                      Moment{"WhileTheProgressShows",
                             [](QWidget &window, std::function<void()> typeKeys) {
                                 return readingClock(window, std::move(typeKeys));
                             }}),
    [](const ::testing::TestParamInfo<Moment> &info) { return std::string(info.param.name); });

TEST(EditorKeysWhileReadingUnderX, LandInTheKeptTextOnARealDisplay)
{
    expectAllPassOnOwnDisplay(QStringLiteral("*/EditorKeysWhileReadingOnDisplay.*"), kKeysWhileReadingVariable, 2);
}

} // namespace keys_while_reading
