// Input methods: on X11 a dead key's or compose result, and every text of an input method for
// Chinese or Japanese, reaches the control as a QInputMethodEvent. A commit is typed as keys
// are; the text being composed (the preedit) is shown at the caret and never stored; the
// control tells the input method where its caret is, in which font, beside which text.
#include "control_host.h"
#include "input_events.h"

#include "richtext/model/ft_document.h"
#include "richtext/undo/ruz_undo_manager.h"

#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>

#include <gtest/gtest.h>

#include <climits>

using namespace input_events;

namespace {

void commit(QWidget *control, const QString &text, int replacementStart = 0, int replacementLength = 0)
{
    QInputMethodEvent event;
    event.setCommitString(text, replacementStart, replacementLength);
    QApplication::sendEvent(control, &event);
}

void preedit(QWidget *control, const QString &text)
{
    const QList<QInputMethodEvent::Attribute> attributes{
        {QInputMethodEvent::Cursor, int(text.size()), 1, QVariant()},
    };
    QInputMethodEvent event(text, attributes);
    QApplication::sendEvent(control, &event);
}

QVariant query(QWidget *control, Qt::InputMethodQuery what)
{
    QInputMethodQueryEvent event(what);
    QApplication::sendEvent(control, &event);
    return event.value(what);
}

// True when some pixel of the area differs between the two pictures.
bool differs(const QImage &a, const QImage &b, const QRect &area)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return true;
    return false;
}

// What a control shows and keeps after some input, and after each undo until none is left.
struct Outcome {
    QStringList texts;   // the text after the input, then after each undo
    int textChanged = 0;
    QString xml;
    bool operator==(const Outcome &) const = default;
};

// Types `typed`, selects `selection` (offsets in the first paragraph; none when equal), then
// gives `input` to the control.
Outcome outcomeOf(const QString &typed, std::pair<int, int> selection,
                  const std::function<void(VezevozadEzid *)> &input)
{
    EditHost host;
    type(host.control, typed);
    host.control->getUndoManager()->clear();
    FTDocument *doc = host.control->getDoc();
    if (selection.first != selection.second)
        host.control->selectSegment(doc->newInsertionOffset(0, selection.first),
                                    doc->newInsertionOffset(0, selection.second));
    host.textChanged = 0;
    input(host.control);
    Outcome outcome;
    outcome.textChanged = host.textChanged;
    outcome.xml = host.control->getXML();
    outcome.texts << text(host.control);
    while (host.control->isUndoActionAvailable()) {
        host.control->editUndoAction();
        outcome.texts << text(host.control);
    }
    return outcome;
}

} // namespace

// A commit is typed as if its characters were one key: the same text, the same TextChanged,
// the same undo steps back to the start, in place of a selection too.
TEST(ControlInputMethod, ACommitIsTypedAsAKeyIs)
{
    struct Case {
        QString typed;
        std::pair<int, int> selection;
        QString committed;
        QString result;
    };
    const Case cases[] = {
        {"Ren", {0, 0}, QStringLiteral("é"), QStringLiteral("René")},
        {"Ren ", {0, 0}, QStringLiteral("Zoë"), QStringLiteral("Ren Zoë")},
        {"", {0, 0}, QStringLiteral("你好"), QStringLiteral("你好")},
        {"Hallo Welt", {6, 10}, QStringLiteral("Zoë"), QStringLiteral("Hallo Zoë")},
        {"Hallo Welt", {0, 5}, QStringLiteral("你好"), QStringLiteral("你好 Welt")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.committed.toStdString() + " / " + c.typed.toStdString());
        const Outcome committed = outcomeOf(c.typed, c.selection, [&](VezevozadEzid *control) {
            commit(control, c.committed);
        });
        const Outcome keyed = outcomeOf(c.typed, c.selection, [&](VezevozadEzid *control) {
            press(control, Qt::Key_unknown, Qt::NoModifier, c.committed);
        });
        ASSERT_FALSE(committed.texts.isEmpty());
        EXPECT_EQ(committed.texts.first(), c.result);
        EXPECT_EQ(committed.texts.last(), c.typed);
        EXPECT_GE(committed.textChanged, 1);
        EXPECT_EQ(committed, keyed);
    }
}

