/*
 * Turns Qt key presses into KeyInput, sorts them into routes and finds where a word deletion ends.
 * keyInputFromQt settles the character, the navigation key and the modifiers, and routeKey decides
 * from that result alone, asking refusesKey last. optionDeletionEnd works separately on paragraph
 * texts it gets through a callback.
 */
#include "richtext/control/key_input.h"

#include "richtext/model/ft_utilities.h"

namespace {

// On this platform Ctrl moves by words, paragraphs and to the document's ends, and deletes
// words, where the documents' home keyboards use Option: Ctrl on these keys is read as Option
// (Alt keeps working) and no longer as the shortcut modifier.
KeyInput withCtrlAsOption(KeyInput in)
{
    in.option = in.option || in.command;
    in.command = false;
    return in;
}

} // namespace

std::optional<KeyInput> keyInputFromQt(int qtKey, Qt::KeyboardModifiers modifiers, const QString &text)
{
    switch (qtKey) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_unknown:
        // One of these keys that does bring text goes on as a typed character.
        if (text.isEmpty())
            return std::nullopt;
        break;
    default:
        break;
    }
    KeyInput in;
    in.shift = modifiers.testFlag(Qt::ShiftModifier);
    in.option = modifiers.testFlag(Qt::AltModifier);
    in.command = modifiers.testFlag(Qt::ControlModifier);
    using N = KeyInput::Navigation;
    switch (qtKey) {
    case Qt::Key_Left: in.navigation = N::Left; break;
    case Qt::Key_Right: in.navigation = N::Right; break;
    case Qt::Key_Down: in.navigation = N::Down; break;
    case Qt::Key_Up: in.navigation = N::Up; break;
    case Qt::Key_Home: in.navigation = N::Home; break;
    case Qt::Key_End: in.navigation = N::End; break;
    case Qt::Key_PageUp: in.navigation = N::PageUp; break;
    case Qt::Key_PageDown: in.navigation = N::PageDown; break;
    case Qt::Key_Backspace: in.key = QString(QChar(8)); return withCtrlAsOption(in);
    case Qt::Key_Delete: in.key = QString(QChar(127)); return withCtrlAsOption(in);
    case Qt::Key_Tab: in.key = QString(QChar(9)); return in;
    case Qt::Key_Return: in.key = QString(QChar(13)); return in;
    case Qt::Key_Enter:
        in.key = QString(QChar(13));
        in.keypadEnter = true;   // Qt's Enter is the keypad's
        return in;
    case Qt::Key_Clear:
    case Qt::Key_Help:
        in.functionKey = true;
        break;
    default:
        if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F16)
            in.functionKey = true;
        break;
    }
    if (in.navigation != N::None) {
        // The characters these keys carry on the keyboards the documents come from.
        static const char16_t characters[] = {0, 28, 29, 31, 30, 1, 4, 11, 12};
        // The table is indexed by Navigation's order, so both must change together: Down is 3 and
        // gives 31.
        in.key = QString(QChar(characters[int(in.navigation)]));
        // Ctrl+Page Up keeps command set, so routeKey leaves it to the platform. Ctrl+Home becomes
        // an Option press and stays a page key.
        return in.navigation == N::PageUp || in.navigation == N::PageDown ? in : withCtrlAsOption(in);
    }
    in.key = text;
    if (in.key.isEmpty() && in.functionKey)
        in.key = QString(QChar(16));   // the function-key character: refused like any control character
    // Qt's codes below 0x10000 are the characters themselves, so Ctrl with Key_C (0x43) and no
    // text gives "c". Larger codes stand for special keys and yield no key.
    if (in.key.isEmpty() && in.command && qtKey > 0 && qtKey < 0x10000)
        in.key = QString(QChar(char16_t(qtKey))).toLower();
    if (in.key.isEmpty())
        return std::nullopt;
    return in;
}

bool refusesKey(const KeyInput &input)
{
    // An empty key has code -1, which passes every test below and is not refused.
    const int c = input.code();
    if (c == 9 || c == 13)
        return false;
    if (c >= 0 && c < 32)
        return true;
    if (c >= 128)
        return input.functionKey;
    return false;
}

KeyRoute routeKey(const KeyInput &input)
{
    // Arrows and page keys carry control characters such as 28 or 1, which refusesKey would
    // swallow, so they are sorted out before it is asked.
    if (input.isArrow())
        return KeyRoute::Arrow;
    // A deletion stays a deletion even with command set.
    if (input.command && !input.isDeletion())
        return KeyRoute::Platform;
    if (input.isPageKey())
        return KeyRoute::PageKey;
    if (input.isDeletion())
        return KeyRoute::Deletion;
    if (input.keypadEnter)
        return KeyRoute::Typed;
    return refusesKey(input) ? KeyRoute::Swallowed : KeyRoute::Typed;
}

TextPlace optionDeletionEnd(int paragraph, int offset, bool forward, int paragraphCount,
                            const std::function<QString(int)> &paragraphText)
{
    // Position i is the character between offsets i - 1 and i; outside the text it is empty.
    const int step = forward ? 1 : -1;
    int g = paragraph;
    // Going back, the character right before the caret is passed without a test. From offset 7 in
    // "one two" the scan starts at position 6, meets the space at 4 and returns offset 4, so "two"
    // is deleted.
    int i = forward ? offset : offset - 1;
    // Called before any range check, so the callback must accept -1 and paragraphCount too.
    QString text = paragraphText(g);
    const auto dividerAt = [&](int position) {
        return position >= 1 && position <= text.size() && FTUtilities::isWordDivider(text.mid(position - 1, 1));
    };
    // Going forward from offset 4 in "one two", position 4 is the space already behind the caret.
    // Without this step the scan would end where it began.
    if (dividerAt(i))
        i += step;
    while (g < paragraphCount) {
        for (; i >= 0 && i <= text.size(); i += step) {
            if (dividerAt(i))
                return {g, i};
        }
        g += step;
        if (g < 0)
            return {0, 0};
        if (g >= paragraphCount)
            break;
        text = paragraphText(g);
        // Enters the next paragraph at its first character or the previous one at its last. An
        // empty paragraph holds no divider, so the scan moves on.
        i = forward ? 1 : int(text.size());
    }
    return {paragraphCount, 0};
}
