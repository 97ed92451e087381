// Arrow, Backspace and Delete keys, clicks, Shift+clicks, drags and Up/Down next to characters
// outside the basic plane: such a character is a surrogate pair of two UTF-16 units, and the
// caret and selection ends stand beside it, never between its units.
#include "control_host.h"
#include "input_events.h"

#include "richtext/model/ft_document.h"
#include "richtext/model/ft_line.h"
#include "richtext/undo/ruz_undo_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>

using namespace input_events;

namespace {

const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");

// True when some unit of the text is half of a surrogate pair standing alone.
bool hasLoneSurrogate(const QString &text)
{
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (text.at(i).isSurrogate())
            return true;
    }
    return false;
}

// True when the position stands between the two units of a pair.
bool splitsPair(VezevozadEzid *control, const FTInsertionOffset &at)
{
    const QString paragraph = control->getDoc()->getParagraph(at.paragraph)->getText(true);
    return at.offset > 0 && at.offset < paragraph.size() && paragraph.at(at.offset - 1).isHighSurrogate()
           && paragraph.at(at.offset).isLowSurrogate();
}

bool caretSplitsPair(VezevozadEzid *control)
{
    return splitsPair(control, control->getDoc()->getInsertionOffset());
}

// True when an end of the selection stands between the two units of a pair.
bool selectionSplitsPair(VezevozadEzid *control)
{
    FTInsertionOffset start;
    FTInsertionOffset end;
    control->getDoc()->getSelectionRange(start, end);
    return control->getDoc()->isSelected() && (splitsPair(control, start) || splitsPair(control, end));
}

// Types the text, one key event per character; an emoji is one key of two units.
void typeKeys(VezevozadEzid *control, const QString &text)
{
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('\r')) {
            type(control, QStringLiteral("\r"));
        } else {
            const int units = text.at(i).isHighSurrogate() ? 2 : 1;
            press(control, Qt::Key_unknown, Qt::NoModifier, text.mid(i, units));
            i += units - 1;
        }
    }
}

// Runs the space-separated steps: key names, "undo", "redo", or "'x" typing x.
void runSteps(VezevozadEzid *control, const QString &steps)
{
    const std::map<QString, std::pair<int, Qt::KeyboardModifiers>> keys = {
        {"L", {Qt::Key_Left, Qt::NoModifier}},         {"R", {Qt::Key_Right, Qt::NoModifier}},
        {"SL", {Qt::Key_Left, Qt::ShiftModifier}},     {"SR", {Qt::Key_Right, Qt::ShiftModifier}},
        {"CL", {Qt::Key_Left, Qt::ControlModifier}},   {"CR", {Qt::Key_Right, Qt::ControlModifier}},
        {"BS", {Qt::Key_Backspace, Qt::NoModifier}},   {"DEL", {Qt::Key_Delete, Qt::NoModifier}},
        {"HOME", {Qt::Key_Home, Qt::NoModifier}},      {"END", {Qt::Key_End, Qt::NoModifier}},
    };
    for (const QString &step : steps.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (step == QStringLiteral("undo"))
            control->editUndoAction();
        else if (step == QStringLiteral("redo"))
            control->editRedoAction();
        else if (step.startsWith(QLatin1Char('\'')))
            typeKeys(control, step.mid(1));
        else
            press(control, keys.at(step).first, keys.at(step).second);
        ASSERT_FALSE(hasLoneSurrogate(text(control))) << step.toStdString();
        ASSERT_FALSE(caretSplitsPair(control)) << step.toStdString();
    }
}

// A host holding typed text, the caret at its start; its clicks lie far apart in time, so none
// counts as a double click.
struct PointerHost : EditHost {
    int ticks = 0;

    explicit PointerHost(const QString &typed)
    {
        control->currentTicks = [this] { return ticks += 10000; };
        typeKeys(control, typed);
        control->update(true, true);
        press(control, Qt::Key_Home, Qt::ControlModifier);
    }

    FTInsertionOffset caret() const { return control->getDoc()->getInsertionOffset(); }
};

// The display y of the first line of paragraph 0 and of a later paragraph.
int lineY(VezevozadEzid *control, int paragraph)
{
    return paragraph == 0 ? firstLineY(control) : paragraphY(control, paragraph) + 4;
}

} // namespace

