#include "control_host.h"
#include "input_events.h"
#include "text_layout.h"
#include "support/screen_redraws.h"

#include "richtext/model/ft_document.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/model/ft_paragraph_proxy.h"
#include "richtext/control/clipboard_text.h"
#include "platform/dialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <gtest/gtest.h>

#include <functional>

// A change the user makes is on the screen at the next pass of the event loop, without waiting
// for the redraw tick that gathers the background redraws (caret blink, timers); only the bands
// it changed are copied to the screen, and the screen then shows what a full redraw shows.

namespace {

using namespace screen_redraws;

// A host with the sample text shown and the focus in it, the caret in the first paragraph,
// everything painted.
struct FocusedHost : ControlHost {
    FocusedHost()
    {
        fill(3);
        control->callGotFocus();
        control->getDoc()->setInsertionPoint(0, 3, true);
        control->update(true, true);
        runReadyEvents();
    }
    // Where the first line of the paragraph lies in the control (the display sits one pixel
    // inside the border).
    int lineTop(int paragraph) const
    {
        const FTParagraphProxy *part = control->getDoc()->getParagraph(paragraph)->getProxyItem(0);
        int x = 0;
        int y = 0;
        control->convertPageToDisplayCoordinates(part->getAbsolutePage(), 0, int(part->getYPosition()), x, y);
        return y + 1;
    }
};

} // namespace

TEST(UserChangeRedraw, AKeyIsOnScreenAtTheNextPassWithoutTheRedrawTick)
{
    struct Key {
        int key;
        QString text;
    };
    const Key keys[] = {{Qt::Key_A, QStringLiteral("x")}, {Qt::Key_Backspace, QString(QChar(8))},
                        {Qt::Key_Return, QStringLiteral("\r")}, {Qt::Key_Down, QString()},
                        {Qt::Key_Delete, QString(QChar(127))}, {Qt::Key_End, QString()}};
    FocusedHost host;
    TimersHeld held;
    Paints paints(host.control);
    for (const Key &k : keys) {
        paints.painted = QRegion();
        postKey(host.control, k.key, k.text);
        runReadyEvents();
        EXPECT_FALSE(paints.painted.isEmpty()) << k.key;
        const QImage shown = onScreen(host.control);
        EXPECT_TRUE(shown == fullRedrawOnScreen(host.control)) << k.key;
    }
}

// The caret clicked from the first paragraph into the second section: the two places are drawn
// anew, the unchanged text between them is not copied again.
TEST(UserChangeRedraw, AClickCopiesOnlyTheBandsItChangedToTheScreen)
{
    FocusedHost host;
    TimersHeld held;
    const int clicked = 9;   // the second section's body text
    const int between = 4;   // a table row of the first section
    ASSERT_LT(host.lineTop(clicked) + 4, host.control->height());
    Paints paints(host.control);
    paints.painted = QRegion();
    input_events::click(host.control, QPoint(host.control->width() / 2, host.lineTop(clicked) + 4));
    runReadyEvents();
    ASSERT_EQ(host.control->getDoc()->getInsertionOffset().paragraph, clicked);
    EXPECT_TRUE(paints.painted.intersects(QRect(0, host.lineTop(0) + 4, host.control->width(), 1)));
    EXPECT_TRUE(paints.painted.intersects(QRect(0, host.lineTop(clicked) + 4, host.control->width(), 1)));
    EXPECT_FALSE(paints.painted.intersects(QRect(0, host.lineTop(between) + 4, host.control->width(), 1)));
    const QImage shown = onScreen(host.control);
    EXPECT_TRUE(shown == fullRedrawOnScreen(host.control));
}

// Typing, a click, a paste and its undo one after the other, each drawn as the event loop comes
// to it and none followed by a full redraw: the screen shows what a full redraw shows.
TEST(UserChangeRedraw, ASeriesOfChangesLeavesTheScreenAsAFullRedrawShowsIt)
{
    FocusedHost host;
    TimersHeld held;
    QApplication::clipboard()->setText(QStringLiteral("eingefügt"));
    const std::function<void()> changes[] = {
        [&] { postKey(host.control, Qt::Key_A, QStringLiteral("k")); },
        [&] { postKey(host.control, Qt::Key_Space, QStringLiteral(" ")); },
        [&] { input_events::click(host.control, QPoint(host.control->width() / 2, host.lineTop(7) + 4)); },
        [&] { postKey(host.control, Qt::Key_A, QStringLiteral("m")); },
        [&] { host.control->editPasteAction(); },
        [&] { postKey(host.control, Qt::Key_Return, QStringLiteral("\r")); },
        [&] { host.control->editUndoAction(); },
        [&] { postKey(host.control, Qt::Key_Left, QString()); },
        [&] { postKey(host.control, Qt::Key_Backspace, QString(QChar(8))); },
    };
    for (const auto &change : changes) {
        change();
        runReadyEvents();
    }
    const QImage shown = onScreen(host.control);
    EXPECT_TRUE(shown == fullRedrawOnScreen(host.control));
}

