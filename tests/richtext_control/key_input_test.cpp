/*
 * Checks how a Qt key press becomes a `KeyInput` and what is then decided from it: its route, its
 * modifier flags, whether it is refused, and where a word deletion ends. No control or window
 * takes part; the functions are called directly with values. The routing and modifier tables go
 * through `key`, which hands Qt's key, modifiers and text to `keyInputFromQt`, while the refusal
 * test fills a `KeyInput` by hand and the deletion test works on plain strings found by paragraph
 * index.
 */
#include "richtext/control/key_input.h"

#include <gtest/gtest.h>

namespace {

// An empty result is reported as a failure and replaced by a default `KeyInput`, so the calling
// table runs on to its next row instead of reading an empty optional. Such a row may then fail a
// second time on its own expectation.
KeyInput key(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString &text = QString())
{
    const std::optional<KeyInput> in = keyInputFromQt(qtKey, modifiers, text);
    EXPECT_TRUE(in.has_value());
    return in.value_or(KeyInput());
}

} // namespace

TEST(KeyInput, ModifierOnlyPressesAreNoKeys)
{
    // Shift is passed as held with each of these keys, and the result must still be an empty
    // optional, not a `KeyInput` without a character.
    for (int k : {Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt, Qt::Key_Meta, Qt::Key_CapsLock})
        EXPECT_FALSE(keyInputFromQt(k, Qt::ShiftModifier, QString()).has_value()) << k;
}

TEST(KeyInput, KeysAreRoutedAsTheKeyTableSays)
{
    struct Case { int qtKey; Qt::KeyboardModifiers modifiers; QString text; KeyRoute route; };
    // The text alone does not settle the route: Return, Enter and Tab come with none and are
    // typed, while Escape brings character 27 and is swallowed. Ctrl does not settle it either:
    // Ctrl+Home is a page key, but Ctrl+PageDown goes to the platform.
    const Case cases[] = {
        {Qt::Key_A, Qt::NoModifier, QStringLiteral("a"), KeyRoute::Typed},
        {Qt::Key_Adiaeresis, Qt::NoModifier, QStringLiteral("ä"), KeyRoute::Typed},
        {Qt::Key_Return, Qt::NoModifier, QString(), KeyRoute::Typed},
        {Qt::Key_Enter, Qt::KeypadModifier, QString(), KeyRoute::Typed},
        {Qt::Key_Tab, Qt::NoModifier, QString(), KeyRoute::Typed},
        {Qt::Key_Escape, Qt::NoModifier, QString(QChar(27)), KeyRoute::Swallowed},
        {Qt::Key_C, Qt::ControlModifier, QString(QChar(3)), KeyRoute::Platform},
        {Qt::Key_V, Qt::ControlModifier, QString(), KeyRoute::Platform},
        {Qt::Key_Home, Qt::ControlModifier, QString(), KeyRoute::PageKey},
        {Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier, QString(), KeyRoute::PageKey},
        {Qt::Key_PageDown, Qt::ControlModifier, QString(), KeyRoute::Platform},
        {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, QString(QChar(26)), KeyRoute::Platform},
        {Qt::Key_Left, Qt::ControlModifier, QString(), KeyRoute::Arrow},
        {Qt::Key_Up, Qt::ShiftModifier | Qt::AltModifier, QString(), KeyRoute::Arrow},
        {Qt::Key_Backspace, Qt::ControlModifier, QString(), KeyRoute::Deletion},
        {Qt::Key_Delete, Qt::ControlModifier, QString(), KeyRoute::Deletion},
        {Qt::Key_Delete, Qt::NoModifier, QString(), KeyRoute::Deletion},
        {Qt::Key_PageDown, Qt::ShiftModifier, QString(), KeyRoute::PageKey},
        {Qt::Key_End, Qt::NoModifier, QString(), KeyRoute::PageKey},
        {Qt::Key_F5, Qt::NoModifier, QString(), KeyRoute::Swallowed},
    };
    for (const Case &c : cases)
        EXPECT_EQ(int(routeKey(key(c.qtKey, c.modifiers, c.text))), int(c.route)) << std::hex << c.qtKey;
}

