/*
 * Sends mouse, hover, key and focus events to an edit control and checks the selection, caret,
 * pointer shape and click events they lead to. Time is a counter in the host, so clicks at one
 * point form a series until a test moves it on. Points come from `pointAt`, which asks the
 * document where a character lies; the outcome is read back through `selected`, the recorded
 * `events` or the document's caret.
 */
#include "control_host.h"
#include "input_events.h"

#include "richtext/model/ft_document.h"

#include <QEnterEvent>
#include <QFocusEvent>
#include <gtest/gtest.h>

using namespace input_events;

namespace {

// A host whose control counts time in ticks the test sets, and records the click events.
struct ClickHost : EditHost {
    // Read by the control through `currentTicks`. It stands still unless a test adds to it, so a
    // click series does not depend on how fast the test runs.
    int ticks = 1000;
    QList<QString> events;

    ClickHost()
    {
        // The callbacks hold a pointer to this host, so it must stay in place as long as the
        // control can call them.
        control->currentTicks = [this] { return ticks; };
        control->SingleClick = [this](int x, int y) { events << QStringLiteral("single %1 %2").arg(x).arg(y); };
        control->DoubleClick = [this](int x, int y) { events << QStringLiteral("double %1 %2").arg(x).arg(y); };
        control->TripleClick = [this](int x, int y) { events << QStringLiteral("triple %1 %2").arg(x).arg(y); };
        control->MouseEnter = [this] { events << QStringLiteral("enter"); };
        control->MouseExit = [this] { events << QStringLiteral("exit"); };
        control->MouseMove = [this](int x, int y) { events << QStringLiteral("move %1 %2").arg(x).arg(y); };
        // The offsets used below follow from this text: "Montag" is 0 to 6, "Dienstag" 7 to 15 and
        // "Mittwoch" 16 to 24 in paragraph 0; paragraph 1 is 12 characters long.
        type(control, QStringLiteral("Montag Dienstag Mittwoch\rKurs Theater"));
        control->update(true, true);
    }

    // The display point in front of a character of the first line of a paragraph.
    QPoint pointAt(int paragraph, int offset) const
    {
        // Found by trial: the insertion point is set at each x from the left edge until its offset
        // in this paragraph reaches the wanted one. If none does, the returned point lies outside
        // the control.
        FTDocument *doc = control->getDoc();
        const FTInsertionOffset saved = doc->getInsertionOffset();
        bool bias = false;
        const int y = paragraphY(control, paragraph) + 4;
        int x = 0;
        for (; x < control->width(); ++x) {
            doc->findInsertionPoint(x, y, bias);
            if (doc->getInsertionOffset().paragraph == paragraph && doc->getInsertionOffset().offset >= offset)
                break;
        }
        // The search moved the document's insertion point. Left there, it would spoil the next
        // step: a Shift press extends from the caret, and its target is looked up just before the
        // press.
        doc->setInsertionPoint(saved, false);
        // One pixel further in, so that the point does not sit on the very edge where the offset
        // changes.
        return QPoint(x + 1, y);
    }

    // Written as paragraph,offset-paragraph,offset, so "0,7-0,15" is "Dienstag". The earlier place
    // comes first even after a drag to the left. An unset start means that nothing is selected.
    QString selected() const
    {
        FTInsertionOffset start;
        FTInsertionOffset end;
        control->getDoc()->getSelectionRange(start, end);
        if (!start.isSet())
            return QStringLiteral("none");
        return QStringLiteral("%1,%2-%3,%4").arg(start.paragraph).arg(start.offset).arg(end.paragraph).arg(end.offset);
    }
};

} // namespace

