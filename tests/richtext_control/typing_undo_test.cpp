// Undo and redo of typed keys whose text is longer than one UTF-16 unit: a character outside
// the basic plane (a surrogate pair) or the two characters a dead key or an input method
// delivers with one key.
#include "control_host.h"
#include "input_events.h"

#include "richtext/undo/ruz_undo_manager.h"

#include <gtest/gtest.h>

using namespace input_events;

namespace {

// One key event carrying the whole text, as the platform delivers such keys.
void typeOneKey(QWidget *control, const QString &text)
{
    press(control, Qt::Key_unknown, Qt::NoModifier, text);
}

} // namespace

TEST(ControlTypingUndo, KeysOfSeveralUnitsAreUndoneAndRedoneWhole)
{
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    struct Case {
        QStringList keys;   // each one key event
        QString typed;      // the text they give, paragraphs joined by "|"
    };
    const Case cases[] = {
        {{"a", "b", "c", emoji, "d", "e"}, "abc" + emoji + "de"},
        {{"a", "b", "c", QStringLiteral("\u00b4x"), "d", "e"}, QStringLiteral("abc\u00b4xde")},
        {{emoji, emoji, "\r", emoji, "x"}, emoji + emoji + "|" + emoji + "x"},
        {{QStringLiteral("e\u0301"), "\r", QStringLiteral("e\u0301")}, QStringLiteral("e\u0301|e\u0301")},
    };
    for (const Case &c : cases) {
        EditHost host;
        for (const QString &key : c.keys) {
            if (key == QStringLiteral("\r"))
                type(host.control, key);
            else
                typeOneKey(host.control, key);
        }
        ASSERT_EQ(text(host.control), c.typed) << c.typed.toStdString();
        // Keys typed one after the other make one record, which takes back all of them.
        host.control->editUndoAction();
        EXPECT_EQ(text(host.control), QString()) << c.typed.toStdString();
        EXPECT_FALSE(host.control->getUndoManager()->isUndoable()) << c.typed.toStdString();
        host.control->editRedoAction();
        EXPECT_EQ(text(host.control), c.typed) << c.typed.toStdString();
        // The caret stands behind the last key, so typing goes on there and undoes alone.
        typeOneKey(host.control, emoji);
        host.control->editUndoAction();
        EXPECT_EQ(text(host.control), c.typed) << c.typed.toStdString();
    }
}