// Several commits in a row are one typing record, as keys typed in a row are.
TEST(ControlInputMethod, CommitsInARowUndoTogether)
{
    EditHost host;
    for (const QString &part : {QStringLiteral("Ren"), QStringLiteral("é"), QStringLiteral(" Zo"), QStringLiteral("ë")})
        commit(host.control, part);
    EXPECT_EQ(text(host.control), QStringLiteral("René Zoë"));
    host.control->editUndoAction();
    EXPECT_EQ(text(host.control), QString());
    host.control->editRedoAction();
    EXPECT_EQ(text(host.control), QStringLiteral("René Zoë"));
}

// The text being composed is drawn at the caret but is no part of the text: not in its
// characters, its XML or its undo history. A commit replaces it; an empty event cancels it.
TEST(ControlInputMethod, APreeditIsShownAtTheCaretAndNeverStored)
{
    EditHost host;
    type(host.control, QStringLiteral("Ich sage "));
    host.control->getUndoManager()->clear();
    host.control->update(true, true);
    QApplication::processEvents();
    const QString xml = host.control->getXML();
    const QImage before = host.control->grab().toImage();
    const QRect caret = query(host.control, Qt::ImCursorRectangle).toRect();
    ASSERT_TRUE(caret.isValid());

    host.textChanged = 0;
    const int records = host.control->getUndoManager()->getStackSize();
    preedit(host.control, QStringLiteral("ni hao"));
    QApplication::processEvents();
    const QImage composing = host.control->grab().toImage();
    EXPECT_EQ(text(host.control), QStringLiteral("Ich sage "));
    EXPECT_EQ(host.control->getXML(), xml);
    EXPECT_EQ(host.textChanged, 0);
    EXPECT_EQ(host.control->getUndoManager()->getStackSize(), records);
    // Drawn right of the caret, on the caret's line; left of it nothing changed. (The caret's
    // own column blinks and is left out.)
    const QRect leftOfCaret(0, 0, caret.left() - 1, before.height());
    const QRect rightOfCaret(caret.right() + 2, 0, before.width() - caret.right() - 2, before.height());
    EXPECT_TRUE(differs(before, composing, QRect(caret.right() + 2, caret.top(), 40, caret.height())));
    EXPECT_FALSE(differs(before, composing, leftOfCaret));

    // Cancelled: the display is as before.
    preedit(host.control, QString());
    QApplication::processEvents();
    const QImage cancelled = host.control->grab().toImage();
    EXPECT_FALSE(differs(before, cancelled, leftOfCaret));
    EXPECT_FALSE(differs(before, cancelled, rightOfCaret));

    // Composed again, then committed: the commit goes in, the preedit goes away.
    preedit(host.control, QStringLiteral("ni"));
    commit(host.control, QStringLiteral("你"));
    EXPECT_EQ(text(host.control), QStringLiteral("Ich sage 你"));
    EXPECT_EQ(host.textChanged, 1);
    host.control->editUndoAction();
    EXPECT_EQ(text(host.control), QStringLiteral("Ich sage "));
}

// An input method that misbehaves: replacement ranges out of range or overflowing, control
// characters, lone surrogates, a very long commit, a cursor attribute far off. Each event is
// taken without a fault, and undo gives back the text as it was.
TEST(ControlInputMethod, AHostileEventKeepsTheText)
{
    const QString high(QChar(0xD83D));
    const QString low(QChar(0xDE00));
    struct Case {
        const char *name;
        QString commit;
        int replacementStart;
        int replacementLength;
    };
    const QList<Case> cases = {
        {"start before the text", QStringLiteral("x"), -1000, 3},
        {"start and length at the int limit", QStringLiteral("x"), INT_MAX, INT_MAX},
        {"start at the negative limit", QStringLiteral("x"), INT_MIN, INT_MAX},
        {"length past the paragraph", QStringLiteral("x"), -2, 100000},
        {"negative length", QStringLiteral("x"), -2, -5},
        {"removal only, past the end", QString(), 0, INT_MAX},
        {"removal only, splitting a pair", QString(), -1, 1},
        {"splitting a pair", QStringLiteral("x"), -3, 1},
        {"line feed", QStringLiteral("a\nb"), 0, 0},
        {"carriage return", QStringLiteral("a\rb"), 0, 0},
        {"tab", QStringLiteral("a\tb"), 0, 0},
        {"paragraph separator", QStringLiteral("a") + QChar(0x2029) + u'b', 0, 0},
        {"nul", QString(QChar(0)) + u'b', 0, 0},
        {"lone high surrogate", high, 0, 0},
        {"lone low surrogate", low + u'b', 0, 0},
        {"pair reversed", low + high, 0, 0},
    };
    const QString before = QStringLiteral("Eins|Zwei ") + high + low + u'!';
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EditHost host;
        type(host.control, QStringLiteral("Eins\rZwei ") + high + low + u'!');
        host.control->getUndoManager()->clear();
        ASSERT_EQ(text(host.control), before);
        QInputMethodEvent event(QStringLiteral("vor"),
                                {{QInputMethodEvent::Cursor, INT_MAX, 1, QVariant()},
                                 {QInputMethodEvent::TextFormat, -50, INT_MAX, QVariant()}});
        event.setCommitString(c.commit, c.replacementStart, c.replacementLength);
        QApplication::sendEvent(host.control, &event);
        (void)query(host.control, Qt::ImSurroundingText);
        (void)query(host.control, Qt::ImCursorRectangle);
        host.control->update(true, true);
        (void)host.control->grab();
        commit(host.control, QString());
        while (host.control->isUndoActionAvailable())
            host.control->editUndoAction();
        EXPECT_EQ(text(host.control), before);
    }
}