TEST(ControlMouse, ClickSeriesSelectWordThenParagraphAndRaiseTheirEvents)
{
    ClickHost host;
    const QPoint at = host.pointAt(0, 9);   // inside "Dienstag"
    const QString where = QStringLiteral("%1 %2").arg(at.x()).arg(at.y());
    click(host.control, at);
    EXPECT_EQ(host.selected(), QStringLiteral("none"));
    click(host.control, at);
    EXPECT_EQ(host.selected(), QStringLiteral("0,7-0,15"));
    click(host.control, at);
    // The paragraph with its end, that is up to the next paragraph's start.
    EXPECT_EQ(host.selected(), QStringLiteral("0,0-1,0"));
    // A fourth press neither selects nor counts as a single click; a fifth starts anew.
    click(host.control, at);
    EXPECT_EQ(host.events, (QList<QString>{QStringLiteral("single ") + where, QStringLiteral("double ") + where,
                                           QStringLiteral("triple ") + where}));
    click(host.control, at);
    EXPECT_EQ(host.events.size(), 4);
    EXPECT_EQ(host.events.last(), QStringLiteral("single ") + where);
    EXPECT_EQ(host.selected(), QStringLiteral("none"));
}

TEST(ControlMouse, PressesTooFarApartInTimeOrPlaceAreSingleClicks)
{
    ClickHost host;
    const QPoint at = host.pointAt(0, 9);
    click(host.control, at);
    // One tick past the limit at the same point, so only the time can break the series.
    host.ticks += host.control->getTripleClickTime() + 1;
    click(host.control, at);
    // Now the ticks stand still and only the distance breaks it.
    click(host.control, host.pointAt(0, 2));
    EXPECT_EQ(host.events.size(), 3);
    for (const QString &event : host.events)
        EXPECT_TRUE(event.startsWith(QStringLiteral("single")));
    EXPECT_EQ(host.selected(), QStringLiteral("none"));
}

TEST(ControlMouse, DraggingAfterADoubleClickSelectsWholeWords)
{
    ClickHost host;
    const QPoint word = host.pointAt(0, 9);
    click(host.control, word);
    // The second press of a double click, with the button left down so that the moves below are a
    // drag.
    mouse(host.control, QEvent::MouseButtonPress, word);
    mouse(host.control, QEvent::MouseMove, host.pointAt(0, 19));
    EXPECT_EQ(host.selected(), QStringLiteral("0,7-0,24"));
    // The drag turns back past the pressed word. The end stays at 15 and not at 7, because
    // "Dienstag" remains selected whole whichever way the mouse goes.
    mouse(host.control, QEvent::MouseMove, host.pointAt(0, 2));
    EXPECT_EQ(host.selected(), QStringLiteral("0,0-0,15"));
    mouse(host.control, QEvent::MouseMove, host.pointAt(0, 10));
    EXPECT_EQ(host.selected(), QStringLiteral("0,7-0,15"));
    mouse(host.control, QEvent::MouseButtonRelease, host.pointAt(0, 10));
    EXPECT_EQ(host.selected(), QStringLiteral("0,7-0,15"));
}

TEST(ControlMouse, DraggingAfterATripleClickSelectsWholeParagraphs)
{
    ClickHost host;
    const QPoint at = host.pointAt(0, 9);
    click(host.control, at);
    click(host.control, at);
    mouse(host.control, QEvent::MouseButtonPress, at);
    mouse(host.control, QEvent::MouseMove, host.pointAt(1, 2));
    // There is no next paragraph whose start could end the range, so it ends behind the last
    // character, at 12.
    EXPECT_EQ(host.selected(), QStringLiteral("0,0-1,12"));
    mouse(host.control, QEvent::MouseMove, host.pointAt(0, 20));
    EXPECT_EQ(host.selected(), QStringLiteral("0,0-1,0"));
    mouse(host.control, QEvent::MouseMove, host.pointAt(1, 2));
    mouse(host.control, QEvent::MouseButtonRelease, host.pointAt(1, 2));
    type(host.control, QStringLiteral("X"));
    // The paragraph break was selected too: a single "X" is left, with no second paragraph behind
    // it.
    EXPECT_EQ(text(host.control), QStringLiteral("X"));
}