// Ctrl on the navigation and deletion keys does what Alt does there (word, paragraph and
// document moves and word deletion); on every other key it stays the shortcut modifier.
TEST(KeyInput, CtrlOnNavigationAndDeletionKeysMovesAsAltDoes)
{
    struct Case { int qtKey; Qt::KeyboardModifiers modifiers; bool option; bool command; };
    // A row with Ctrl or Alt sets exactly one of the two flags: Ctrl+Left gives `option` alone,
    // Ctrl+Z `command` alone. PageUp is the navigation key that keeps `command`.
    const Case cases[] = {
        {Qt::Key_Home, Qt::ControlModifier, true, false},
        {Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier, true, false},
        {Qt::Key_Left, Qt::ControlModifier, true, false},
        {Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier, true, false},
        {Qt::Key_Up, Qt::ControlModifier, true, false},
        {Qt::Key_Down, Qt::ControlModifier, true, false},
        {Qt::Key_Backspace, Qt::ControlModifier, true, false},
        {Qt::Key_Delete, Qt::ControlModifier, true, false},
        {Qt::Key_Home, Qt::AltModifier, true, false},
        {Qt::Key_Left, Qt::NoModifier, false, false},
        {Qt::Key_PageUp, Qt::ControlModifier, false, true},
        {Qt::Key_Z, Qt::ControlModifier, false, true},
        {Qt::Key_A, Qt::ControlModifier, false, true},
    };
    for (const Case &c : cases) {
        const KeyInput in = key(c.qtKey, c.modifiers);
        EXPECT_EQ(in.option, c.option) << std::hex << c.qtKey;
        EXPECT_EQ(in.command, c.command) << std::hex << c.qtKey;
        // Shift is checked against the modifiers passed in, so Ctrl+Shift+End must come out with
        // `option` and `shift` together.
        EXPECT_EQ(in.shift, c.modifiers.testFlag(Qt::ShiftModifier)) << std::hex << c.qtKey;
    }
}

TEST(KeyInput, HighCharactersAreRefusedOnlyWithAFunctionKey)
{
    KeyInput umlaut;
    umlaut.key = QStringLiteral("ü");
    EXPECT_FALSE(refusesKey(umlaut));
    // Only this flag changes between the two checks, so the opposite answers for the same
    // character can come from nothing else.
    umlaut.functionKey = true;
    EXPECT_TRUE(refusesKey(umlaut));
    KeyInput plain;
    plain.key = QStringLiteral("a");
    plain.functionKey = true;
    EXPECT_FALSE(refusesKey(plain));
}

TEST(OptionDeletionEnd, ScansWordsAcrossParagraphEnds)
{
    struct Case {
        QStringList paragraphs;
        int paragraph;
        int offset;
        bool forward;
        // May equal the number of paragraphs: with two of them, paragraph 2 at offset 0 stands for
        // the document's end, so it is not always a valid index.
        int endParagraph;
        int endOffset;
    };
    // Offsets lie between characters: in "hello world" 5 is in front of the blank, 6 in front of
    // the "w" and 11 behind the "d".
    const QStringList two{QStringLiteral("hello world"), QStringLiteral("foo bar")};
    const Case cases[] = {
        {two, 0, 11, false, 0, 6},    // back over "world"
        {two, 0, 6, false, 0, 0},     // "hello" and the blank
        {two, 0, 8, false, 0, 6},     // within a word: to its start
        {two, 0, 5, true, 0, 6},      // just the blank
        {two, 0, 6, true, 1, 4},      // "world", the break, "foo" and the blank after it
        {two, 1, 0, false, 0, 6},     // the break and the previous paragraph's last word
        {two, 1, 3, false, 0, 6},     // runs on from the first word into the previous paragraph
        {two, 1, 7, true, 2, 0},      // past the last paragraph: the document's end
        {two, 0, 0, false, 0, 0},     // the document's start
        {{QStringLiteral("a,b")}, 0, 2, false, 0, 0},   // the letter and the comma before it
    };
    for (const Case &c : cases) {
        // `value()` gives an empty string for an index outside the list, so a scan that asks for a
        // paragraph past the last one reads no text instead of failing on a range check.
        const TextPlace end = optionDeletionEnd(c.paragraph, c.offset, c.forward, int(c.paragraphs.size()),
                                                [&](int i) { return c.paragraphs.value(i); });
        EXPECT_EQ(end.paragraph, c.endParagraph) << c.paragraph << "," << c.offset << " " << c.forward;
        EXPECT_EQ(end.offset, c.endOffset) << c.paragraph << "," << c.offset << " " << c.forward;
    }
}