// A command (a paste, a cut, undo, redo) is on the screen when it returns: the slices of work
// the event loop runs before its paint (pagination, keeping the text) do not hold it back.
TEST(UserChangeRedraw, ACommandIsOnScreenWhenItReturns)
{
    FocusedHost host;
    TimersHeld held;   // a blink between the two pictures would tell them apart
    QApplication::clipboard()->setText(QStringLiteral("eingefügt\rund mehr"));
    struct Command {
        const char *name;
        std::function<void()> run;
    };
    const Command commands[] = {
        {"paste", [&] { host.control->editPasteAction(); }},
        {"undo", [&] { host.control->editUndoAction(); }},
        {"redo", [&] { host.control->editRedoAction(); }},
        {"cut", [&] {
             host.control->selectSegment(FTInsertionOffset(host.control->getDoc(), 0, 0, false),
                                         FTInsertionOffset(host.control->getDoc(), 1, 2, false));
             runReadyEvents();
             host.control->editCutAction();
         }},
    };
    Paints paints(host.control);
    for (const Command &command : commands) {
        SCOPED_TRACE(command.name);
        paints.painted = QRegion();
        command.run();
        EXPECT_FALSE(paints.painted.isEmpty());
        const QImage shown = onScreen(host.control);
        EXPECT_TRUE(shown == fullRedrawOnScreen(host.control));
    }
}

// A paste, an insertion or a key refused, the text at its limits, leaves the text laid out as
// it was (a paste is read into the text and stops halfway; a key over the selection has the
// text measured without it) — a command when it returns, a key at the next pass as any key —
// and the screen as a full redraw shows it.
TEST(UserChangeRedraw, ARefusalLeavesTheTextLaidOutAsItWas)
{
    const QByteArray rtf = [] {
        EditHost other;
        other.control->setText(QStringLiteral("eins\rzwei\rdrei\rvier"));
        return other.control->getDoc()->getRTF();
    }();
    struct Case {
        const char *name;
        platform::TextSize room;   // beyond what the text holds
        std::function<void(VezevozadEzid &)> refused;
        bool laidOutOnReturn;      // a command; a key is laid out and drawn at the next pass
    };
    const Case cases[] = {
        {"a paste of four paragraphs", {.paragraphs = 2},
         [&rtf](VezevozadEzid &c) {
             auto *data = new QMimeData;
             data->setData(QLatin1String(clipboard_text::kRtfType), rtf);
             QApplication::clipboard()->setMimeData(data);
             c.editPasteAction();
         },
         true},
        {"an insertion of four paragraphs", {.paragraphs = 2}, [&rtf](VezevozadEzid &c) { c.insertRTF(rtf); }, true},
        {"a new paragraph typed over a character", {},
         [](VezevozadEzid &c) {
             c.getDoc()->selectSegment(1, 0, 1, 1);
             input_events::type(&c, QStringLiteral("\r"));
         },
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        platform::ScriptedDialogService dialogs;
        FocusedHost host;
        TimersHeld held;
        FTDocument &document = *host.control->getDoc();
        host.control->setTextLimits(document.textSize() + c.room);
        const QStringList layout = layoutOf(document);
        const QString text = document.getText();
        c.refused(*host.control);
        EXPECT_EQ(dialogs.messages().size(), 1);
        EXPECT_TRUE(document.getText() == text);
        if (c.laidOutOnReturn) {
            EXPECT_EQ(layoutOf(document), layout);
        }
        runReadyEvents();
        EXPECT_EQ(layoutOf(document), layout);
        const QImage shown = onScreen(host.control);
        EXPECT_TRUE(shown == fullRedrawOnScreen(host.control));
    }
}