TEST(ControlMouse, AShiftPressExtendsFromTheOldCaret)
{
    ClickHost host;
    click(host.control, host.pointAt(0, 7));
    click(host.control, host.pointAt(1, 4), Qt::ShiftModifier);
    EXPECT_EQ(host.selected(), QStringLiteral("0,7-1,4"));
    host.ticks += 100;
    // The place lies in front of the selection, so the start moves from 0,7 to 0,2 while the end
    // stays at 1,4. Measured from the first click's caret the result would be 0,2-0,7.
    click(host.control, host.pointAt(0, 2), Qt::ShiftModifier);
    EXPECT_EQ(host.selected(), QStringLiteral("0,2-1,4"));
}

TEST(ControlMouse, EnteringAndLeavingRaiseTheirEventsAndLeavingRestoresTheArrow)
{
    ClickHost host;
    // Without the focus the pointer keeps its shape (once shown again after typing hid it).
    hover(host.control, host.pointAt(0, 3));
    // A shape that is neither the arrow nor the I-beam, so a hover that set one of those would
    // show.
    host.control->setCursor(Qt::CrossCursor);
    hover(host.control, host.pointAt(0, 3));
    EXPECT_EQ(host.control->cursor().shape(), Qt::CrossCursor);
    host.events.clear();
    // The offscreen platform activates no window: the focus comes as the event it would send.
    QFocusEvent focus(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(host.control, &focus);
    ASSERT_TRUE(host.control->getFocusState());
    const QPoint at = host.pointAt(0, 3);
    QEnterEvent enter(at, at, host.control->mapToGlobal(at));
    QApplication::sendEvent(host.control, &enter);
    hover(host.control, at);
    EXPECT_EQ(host.control->cursor().shape(), Qt::IBeamCursor);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(host.control, &leave);
    EXPECT_EQ(host.events, (QList<QString>{QStringLiteral("enter"),
                                           QStringLiteral("move %1 %2").arg(at.x()).arg(at.y()),
                                           QStringLiteral("exit")}));
    EXPECT_EQ(host.control->cursor().shape(), Qt::ArrowCursor);
}

// A click on the front half of the first character of a wrapped line names that line's start
// on that line, as a click left of it does, not the end of the line above: Pos1 keeps the caret
// there.
TEST(ControlMouse, AClickOnTheFrontOfAWrappedLinesFirstCharacterPutsTheCaretOnThatLine)
{
    ClickHost host;
    FTDocument *doc = host.control->getDoc();
    doc->setInsertionPoint(1, doc->getParagraph(1)->getLength(), false);
    type(host.control, QStringLiteral(" und noch ein Wort").repeated(12));
    host.control->update(true, true);
    FTParagraph *paragraph = doc->getParagraph(1);
    ASSERT_GT(paragraph->getLineCount(), 1);
    const int start = paragraph->getLineLength(0, 0);
    const auto placeAt = [doc](QPoint at) {
        bool bias = false;
        doc->findInsertionPoint(at.x(), at.y(), bias);
        return doc->getInsertionOffset();
    };
    int y = paragraphY(host.control, 1);
    while (y < host.control->height() && placeAt(QPoint(300, y)).offset < start)
        y += 2;
    // The first point behind the first character's middle: the one before it is on its front half.
    int x = 0;
    while (x < host.control->width() && placeAt(QPoint(x, y)).offset <= start)
        ++x;
    // Makes sure the scan stopped at the first character's middle and did not run to the control's
    // edge or land on another line.
    ASSERT_EQ(placeAt(QPoint(x, y)).offset, start + 1);
    host.ticks += 100;
    click(host.control, QPoint(x - 1, y));
    const auto lineOfCaret = [doc, paragraph] {
        const FTInsertionOffset caret = doc->getInsertionOffset();
        int line = 0;
        int column = 0;
        paragraph->findLine(0, caret.offset, caret.bias, line, column);
        return line;
    };
    EXPECT_EQ(doc->getInsertionOffset().offset, start);
    EXPECT_EQ(lineOfCaret(), 1);
    press(host.control, Qt::Key_Home);
    EXPECT_EQ(doc->getInsertionOffset().offset, start);
    EXPECT_EQ(lineOfCaret(), 1);
}
