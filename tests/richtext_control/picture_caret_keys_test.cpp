#include "picture_host.h"

#include "richtext/undo/ruz_undo_manager.h"

#include <gtest/gtest.h>

using namespace input_events;

namespace {

// "u", then "ab", the picture and "cd", then "x": three paragraphs, the short ones above and
// below so that a move by a line lands at their end whatever the font.
struct PictureBetweenLines : PictureHost {
    PictureBetweenLines()
    {
        FTDocument *doc = control->getDoc();
        doc->setInsertionPoint(0, 0, false);
        type(control, QStringLiteral("u\r"));
        doc->setInsertionPoint(1, 5, false);
        type(control, QStringLiteral("\rx"));
        control->update(true, true);
    }
};

struct CaretKey {
    const char *name;
    int key;
    Qt::KeyboardModifiers modifiers;
    // The text after the key and a typed "X".
    const char *typed;
};

const Qt::KeyboardModifiers kShift = Qt::ShiftModifier;
const Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
const Qt::KeyboardModifiers kCtrlShift = Qt::ControlModifier | Qt::ShiftModifier;
const Qt::KeyboardModifiers kAltShift = Qt::AltModifier | Qt::ShiftModifier;

// A key toward the text's start leaves the picture on its front, one toward the end behind it;
// from there the key moves the caret, or with Shift selects, as from a caret at that place.
const CaretKey kCaretKeys[] = {
    {"Left", Qt::Key_Left, Qt::NoModifier, "u|abX#cd|x"},
    {"Right", Qt::Key_Right, Qt::NoModifier, "u|ab#Xcd|x"},
    {"Up", Qt::Key_Up, Qt::NoModifier, "uX|ab#cd|x"},
    {"Down", Qt::Key_Down, Qt::NoModifier, "u|ab#cd|xX"},
    {"Home", Qt::Key_Home, Qt::NoModifier, "u|Xab#cd|x"},
    {"End", Qt::Key_End, Qt::NoModifier, "u|ab#cdX|x"},
    {"PageUp", Qt::Key_PageUp, Qt::NoModifier, "u|abX#cd|x"},
    {"PageDown", Qt::Key_PageDown, Qt::NoModifier, "u|ab#Xcd|x"},
    {"Ctrl+Left", Qt::Key_Left, kCtrl, "u|Xab#cd|x"},
    {"Ctrl+Right", Qt::Key_Right, kCtrl, "u|ab#cdX|x"},
    {"Ctrl+Up", Qt::Key_Up, kCtrl, "u|Xab#cd|x"},
    {"Ctrl+Down", Qt::Key_Down, kCtrl, "u|ab#cdX|x"},
    {"Ctrl+Home", Qt::Key_Home, kCtrl, "Xu|ab#cd|x"},
    {"Ctrl+End", Qt::Key_End, kCtrl, "u|ab#cd|xX"},
    {"Shift+Left", Qt::Key_Left, kShift, "u|aX#cd|x"},
    {"Shift+Right", Qt::Key_Right, kShift, "u|ab#Xd|x"},
    {"Shift+Up", Qt::Key_Up, kShift, "u|X#cd|x"},
    {"Shift+Down", Qt::Key_Down, kShift, "u|ab#X"},
    {"Shift+Home", Qt::Key_Home, kShift, "u|X#cd|x"},
    {"Shift+End", Qt::Key_End, kShift, "u|ab#X|x"},
    {"Shift+PageUp", Qt::Key_PageUp, kShift, "u|abX#cd|x"},
    {"Shift+PageDown", Qt::Key_PageDown, kShift, "u|ab#Xcd|x"},
    {"Ctrl+Shift+Left", Qt::Key_Left, kCtrlShift, "u|X#cd|x"},
    {"Ctrl+Shift+Right", Qt::Key_Right, kCtrlShift, "u|ab#X|x"},
    {"Alt+Shift+Up", Qt::Key_Up, kAltShift, "u|X#cd|x"},
    {"Alt+Shift+Down", Qt::Key_Down, kAltShift, "u|ab#X|x"},
    {"Ctrl+Shift+Home", Qt::Key_Home, kCtrlShift, "X#cd|x"},
    {"Ctrl+Shift+End", Qt::Key_End, kCtrlShift, "u|ab#X"},
};

bool towardStart(int key)
{
    return key == Qt::Key_Left || key == Qt::Key_Up || key == Qt::Key_Home || key == Qt::Key_PageUp;
}

// From the text `before`, selects the picture with a click, presses the key on it and types
// "X": the key leaves the picture, and the letter goes where the key's case says.
void pressOnTheSelectedPictureAndType(PictureHost &host, const QString &before, const CaretKey &k)
{
    ASSERT_EQ(text(host.control), before);
    host.selectPicture();
    ASSERT_TRUE(host.control->getDoc()->isInResizeMode());
    press(host.control, k.key, k.modifiers);
    EXPECT_FALSE(host.control->getDoc()->isInResizeMode());
    EXPECT_FALSE(host.picture()->isResizeMode());   // no handles drawn
    type(host.control, QStringLiteral("X"));
    EXPECT_EQ(text(host.control), QString::fromLatin1(k.typed));
}

} // namespace

