// Arrow, Backspace and Delete keys next to characters outside the basic plane: such a
// character is a surrogate pair of two UTF-16 units, and the keys pass or remove it whole.
#include "control_host.h"
#include "input_events.h"

#include "richtext/model/ft_document.h"

#include <gtest/gtest.h>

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

// True when the caret stands between the two units of a pair.
bool caretSplitsPair(VezevozadEzid *control)
{
    const FTInsertionOffset at = control->getDoc()->getInsertionOffset();
    const QString paragraph = control->getDoc()->getParagraph(at.paragraph)->getText(true);
    return at.offset > 0 && at.offset < paragraph.size() && paragraph.at(at.offset - 1).isHighSurrogate()
           && paragraph.at(at.offset).isLowSurrogate();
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

} // namespace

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