// A click puts the caret before or behind a pair, on the side of the half that was hit, never
// between its units.
TEST(ControlSurrogatePairs, AClickPutsTheCaretBesideAPair)
{
    const QString e = emoji;
    for (const QString &typed : {e + e + e + e, "a" + e + "b" + e}) {
        SCOPED_TRACE(typed.toStdString());
        PointerHost host(typed);
        const int y = lineY(host.control, 0);
        int previous = 0;
        for (int x = 0; x < 300; ++x) {
            SCOPED_TRACE(x);
            click(host.control, QPoint(x, y));
            ASSERT_FALSE(caretSplitsPair(host.control));
            // Further right never goes back.
            EXPECT_GE(host.caret().offset, previous);
            previous = host.caret().offset;
        }
        EXPECT_EQ(previous, typed.size());
    }
}

// The line's hit test gives, for every x over a line of emoji, the pair edge nearer to it.
TEST(ControlSurrogatePairs, ALineGivesThePairEdgeNearerToX)
{
    PointerHost host(emoji + emoji + emoji + emoji);
    const double scale = host.control->getDisplayScale();
    FTLine *line = host.control->getDoc()->getParagraph(0)->getLine(0);
    const auto distance = [&](int offset, double x) { return std::abs(line->getOffsetWidth(offset, scale) - x); };
    for (double x = 0; x < line->getWidth(scale); x += 0.5) {
        SCOPED_TRACE(x);
        const int offset = line->findOffset(x, scale);
        ASSERT_EQ(offset % 2, 0);
        if (offset >= 2) {
            EXPECT_LE(distance(offset, x), distance(offset - 2, x));
        }
        if (offset <= 6) {
            EXPECT_LE(distance(offset, x), distance(offset + 2, x));
        }
    }
}

// Backspace or a typed key after any click takes or leaves pairs whole.
TEST(ControlSurrogatePairs, KeysAfterAClickKeepPairsWhole)
{
    const QString e = emoji;
    PointerHost host(e + e + e + e);
    const int y = lineY(host.control, 0);
    for (int x = 0; x < 300; x += 3) {
        SCOPED_TRACE(x);
        click(host.control, QPoint(x, y));
        const int at = host.caret().offset;
        if (at > 0) {
            press(host.control, Qt::Key_Backspace);
            EXPECT_EQ(text(host.control), e + e + e);
            host.control->editUndoAction();
        }
        click(host.control, QPoint(x, y));
        typeKeys(host.control, QStringLiteral("x"));
        ASSERT_FALSE(hasLoneSurrogate(text(host.control)));
        host.control->editUndoAction();
        ASSERT_EQ(text(host.control), e + e + e + e);
    }
}

// Up and Down from every caret place of a line of letters land beside a pair in the line of
// emoji above or below.
TEST(ControlSurrogatePairs, UpAndDownLandBesideAPair)
{
    const QString e = emoji;
    const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
    PointerHost host(letters + "\r" + e + e + e + e + e + e + e + e + "\r" + letters);
    for (const int paragraph : {0, 2}) {
        for (int offset = 0; offset <= letters.size(); ++offset) {
            SCOPED_TRACE(QStringLiteral("%1:%2").arg(paragraph).arg(offset).toStdString());
            const FTInsertionOffset at = host.control->getDoc()->newInsertionOffset(paragraph, offset);
            host.control->getDoc()->setInsertionPoint(&at, true);
            press(host.control, paragraph == 0 ? Qt::Key_Down : Qt::Key_Up);
            EXPECT_EQ(host.caret().paragraph, 1);
            EXPECT_FALSE(caretSplitsPair(host.control));
        }
    }
}

// The moving end of a Shift+click or of a drag stands beside a pair as a click would.
TEST(ControlSurrogatePairs, ShiftClickAndDragEndBesideAPair)
{
    const QString e = emoji;
    PointerHost host("a" + e + e + e + e);
    const int y = lineY(host.control, 0);
    for (int x = 0; x < 300; ++x) {
        SCOPED_TRACE(x);
        click(host.control, QPoint(0, y));
        click(host.control, QPoint(x, y), Qt::ShiftModifier);
        EXPECT_FALSE(selectionSplitsPair(host.control));
        EXPECT_FALSE(caretSplitsPair(host.control));
        mouse(host.control, QEvent::MouseButtonPress, QPoint(300, y));
        mouse(host.control, QEvent::MouseMove, QPoint(x, y));
        mouse(host.control, QEvent::MouseButtonRelease, QPoint(x, y));
        EXPECT_FALSE(selectionSplitsPair(host.control));
        EXPECT_FALSE(caretSplitsPair(host.control));
    }
}