TEST(ControlPictureCaretKeys, ACaretKeyLeavesTheSelectedPictureAndTheNextLetterGoesBesideIt)
{
    for (const CaretKey &k : kCaretKeys) {
        SCOPED_TRACE(k.name);
        PictureBetweenLines host;
        pressOnTheSelectedPictureAndType(host, QStringLiteral("u|ab#cd|x"), k);
        // Undo takes back the letter (and the selection it replaced); the picture was never touched.
        host.control->editUndoAction();
        if (host.control->getUndoManager()->getUndoName() == QStringLiteral("Delete"))
            host.control->editUndoAction();
        EXPECT_EQ(text(host.control), QStringLiteral("u|ab#cd|x"));

        // The same key from a caret at the picture's side, nothing selected, does the same.
        PictureBetweenLines caret;
        caret.control->getDoc()->setInsertionPoint(1, towardStart(k.key) ? 2 : 3, true);
        if (k.modifiers.testFlag(Qt::ShiftModifier) || k.modifiers.testFlag(Qt::ControlModifier)
            || (k.key != Qt::Key_Left && k.key != Qt::Key_Right))
            press(caret.control, k.key, k.modifiers);   // Left and Right alone stop at the picture's side
        type(caret.control, QStringLiteral("X"));
        EXPECT_EQ(text(caret.control), QString::fromLatin1(k.typed));
    }
}

// Left alone, the selected picture is still what a typed letter replaces.
TEST(ControlPictureCaretKeys, ALetterTypedOverThePictureStillReplacesIt)
{
    PictureBetweenLines host;
    host.selectPicture();
    type(host.control, QStringLiteral("X"));
    EXPECT_EQ(text(host.control), QStringLiteral("u|abXcd|x"));
}

namespace {

// "ab", a picture wider than the line and "cd" in one paragraph: the picture stands on a line
// of its own, between the line "ab" and the line "cd".
struct PictureOnALineOfItsOwn : PictureHost {
    PictureOnALineOfItsOwn()
        : PictureHost(VezevozadEzid::NormalView, QSize(700, 500), [](RichTextControl *control) {
            QImage image(3000, 80, QImage::Format_ARGB32);
            image.fill(QColor(0x33, 0x88, 0xCC));
            return std::make_shared<FTPicture>(control, image, true, false);
        })
    {
    }
    // The line the position stands on (bias true at a line's start: that line).
    int lineOf(int offset, bool bias) const
    {
        int line = 0;
        int column = 0;
        control->getDoc()->getParagraph(0)->findLine(0, offset, bias, line, column);
        return line;
    }
};

const CaretKey kKeysOnThePicturesOwnLine[] = {
    {"Home", Qt::Key_Home, Qt::NoModifier, "abX#cd"},
    {"Shift+Home", Qt::Key_Home, kShift, "abX#cd"},
    {"Up", Qt::Key_Up, Qt::NoModifier, "Xab#cd"},
    {"End", Qt::Key_End, Qt::NoModifier, "ab#Xcd"},
    {"Down", Qt::Key_Down, Qt::NoModifier, "ab#cdX"},
};

} // namespace

// A picture on a line of its own: a key toward the start goes on from the caret at the start
// of the picture's line, as a caret standing in front of the picture there does; Home keeps it
// at that line's start rather than going to the line above.
TEST(ControlPictureCaretKeys, APictureOnALineOfItsOwnIsLeftOnItsLine)
{
    for (const CaretKey &k : kKeysOnThePicturesOwnLine) {
        SCOPED_TRACE(k.name);
        PictureOnALineOfItsOwn host;
        ASSERT_EQ(host.lineOf(2, false), 0);   // "ab" ends the first line
        ASSERT_EQ(host.lineOf(2, true), 1);    // the picture begins the second
        ASSERT_EQ(host.lineOf(3, true), 2);    // "cd" begins the third
        pressOnTheSelectedPictureAndType(host, QStringLiteral("ab#cd"), k);

        PictureOnALineOfItsOwn caret;
        FTDocument *doc = caret.control->getDoc();
        doc->setInsertionPoint(FTInsertionOffset(doc, 0, towardStart(k.key) ? 2 : 3, towardStart(k.key)), true);
        doc->setAnchor();
        press(caret.control, k.key, k.modifiers);
        type(caret.control, QStringLiteral("X"));
        EXPECT_EQ(text(caret.control), QString::fromLatin1(k.typed));
    }
}
