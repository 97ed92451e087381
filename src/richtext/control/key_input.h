#pragma once

#include <QString>
#include <Qt>

#include <functional>
#include <optional>

// A key press as the editing control's dispatch reads it: the character it carries (8 for
// Backspace, 127 for forward Delete, 13 for Return, 9 for Tab, the typed text otherwise),
// the navigation key it is, and the modifiers. Built from Qt's key events; a press of a
// modifier alone gives no key.
struct KeyInput {
    enum class Navigation { None, Left, Right, Down, Up, Home, End, PageUp, PageDown };

    QString key;
    Navigation navigation = Navigation::None;
    bool shift = false;
    bool option = false;     // Alt; also Ctrl on the arrows, Home, End, Backspace and Delete
    bool command = false;    // Ctrl on the other keys: a shortcut
    bool keypadEnter = false;
    // A function key (F1..F16), Clear or Help: characters of code 128 and above are refused.
    bool functionKey = false;

    bool isArrow() const
    {
        return navigation == Navigation::Left || navigation == Navigation::Right
               || navigation == Navigation::Down || navigation == Navigation::Up;
    }
    bool isPageKey() const
    {
        return navigation == Navigation::Home || navigation == Navigation::End
               || navigation == Navigation::PageUp || navigation == Navigation::PageDown;
    }
    int code() const { return key.isEmpty() ? -1 : key.at(0).unicode(); }
    bool isDeletion() const { return code() == 8 || code() == 127; }
};

// The key of a Qt key event (key code, modifiers, text).
std::optional<KeyInput> keyInputFromQt(int qtKey, Qt::KeyboardModifiers modifiers, const QString &text);

// True when the key's character may not be typed: control characters other than Tab and
// Return, and characters of code 128 and above while a function, Clear or Help key is down.
bool refusesKey(const KeyInput &input);

// What the dispatch does with a key after the host declined it.
enum class KeyRoute {
    Platform,     // a Command shortcut: returned unhandled, the menus take it
    Arrow,        // caret and selection movement by an arrow key
    PageKey,      // Home, End, Page Up, Page Down
    Deletion,     // Backspace or forward Delete
    Typed,        // a character to insert
    Swallowed     // refused by the filter: consumed without effect
};
KeyRoute routeKey(const KeyInput &input);

// Where an Option deletion from (paragraph, offset) ends: Option+Backspace (forward false)
// scans back over one divider and then to the start of the word, Option+Delete forward to the
// word's end and the divider behind it; paragraph ends do not stop the scan. The paragraph
// may be -1 (before the first, read as the document's start) or `paragraphCount` (past the
// last, read as the document's end). `paragraphText` gives a paragraph's text, objects as one
// character each.
struct TextPlace {
    int paragraph = 0;
    int offset = 0;
};
TextPlace optionDeletionEnd(int paragraph, int offset, bool forward, int paragraphCount,
                            const std::function<QString(int)> &paragraphText);
