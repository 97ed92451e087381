// Backspace and Delete in the editor's text, the caret moved between them in each way a user
// moves it: undo of everything gives the text and its formatting back as they were before the
// first key, and the redo of each step undone gives them back as they were before its undo.
#include "editor_window_fixture.h"
#include "richtext_control/input_events.h"

#include "richtext/model/ft_paragraph.h"
#include "richtext/undo/ruz_undo_manager.h"

#include <QLineEdit>

#include <functional>

namespace {

using namespace input_events;

const QString kLaughingFace = QString::fromUtf8("\xF0\x9F\x98\x80");

class DeletionUndoTest : public EditorWindowTest {
protected:
    DeletionUndoTest() { window().show(); }
    VezevozadEzid &display() { return *window().TestDisplay(); }
    // Three paragraphs, a bold word in the second, a character outside the basic plane in the
    // third; nothing to undo.
    void startText()
    {
        display().setText(QStringLiteral("Erster Absatz\rZweiter Absatz mit fett\r\tDritte Zeile ") + kLaughingFace
                          + QStringLiteral(" Ende"));
        doc().changeBoldStyle(doc().newInsertionOffset(1, 19), doc().newInsertionOffset(1, 23), true);
        display().getUndoManager()->clear();
        display().updateFull();
    }
    void key(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const QString text = qtKey == Qt::Key_Backspace ? QString(QChar(8))
                             : qtKey == Qt::Key_Delete  ? QString(QChar(127))
                                                        : QString();
        press(&display(), qtKey, modifiers, text);
    }
    void keys(int qtKey, int times, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        for (int i = 0; i < times; ++i)
            key(qtKey, modifiers);
    }
    // A point in the paragraph's first line, `x` from the control's left.
    QPoint inParagraph(int paragraph, int x) { return {x, paragraphY(&display(), paragraph, x)}; }
    // The caret moved to the place a click at the point names.
    void clickAt(QPoint at) { input_events::click(&display(), at); }
    // A mouse drag from one point to another.
    void drag(QPoint from, QPoint to)
    {
        mouse(&display(), QEvent::MouseButtonPress, from);
        mouse(&display(), QEvent::MouseMove, to);
        mouse(&display(), QEvent::MouseButtonRelease, to);
    }
    // "Finden" with the text in the search field.
    void find(const QString &text)
    {
        static_cast<QLineEdit *>(window().control(QStringLiteral("SearchText")))->setText(text);
        window().FindButton_Action();
    }
    // The paragraphs with their text and formatting.
    QString state()
    {
        const QString xml = doc().getXML();
        return xml.mid(xml.indexOf(QStringLiteral("<Paragraphs>")));
    }
};

// The caret at the end of the text, two Backspaces; or at the start of the last line, two
// Deletes; then the move, then two presses of the second key. A move that leaves nothing
// selected somewhere else (a selection made by the mouse or by Find, shrunk to nothing by a
// Shift key) started no step: the second key's units went on the first key's run, and undo
// put them back where the first key had deleted.
TEST_F(DeletionUndoTest, UndoOfEverythingAndRedoOfEachStepAreExactHoweverTheCaretMovedBetweenDeletions)
{
    struct Case {
        const char *way;
        int first;    // Qt::Key_Backspace or Qt::Key_Delete
        std::function<void()> move;
        int second;
    };
    const int back = Qt::Key_Backspace;
    const int del = Qt::Key_Delete;
    const Case cases[] = {
        {"a click into the second paragraph", back, [this] { clickAt(inParagraph(1, 120)); }, back},
        {"a click into the first paragraph, Delete", back, [this] { clickAt(inParagraph(0, 90)); }, del},
        {"Left", back, [this] { keys(Qt::Key_Left, 3); }, back},
        {"Right after Deletes", del, [this] { keys(Qt::Key_Right, 2); }, del},
        {"Up", back, [this] { key(Qt::Key_Up); }, back},
        {"Up after Deletes", del, [this] { key(Qt::Key_Up); }, del},
        {"Home", back, [this] { key(Qt::Key_Home); }, del},
        {"End after Deletes", del, [this] { key(Qt::Key_End); }, back},
        {"Ctrl+Home", back, [this] { key(Qt::Key_Home, Qt::ControlModifier); }, del},
        {"Shift+Left and back with Shift+Right", back,
         [this] {
             keys(Qt::Key_Left, 2, Qt::ShiftModifier);
             keys(Qt::Key_Right, 2, Qt::ShiftModifier);
         },
         back},
        {"Shift+Up and back with Shift+Down", back,
         [this] {
             key(Qt::Key_Up, Qt::ShiftModifier);
             key(Qt::Key_Down, Qt::ShiftModifier);
         },
         back},
        {"Shift+Left, the key deletes the selection", back, [this] { keys(Qt::Key_Left, 4, Qt::ShiftModifier); }, back},
        {"Shift+Ctrl+Left over a word", del, [this] { key(Qt::Key_Left, Qt::ShiftModifier | Qt::ControlModifier); }, del},
        {"Shift+Home", back, [this] { key(Qt::Key_Home, Qt::ShiftModifier); }, back},
        {"a drag leftwards in the first paragraph, then Shift+Down to nothing selected", back,
         [this] {
             drag(inParagraph(0, 150), inParagraph(0, 110));
             key(Qt::Key_Down, Qt::ShiftModifier);
         },
         back},
        {"a drag rightwards in the second paragraph, then Shift+Up", back,
         [this] {
             drag(inParagraph(1, 110), inParagraph(1, 160));
             key(Qt::Key_Up, Qt::ShiftModifier);
         },
         del},
        {"a drag in the second paragraph, then Shift+Left", back,
         [this] {
             drag(inParagraph(1, 100), inParagraph(1, 180));
             keys(Qt::Key_Left, 3, Qt::ShiftModifier);
         },
         back},
        {"found text", back, [this] { find(QStringLiteral("absatz")); }, back},
        {"found text, then Shift+Down", back,
         [this] {
             find(QStringLiteral("absatz mit"));
             key(Qt::Key_Down, Qt::ShiftModifier);
         },
         back},
        {"found text, then Shift+Right", del,
         [this] {
             find(QStringLiteral("mit"));
             keys(Qt::Key_Right, 3, Qt::ShiftModifier);
         },
         del},
    };
    for (const Case &c : cases) {
        startText();
        const QString start = state();
        key(Qt::Key_Home, Qt::ControlModifier);
        keys(Qt::Key_Down, 2);
        key(c.first == del ? Qt::Key_Home : Qt::Key_End);
        keys(c.first, 2);
        c.move();
        keys(c.second, 2);
        const QString end = state();
        ASSERT_NE(end, start) << c.way;
        // Redo is one step deep: each step undone is redone, and undone again before the next.
        QStringList states{end};
        while (display().isUndoActionAvailable()) {
            display().editUndoAction();
            states << state();
            display().editRedoAction();
            EXPECT_EQ(state(), states[states.size() - 2]) << c.way << ", redo of step " << states.size() - 1;
            display().editUndoAction();
        }
        EXPECT_EQ(state(), start) << c.way;
    }
}

} // namespace
