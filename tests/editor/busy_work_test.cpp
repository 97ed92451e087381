// Work the user waits for in the editor shows that it is working: every road that loads, saves,
// converts, drops or pastes a text shows the busy cursor from before its work begins, after the
// event loop has drawn what a closed dialog covered, until the work is done, and then the
// normal pointer again. A load that takes long shows its stages.
#include "editor_window_fixture.h"
#include "richtext_control/input_events.h"
#include "support/program_folder.h"

#include "editor/load_progress.h"
#include "platform/text_size.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/model/ft_style_run.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QProgressDialog>
#include <QPushButton>

#include <functional>
#include <optional>

namespace {

class BusyWorkTest : public EditorWindowTest {
protected:
    BusyWorkTest()
    {
        window().show();
        window().TestDisplay()->setText(QStringLiteral("Kurs wahl"));
        window().markDirty(false);
    }

    // What the test saw during a road: the cursor then, and whether the work was done already.
    struct Seen {
        std::optional<Qt::CursorShape> cursor;
        bool byTheEventLoop = false;
        bool workDone = false;
    };

    TemporaryProgramFolder programFolder;
};

std::optional<Qt::CursorShape> overrideCursor()
{
    const QCursor *cursor = QGuiApplication::overrideCursor();
    return cursor ? std::optional<Qt::CursorShape>(cursor->shape()) : std::nullopt;
}

TEST_F(BusyWorkTest, EveryRoadShowsTheBusyCursorOnceTheScreenIsDrawnUntilItsWorkIsDone)
{
    const QString letter = path(QStringLiteral("Brief.rtf"));
    writeFile(letter, "{\\rtf1\\ansi Liebe Eltern\\par}");
    const auto loaded = [this] { return doc().getText().contains(QStringLiteral("Liebe Eltern")); };
    const auto written = [this](const QString &name) { return [this, name] { return QFile::exists(path(name)); }; };
    // A road after a dialog lets the event loop draw before its work begins; every road raises
    // the control's change report during its work, except the saves.
    struct Road {
        const char *name;
        bool afterDialog;
        std::function<void()> prepare;
        std::function<void()> run;
        std::function<bool()> done;
    };
    const Road roads[] = {
        {"the kept text opened", true,
         [this] {
             type(QStringLiteral("Liebe Eltern"));
             TestWindow::keepTextForNextStart();
             delete TestWindow::openWindow();
             dialogs.answer(QStringLiteral("Öffnen"));
         },
         [] { TestWindow::offerKeptText(); }, loaded},
        {"Text laden", true, [&] { dialogs.answer(letter); }, [this] { window().StyledTextLaden_Action(); }, loaded},
        {"saved as RTF", true, [this] { dialogs.answer(path(QStringLiteral("Brief2.rtf"))); },
         [this] { window().export_Action(); }, written(QStringLiteral("Brief2.rtf"))},
        {"saved as plain text", true, [this] { dialogs.answer(path(QStringLiteral("Brief3.txt"))); },
         [this] { window().export1_Action(); }, written(QStringLiteral("Brief3.txt"))},
        {"exported as HTML", true, [this] { dialogs.answer(path(QStringLiteral("Brief4.html"))); },
         [this] { window().FindButton1111_Action(); }, written(QStringLiteral("Brief4.html"))},
        {"converted to plain text", true,
         [this] {
             window().TestDisplay()->setRTF("{\\rtf1\\ansi {\\b Liebe} Eltern\\par}");
             dialogs.answer(QStringLiteral("Löschen"));
         },
         [this] { window().PushButton1_Action(); },
         [this] {
             const auto *run = dynamic_cast<const FTStyleRun *>(doc().getParagraph(0)->getItem(0));
             return run && !run->bold;
         }},
        {"pasted", false,
         [] {
             auto *data = new QMimeData;
             data->setText(QStringLiteral("Liebe Eltern"));
             QApplication::clipboard()->setMimeData(data);
         },
         [this] { window().TestDisplay()->editPasteAction(); },
         loaded},
        {"dropped as a file", false, [] {},
         [&] {
             QMimeData data;
             data.setUrls({QUrl::fromLocalFile(letter)});
             input_events::dropBehindText(*window().TestDisplay(), data);
         },
         loaded},
    };
    for (const Road &road : roads) {
        SCOPED_TRACE(road.name);
        window().TestDisplay()->setText(QStringLiteral("Kurs wahl"));
        window().markDirty(false);
        road.prepare();
        // The cursor whenever the road lets the test see it: when the event loop runs after a
        // dialog, and when the control reports the change.
        std::vector<Seen> seen;
        if (road.afterDialog) {
            QMetaObject::invokeMethod(
                qApp, [&] { seen.push_back({overrideCursor(), true, road.done()}); }, Qt::QueuedConnection);
        }
        VezevozadEzid &control = *window().TestDisplay();
        const std::function<void()> report = control.TextChanged;
        control.TextChanged = [&] {
            seen.push_back({overrideCursor(), false, false});
            report();
        };
        road.run();
        if (TestWindow::openWindow() && window().TestDisplay() == &control)
            control.TextChanged = report;
        EXPECT_TRUE(road.done());
        EXPECT_EQ(overrideCursor(), std::nullopt);
        QCoreApplication::processEvents();   // a step that found no event loop during the road
        EXPECT_FALSE(seen.empty());
        for (const Seen &s : seen)
            EXPECT_EQ(s.cursor, Qt::WaitCursor);
        // After a dialog the event loop ran first, before the work.
        if (road.afterDialog) {
            EXPECT_TRUE(seen[0].byTheEventLoop);
            EXPECT_FALSE(seen[0].workDone);
        }
    }
}

// Clipboard text that notes the cursor whenever its text is read.
class WatchedClipboardText : public QMimeData {
public:
    WatchedClipboardText(const QString &text, std::vector<std::optional<Qt::CursorShape>> &seen) : seen_(seen)
    {
        setText(text);
    }

protected:
    QVariant retrieveData(const QString &mimeType, QMetaType type) const override
    {
        seen_.push_back(overrideCursor());
        return QMimeData::retrieveData(mimeType, type);
    }

private:
    std::vector<std::optional<Qt::CursorShape>> &seen_;
};

// Dialogs that note the cursor whenever a message is shown.
class CursorWatchingDialogs : public platform::ScriptedDialogService {
public:
    void message(const QString &text, const QString &explanation) override
    {
        cursorsAtMessages.push_back(overrideCursor());
        ScriptedDialogService::message(text, explanation);
    }
    std::vector<std::optional<Qt::CursorShape>> cursorsAtMessages;
};

// A plain paste shows the busy cursor from before it reads the clipboard until it ends, also
// while the limits refuse it and their message is shown, and the normal pointer after it; a
// refused paste leaves the text as it was.
TEST_F(BusyWorkTest, APlainPasteShowsTheBusyCursorFromTheClipboardsReadingToItsEnd)
{
    const QString text = QStringLiteral("Liebe Eltern, ").repeated(40);
    struct Case {
        const char *name;
        qint64 characters;   // the text's limit
        bool refused;
    };
    const Case cases[] = {
        {"within the limits", platform::TextLimits.characters, false},
        {"beyond the limits", text.size(), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        VezevozadEzid &control = *window().TestDisplay();
        control.setText(QStringLiteral("Kurs wahl"));
        platform::TextSize limits = platform::TextLimits;
        limits.characters = c.characters;
        control.setTextLimits(limits);
        std::vector<std::optional<Qt::CursorShape>> atReading;
        QApplication::clipboard()->setMimeData(new WatchedClipboardText(text, atReading));
        CursorWatchingDialogs watching;
        control.editPasteAction();
        EXPECT_EQ(overrideCursor(), std::nullopt);
        EXPECT_EQ(doc().getText().contains(text), !c.refused);
        EXPECT_FALSE(atReading.empty());
        for (const std::optional<Qt::CursorShape> &cursor : atReading)
            EXPECT_EQ(cursor, Qt::WaitCursor);
        EXPECT_EQ(watching.cursorsAtMessages.size(), c.refused ? 1U : 0U);
        for (const std::optional<Qt::CursorShape> &cursor : watching.cursorsAtMessages)
            EXPECT_EQ(cursor, Qt::WaitCursor);
        control.setTextLimits(platform::TextLimits);
    }
}

} // namespace

// The stages of a load are shown from the first stage that begins half a second or more after
// the load began, each named, until the load ends.
TEST(LoadProgressTest, AStageBeginningHalfASecondAfterTheStartShowsTheProgress)
{
    struct Case {
        const char *name;
        qint64 readingTextAtMs;
        qint64 settingPagesAtMs;
        std::optional<int> shownFrom;   // the stage from which the dialog shows
    };
    const Case cases[] = {
        {"a quick load", 100, 200, std::nullopt},
        {"the text read in late", 600, 700, 1},
        {"the pages set late", 100, 500, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        qint64 now = 0;
        LoadProgress progress(&window, QStringLiteral("„Brief.rtf“"), [&now] { return now; });
        progress.begin(LoadProgress::Stage::ReadingFile);
        EXPECT_EQ(progress.shown(), nullptr);
        now = c.readingTextAtMs;
        progress.begin(LoadProgress::Stage::ReadingText);
        EXPECT_EQ(progress.shown() != nullptr, c.shownFrom == 1);
        now = c.settingPagesAtMs;
        progress.begin(LoadProgress::Stage::SettingPages);
        ASSERT_EQ(progress.shown() != nullptr, c.shownFrom.has_value());
        if (progress.shown()) {
            EXPECT_TRUE(progress.shown()->isVisible());
            EXPECT_EQ(progress.shown()->labelText(), QStringLiteral("„Brief.rtf“: Die Seiten werden gesetzt …"));
            EXPECT_EQ(progress.shown()->value(), 2 * LoadProgress::stageSteps);
            EXPECT_EQ(progress.shown()->maximum(), 3 * LoadProgress::stageSteps);
        }
    }
}

// The reading of the text shows its progress by the bytes read from the moment the load has
// taken half a second, with "Abbrechen", which stops the reading at its next step, as the end
// of the session does; the pages being set can be stopped too.
TEST(LoadProgressTest, TheReadingShowsItsBytesFromHalfASecondOnAndAbbrechenStopsIt)
{
    QWidget window;
    qint64 now = 100;
    LoadProgress progress(&window, QStringLiteral("„Brief.rtf“"), [&now] { return now; });
    progress.begin(LoadProgress::Stage::ReadingText);
    progress.stageAt(10, 100);
    EXPECT_EQ(progress.shown(), nullptr);
    now = LoadProgress::shownAfterMs;
    progress.stageAt(50, 100);
    ASSERT_NE(progress.shown(), nullptr);
    QProgressDialog &dialog = *progress.shown();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.labelText(), QStringLiteral("„Brief.rtf“: Der Text wird eingelesen …"));
    EXPECT_EQ(dialog.value(), LoadProgress::stageSteps + LoadProgress::stageSteps / 2);
    now += LoadProgress::servedEveryMs;
    progress.stageAt(100, 100);
    EXPECT_EQ(dialog.value(), 2 * LoadProgress::stageSteps);
    auto *cancel = dialog.findChild<QPushButton *>();
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), QStringLiteral("Abbrechen"));
    cancel->click();
    EXPECT_THROW(progress.stageAt(100, 100), platform::ReadingStopped);

    LoadProgress ending(&window, QStringLiteral("„Brief.rtf“"), [&now] { return now; });
    ending.begin(LoadProgress::Stage::ReadingText);
    ending.stageAt(0, 0);
    ending.stop();
    EXPECT_THROW(ending.stageAt(1, 0), platform::ReadingStopped);
    ending.begin(LoadProgress::Stage::SettingPages);
    ASSERT_NE(ending.shown()->findChild<QPushButton *>(), nullptr);
    EXPECT_EQ(ending.shown()->findChild<QPushButton *>()->text(), QStringLiteral("Abbrechen"));
    EXPECT_THROW(ending.checkStopped(), platform::ReadingStopped);
}