// A read-only control takes no commit.
TEST(ControlInputMethod, AReadOnlyControlTakesNoCommit)
{
    EditHost host;
    type(host.control, QStringLiteral("fest"));
    host.control->readOnly = true;
    EXPECT_FALSE(query(host.control, Qt::ImEnabled).toBool());
    commit(host.control, QStringLiteral("é"));
    EXPECT_EQ(text(host.control), QStringLiteral("fest"));
}

// The input method learns the caret's place (so a candidate window opens there), its font and
// the paragraph around it with the caret's and the selection's offsets.
TEST(ControlInputMethod, TheQueriesTellTheCaretTheFontAndTheSurroundingText)
{
    for (const int mode : {int(VezevozadEzid::PageView), int(VezevozadEzid::NormalView)}) {
        SCOPED_TRACE(mode);
        ControlHost host(mode);
        host.control->setFocus();
        type(host.control, QStringLiteral("Erste Zeile\rZweite Zeile mit Text"));
        host.control->update(true, true);
        QApplication::processEvents();
        EXPECT_TRUE(query(host.control, Qt::ImEnabled).toBool());
        EXPECT_EQ(query(host.control, Qt::ImSurroundingText).toString(), QStringLiteral("Zweite Zeile mit Text"));
        EXPECT_EQ(query(host.control, Qt::ImCursorPosition).toInt(), 21);
        EXPECT_EQ(query(host.control, Qt::ImAnchorPosition).toInt(), 21);
        const QFont font = query(host.control, Qt::ImFont).value<QFont>();
        EXPECT_EQ(font.family(), QStringLiteral("Arial"));

        // The caret rectangle follows the caret: after a click it stands where the click was.
        const QRect end = query(host.control, Qt::ImCursorRectangle).toRect();
        ASSERT_TRUE(end.isValid());
        EXPECT_TRUE(host.control->rect().contains(end));
        const QPoint at(end.left() - 60, end.center().y());
        click(host.control, at);
        const QRect clicked = query(host.control, Qt::ImCursorRectangle).toRect();
        EXPECT_LE(std::abs(clicked.left() - at.x()), 8) << clicked.left() << " " << at.x();
        EXPECT_EQ(clicked.top(), end.top());
        EXPECT_EQ(clicked.height(), end.height());
        const int caret = query(host.control, Qt::ImCursorPosition).toInt();
        EXPECT_LT(caret, 21);

        // A selection in the paragraph: its text, the caret at its moving end, the anchor at the other.
        FTDocument *doc = host.control->getDoc();
        host.control->selectSegment(doc->newInsertionOffset(1, 7), doc->newInsertionOffset(1, 12));
        EXPECT_EQ(query(host.control, Qt::ImCurrentSelection).toString(), QStringLiteral("Zeile"));
        const int position = query(host.control, Qt::ImCursorPosition).toInt();
        const int anchor = query(host.control, Qt::ImAnchorPosition).toInt();
        EXPECT_EQ(std::minmax(position, anchor), std::minmax(7, 12));
    }
}