TEST(ControlSurrogatePairs, KeysPassAndRemoveAPairWhole)
{
    const QString e = emoji;
    struct Case {
        QString typed;       // paragraphs joined by "\r"; the caret ends behind it
        QString steps;
        QString text;        // paragraphs joined by "|"
        int caretParagraph;
        int caretOffset;
        int selectionStart;  // offsets in the caret's paragraph; -1: nothing selected
        int selectionEnd;
    };
    const Case cases[] = {
        {"a" + e + "b", "L BS", "ab", 0, 1, -1, -1},
        {"a" + e + "b", "BS BS", "a", 0, 1, -1, -1},
        {"a" + e + "b", "HOME R DEL", "ab", 0, 1, -1, -1},
        {"a" + e + "b", "HOME R R", "a" + e + "b", 0, 3, -1, -1},
        {"a" + e + "b", "L L L R", "a" + e + "b", 0, 1, -1, -1},
        {"a" + e + "b", "L L 'x", "ax" + e + "b", 0, 2, -1, -1},
        {"a" + e + "b", "HOME SR SR", "a" + e + "b", 0, 3, 0, 3},
        {"a" + e + "b", "END SL SL", "a" + e + "b", 0, 1, 1, 4},
        {"a" + e + "b", "HOME R SR SR SL", "a" + e + "b", 0, 3, 1, 3},
        {"a" + e + "b", "L SL SR", "a" + e + "b", 0, 3, -1, -1},
        {e + "a", "HOME DEL", "a", 0, 0, -1, -1},
        {e + "a", "HOME R BS", "a", 0, 0, -1, -1},
        {"a" + e, "BS", "a", 0, 1, -1, -1},
        {"a" + e, "L", "a" + e, 0, 1, -1, -1},
        {"a" + e, "HOME R DEL", "a", 0, 1, -1, -1},
        {e + e, "L BS", e, 0, 0, -1, -1},
        {e + e, "HOME R DEL", e, 0, 2, -1, -1},
        {e + e, "L L R", e + e, 0, 2, -1, -1},
        {"x\r" + e, "L L", "x|" + e, 0, 1, -1, -1},
        {e + "\rx", "HOME L L", e + "|x", 0, 0, -1, -1},
        {e + "\rx", "HOME BS L", e + "x", 0, 0, -1, -1},
        {"ab" + e + "cd ef", "HOME CR", "ab" + e + "cd ef", 0, 6, -1, -1},
        {"ab" + e + "cd ef", "CL CL", "ab" + e + "cd ef", 0, 0, -1, -1},
        // Undo brings the pair back whole; redo removes it whole again.
        {"a" + e + "b", "L BS undo", "a" + e + "b", 0, 3, -1, -1},
        {"a" + e + "b", "L BS undo redo", "ab", 0, 1, -1, -1},
        {"a" + e + e + "b", "L BS BS undo", "a" + e + e + "b", 0, 5, -1, -1},
        {"a" + e + e + "b", "HOME R DEL DEL undo", "a" + e + e + "b", 0, 1, -1, -1},
        {"a" + e + e + "b", "HOME R DEL DEL undo redo", "ab", 0, 1, -1, -1},
        {"a" + e + "b", "BS BS BS undo", "a" + e + "b", 0, 4, -1, -1},
        {"a" + e + "b", "HOME DEL DEL DEL undo", "a" + e + "b", 0, 0, -1, -1},
        {"a" + e + "b", "HOME SR SR BS", "b", 0, 0, -1, -1},
    };
    for (const Case &c : cases) {
        const std::string name = (c.typed + " / " + c.steps).toStdString();
        SCOPED_TRACE(name);
        EditHost host;
        typeKeys(host.control, c.typed);
        runSteps(host.control, c.steps);
        FTDocument *doc = host.control->getDoc();
        EXPECT_EQ(text(host.control), c.text);
        const FTInsertionOffset at = doc->getInsertionOffset();
        EXPECT_EQ(at.paragraph, c.caretParagraph);
        EXPECT_EQ(at.offset, c.caretOffset);
        FTInsertionOffset start;
        FTInsertionOffset end;
        if (doc->isSelected())
            doc->getSelectionRange(start, end);
        EXPECT_EQ(doc->isSelected() ? start.offset : -1, c.selectionStart);
        EXPECT_EQ(doc->isSelected() ? end.offset : -1, c.selectionEnd);
    }
}

