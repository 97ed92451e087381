// The control and the input method in conversation: the control tells the input method when
// its caret, its selection or its scrolling change (so a candidate window follows the caret),
// and a text being composed is handed over before a click, a key or a focus change goes on.
#include "control_host.h"
#include "input_events.h"
#include "test_input_context.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace input_events;

namespace {

constexpr int kAnswerLimitMs = 60000;   // only against hangs

// A display point on the caret's line, left of the caret.
QPoint leftOfCaret()
{
    const QRect caret = TestInputContext::caret().rectangle;
    return {caret.left() - 30, caret.center().y()};
}

} // namespace

// Whatever moves the caret, extends the selection or scrolls the text, the input method hears
// of it and then finds the caret where it now is.
TEST(ControlInputMethodContext, TheInputMethodFollowsTheCaret)
{
    struct Case {
        const char *name;
        std::function<void(ControlHost &)> change;
    };
    const Case cases[] = {
        {"Pfeil nach links", [](ControlHost &host) { press(host.control, Qt::Key_Left); }},
        {"Umschalt+Pfeil nach links", [](ControlHost &host) { press(host.control, Qt::Key_Left, Qt::ShiftModifier); }},
        {"Pos1", [](ControlHost &host) { press(host.control, Qt::Key_Home); }},
        {"Klick", [](ControlHost &host) { click(host.control, leftOfCaret()); }},
        {"Tippen", [](ControlHost &host) { type(host.control, QStringLiteral("x")); }},
        {"Rollen", [](ControlHost &host) { host.control->vScrollTo(0); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TestInputContext context;
        EditHost host;
        host.window.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return host.control->hasFocus(); }, kAnswerLimitMs));
        for (int line = 1; line <= 60; ++line)
            type(host.control, QStringLiteral("Zeile %1\r").arg(line));
        type(host.control, QStringLiteral("Letzte Zeile"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return host.vBar->value() > 0; }, kAnswerLimitMs));
        QApplication::processEvents();
        const TestInputContext::Caret before = TestInputContext::caret();
        context.told.clear();
        c.change(host);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                const TestInputContext::Caret now = TestInputContext::caret();
                return now != before && !context.told.isEmpty() && context.told.last() == now;
            },
            kAnswerLimitMs))
            << context.told.size();
    }
}

// A click, a key or a focus change while a text is being composed: the control asks the input
// method to commit it first, as Qt's text fields do, so it goes in once, where it was composed;
// an input method that does not commit loses its composition, which is never stored.
TEST(ControlInputMethodContext, ATextBeingComposedIsCommittedBeforeTheCaretMoves)
{
    struct Case {
        const char *name;
        bool methodCommits;
        std::function<void(ControlHost &, QLineEdit &, QPoint)> action;   // given the point of the text's start
        QString text;          // after the action
        QString typedAfter;    // after an x typed then; empty: the focus is elsewhere
    };
    const auto clickAtStart = [](ControlHost &host, QLineEdit &, QPoint at) { click(host.control, at); };
    const auto left = [](ControlHost &host, QLineEdit &, QPoint) { press(host.control, Qt::Key_Left); };
    const auto backspace = [](ControlHost &host, QLineEdit &, QPoint) { press(host.control, Qt::Key_Backspace); };
    const auto focusElsewhere = [](ControlHost &, QLineEdit &field, QPoint) { field.setFocus(Qt::MouseFocusReason); };
    const Case cases[] = {
        {"Klick", true, clickAtStart, "Hallo Weltni", "xHallo Weltni"},
        {"Klick ohne Übergabe", false, clickAtStart, "Hallo Welt", "xHallo Welt"},
        {"Pfeil", true, left, "Hallo Weltni", "Hallo Weltnxi"},
        {"Pfeil ohne Übergabe", false, left, "Hallo Welt", "Hallo Welxt"},
        {"Rückschritt", true, backspace, "Hallo Weltn", "Hallo Weltnx"},
        {"Rückschritt ohne Übergabe", false, backspace, "Hallo Wel", "Hallo Welx"},
        {"Fokus", true, focusElsewhere, "Hallo Weltni", ""},
        {"Fokus ohne Übergabe", false, focusElsewhere, "Hallo Welt", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TestInputContext context;
        context.commitsWhenAsked = c.methodCommits;
        EditHost host;
        QLineEdit field(&host.window);
        field.setGeometry(0, 0, 10, 10);
        field.lower();
        field.show();
        host.control->setFocus();
        host.window.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return host.control->hasFocus(); }, kAnswerLimitMs));
        type(host.control, QStringLiteral("Hallo Welt"));
        host.control->update(true, true);
        press(host.control, Qt::Key_Home);
        const QRect start = TestInputContext::caret().rectangle;
        press(host.control, Qt::Key_End);
        context.compose(QStringLiteral("ni"));
        ASSERT_EQ(host.control->preeditText(), QStringLiteral("ni"));

        c.action(host, field, {start.left() + 1, start.center().y()});
        EXPECT_EQ(text(host.control), c.text);
        EXPECT_EQ(host.control->preeditText(), QString());
        EXPECT_EQ(field.text(), QString());
        EXPECT_GE(context.commitRequests, 1);
        if (!c.typedAfter.isEmpty()) {
            type(host.control, QStringLiteral("x"));
            EXPECT_EQ(text(host.control), c.typedAfter);
        }
    }
}