// A selection made by offsets (a command, a search, a stored range an undo puts back) with an
// end between the units of a pair takes the pair whole: the start moves before it, the end
// behind it; two ends in the same pair select it.
TEST(ControlSurrogatePairs, ASelectionByOffsetsTakesAPairWhole)
{
    const QString e = emoji;
    struct Case {
        int from, to;                  // offsets asked for in "a" + e + "b" + e + "c"
        int selectionStart, selectionEnd;
    };
    const Case cases[] = {
        {0, 2, 0, 3}, {2, 5, 1, 6}, {5, 2, 1, 6}, {2, 2, 1, 3}, {0, 1, 0, 1}, {3, 4, 3, 4}, {4, 7, 4, 7},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1-%2").arg(c.from).arg(c.to).toStdString());
        EditHost host;
        typeKeys(host.control, "a" + e + "b" + e + "c");
        FTDocument *doc = host.control->getDoc();
        host.control->selectSegment(doc->newInsertionOffset(0, c.from), doc->newInsertionOffset(0, c.to));
        ASSERT_TRUE(doc->isSelected());
        FTInsertionOffset start;
        FTInsertionOffset end;
        doc->getSelectionRange(start, end);
        EXPECT_EQ(start.offset, c.selectionStart);
        EXPECT_EQ(end.offset, c.selectionEnd);
    }
}

// Bold twice over such a selection, then undo of all, gives the text back exactly, its end
// included; redo keeps every pair whole. (Redo of all the records, one after the other, is
// tried on the model by the edit scripts.)
TEST(ControlSurrogatePairs, BoldTwiceOverAPairEndUndoesExactly)
{
    const QString e = emoji;
    const QString typed = "Hallo " + e + " Welt " + e;
    for (const int end : {7, 14}) {
        SCOPED_TRACE(end);
        EditHost host;
        typeKeys(host.control, typed);
        host.control->getUndoManager()->clear();
        FTDocument *doc = host.control->getDoc();
        const QString before = host.control->getXML();
        host.control->selectSegment(doc->newInsertionOffset(0, 2), doc->newInsertionOffset(0, end));
        host.control->changeBoldStyle();
        host.control->changeBoldStyle();
        EXPECT_EQ(text(host.control), typed);
        while (host.control->isUndoActionAvailable())
            host.control->editUndoAction();
        EXPECT_EQ(text(host.control), typed);
        EXPECT_EQ(host.control->getXML(), before);
        host.control->editRedoAction();
        EXPECT_EQ(text(host.control), typed);
    }
}

// A caret placed by offsets, whichever way (a paragraph number, a paragraph, a stored place),
// never stands between the two units of a pair: one asked for there stands before the pair,
// and a key typed there leaves the pair whole.
TEST(ControlSurrogatePairs, ACaretPlacedByOffsetsStandsBesideAPair)
{
    const QString e = emoji;
    const QString typed = "a" + e + "b";
    struct Way {
        const char *name;
        std::function<void(FTDocument *, int)> place;
    };
    const Way ways[] = {
        {"number", [](FTDocument *doc, int offset) { doc->setInsertionPoint(0, offset, true); }},
        {"paragraph", [](FTDocument *doc, int offset) { doc->setInsertionPoint(doc->getParagraph(0), offset, true); }},
        {"stored place",
         [](FTDocument *doc, int offset) { doc->setInsertionPoint(doc->newInsertionOffset(0, offset), true); }},
    };
    const QString afterX[] = {"xa" + e + "b", "ax" + e + "b", "ax" + e + "b", "a" + e + "xb", "a" + e + "bx"};
    for (const Way &way : ways) {
        for (int offset = 0; offset <= 4; ++offset) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(way.name)).arg(offset).toStdString());
            EditHost host;
            typeKeys(host.control, typed);
            FTDocument *doc = host.control->getDoc();
            way.place(doc, offset);
            EXPECT_FALSE(caretSplitsPair(host.control));
            typeKeys(host.control, "x");
            EXPECT_EQ(text(host.control), afterX[offset]);
            EXPECT_FALSE(hasLoneSurrogate(text(host.control)));
        }
    }
}
