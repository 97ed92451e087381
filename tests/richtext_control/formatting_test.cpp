/*
 * Drives the control's character formatting commands and its selection queries against a short
 * known text, and checks the runs, the undo name and the change count that result. A table pairs a
 * command with a test of its effect, so the same checks run over the whole table for a selection,
 * a caret inside a word and a read-only control. The other tests follow the pending style: a
 * command given outside a word leaves the text alone and stores a style, which the next typed
 * character takes on. Offsets count from zero in the first paragraph: "Robotik" fills 0 to 6,
 * "Theater" 8 to 14 and "Chor" 16 to 19.
 */
#include "control_host.h"

#include "richtext/model/ft_character_style.h"
#include "richtext/model/ft_document.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/model/ft_picture.h"
#include "richtext/model/ft_style_run.h"
#include "richtext/undo/ruz_undo_manager.h"

#include <QApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

#include <functional>

namespace {

struct CharacterCase {
    // Compared with the undo manager's name after the command, and printed to tell which case
    // failed.
    const char *undoName;
    std::function<void(VezevozadEzid &)> command;
    // Whether the run holding a character, and the character itself, show the change.
    std::function<bool(const FTStyleRun &, QChar)> applied;
};

// A control in normal view holding "Robotik Theater Chor" in one paragraph.
struct FormatHost : ControlHost {
    FormatHost() : ControlHost(VezevozadEzid::NormalView)
    {
        control->setFocus();
        control->setText(QStringLiteral("Robotik Theater Chor"));
    }
    FTDocument &doc() const { return *control->getDoc(); }
    FTInsertionOffset at(int paragraph, int offset) const { return FTInsertionOffset(&doc(), paragraph, offset, false); }
    // The end is exclusive: 8 to 15 takes the seven letters of "Theater" and leaves the blank at
    // 15 out.
    void select(int from, int to) const { control->selectSegment(at(0, from), at(0, to)); }
    void caret(int offset) const { doc().setInsertionPoint(0, offset, true); }
    QString undoName() const { return control->getUndoManager()->getUndoName(); }
    // The text run holding the character at the offset.
    QChar charAt(int offset) const { return doc().getParagraph(0)->getText(false).at(offset); }
    bool applied(const CharacterCase &c, int offset) const { return c.applied(runAt(offset), charAt(offset)); }
    // Asks for the item at offset + 1, the position behind the character. At a boundary between
    // two runs this picks the run the character is in: for the "T" at 8, position 9 lies inside
    // "Theater", while position 8 also ends the run before it. The item found must be a text run,
    // not a picture.
    FTStyleRun &runAt(int offset) const
    {
        FTParagraph *p = doc().getParagraph(0);
        return *dynamic_cast<FTStyleRun *>(p->getItem(p->findItem(offset + 1, false)));
    }
    // One paragraph holding a picture and no text.
    void pictureOnly() const
    {
        // The text goes first, so that the picture is all the paragraph shows.
        control->setText(QString());
        QImage picture(20, 20, QImage::Format_ARGB32);
        picture.fill(Qt::blue);
        control->insertPicture(picture);
    }
    void typeKey(const QString &text) const
    {
        // The key code is the same for whatever is typed; the character comes from the event's
        // text. sendEvent returns after the control has handled the event, so callers can check
        // the result at once.
        QKeyEvent event(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, text);
        QApplication::sendEvent(control, &event);
    }
};

// Differs from the black text and white background that unformatted text reports, so a change to
// it can be told apart.
const QColor kRed(200, 0, 0);

const std::vector<CharacterCase> &characterCases()
{
    // Upper Case is the one row that judges the character, since it changes the text and sets
    // nothing on the run; this is why the check is handed both.
    static const std::vector<CharacterCase> cases = {
        {"Bold", [](VezevozadEzid &c) { c.changeBoldStyle(); }, [](const FTStyleRun &r, QChar) { return r.bold; }},
        {"Italic", [](VezevozadEzid &c) { c.changeItalicStyle(); }, [](const FTStyleRun &r, QChar) { return r.italic; }},
        {"Underline", [](VezevozadEzid &c) { c.changeUnderlineStyle(); }, [](const FTStyleRun &r, QChar) { return r.underline; }},
        {"Subscript", [](VezevozadEzid &c) { c.changeSubscript(); }, [](const FTStyleRun &r, QChar) { return r.scriptLevel < 0; }},
        {"Superscript", [](VezevozadEzid &c) { c.changeSuperscript(); },
         [](const FTStyleRun &r, QChar) { return r.scriptLevel > 0; }},
        {"Font", [](VezevozadEzid &c) { c.changeFont(QStringLiteral("Courier New")); },
         [](const FTStyleRun &r, QChar) { return r.font() == QLatin1String("Courier New"); }},
        {"Size", [](VezevozadEzid &c) { c.changeSize(20); }, [](const FTStyleRun &r, QChar) { return r.fontSize() == 20; }},
        {"Text Color", [](VezevozadEzid &c) { c.changeTextColor(kRed); },
         [](const FTStyleRun &r, QChar) { return r.textColor == kRed; }},
        {"Background Color", [](VezevozadEzid &c) { c.changeBackgroundColor(kRed); },
         [](const FTStyleRun &r, QChar) { return r.useBackgroundColor() && r.getBackgroundColor() == kRed; }},
        {"Mark", [](VezevozadEzid &c) { c.changeMark(kRed); }, [](const FTStyleRun &r, QChar) { return r.marked; }},
        {"Upper Case", [](VezevozadEzid &c) { c.changeToUpperCase(); },
         [](const FTStyleRun &, QChar c) { return c.isUpper(); }},
    };
    return cases;
}

} // namespace

TEST(ControlFormatting, EveryCharacterCommandChangesTheSelectionAndUndoes)
{
    for (const CharacterCase &c : characterCases()) {
        FormatHost host;
        const QString before = host.control->getXML();
        host.select(8, 15);
        // Reset after the set-up, so that the count below belongs to the command alone.
        host.textChanged = 0;
        c.command(*host.control);
        // Offset 10 is a small "e" and offset 2 a small "b". At 8 the "T" is a capital from the
        // start and would pass the Upper Case check without any change.
        EXPECT_TRUE(host.applied(c, 10)) << c.undoName;
        EXPECT_FALSE(host.applied(c, 2)) << c.undoName;
        EXPECT_EQ(host.undoName(), QLatin1String(c.undoName));
        EXPECT_EQ(host.textChanged, 1) << c.undoName;
        host.control->editUndoAction();
        // Comparing the whole XML also catches leftovers of the command outside the characters
        // looked at above.
        EXPECT_EQ(host.control->getXML(), before) << c.undoName;
    }
}

TEST(ControlFormatting, ACaretInsideAWordFormatsTheWholeWordAndStays)
{
    for (const CharacterCase &c : characterCases()) {
        FormatHost host;
        // Between the "h" and the "e" of "Theater", with nothing selected. The checks take the
        // word's first and last letter, then the "h" of "Chor", which must stay as it was.
        host.caret(10);
        c.command(*host.control);
        EXPECT_TRUE(host.applied(c, 8)) << c.undoName;
        EXPECT_TRUE(host.applied(c, 14)) << c.undoName;
        EXPECT_FALSE(host.applied(c, 17)) << c.undoName;
        EXPECT_EQ(host.doc().getInsertionOffset().offset, 10) << c.undoName;
        EXPECT_EQ(host.undoName(), QLatin1String(c.undoName));
    }
}

TEST(ControlFormatting, PlainAndTheColourlessFormsTakeAttributesAway)
{
    FormatHost host;
    host.select(0, 7);
    host.control->changeBoldStyle();
    host.control->changeMark(kRed);
    host.control->changeBackgroundColor(kRed);
    // Without a colour the command takes the mark away; the background command below works the
    // same way.
    host.control->changeMark();
    EXPECT_FALSE(host.runAt(2).marked);
    host.control->changeBackgroundColor();
    EXPECT_FALSE(host.runAt(2).useBackgroundColor());
    host.control->changePlainStyle();
    EXPECT_FALSE(host.runAt(2).bold);
    EXPECT_EQ(host.undoName(), QStringLiteral("Plain"));
    // Takes back only the Plain step, so the bold set at the start returns.
    host.control->editUndoAction();
    EXPECT_TRUE(host.runAt(2).bold);
}

TEST(ControlFormatting, ToggleTurnsOffOnlyWhatIsOnThroughout)
{
    FormatHost host;
    host.select(0, 3);
    host.control->changeBoldStyle();
    host.select(0, 7);
    host.control->changeBoldStyle();   // partly bold: all becomes bold
    // With false the query asks for bold throughout the selection, with true for bold anywhere in
    // it. Each toggle is checked with the stricter form: all bold here, none bold below.
    EXPECT_TRUE(host.control->selectionBold(false));
    host.control->changeBoldStyle();   // bold throughout: all becomes plain
    EXPECT_FALSE(host.control->selectionBold(true));
}

TEST(ControlFormatting, OutsideAWordTheCommandsSetThePendingStyleForTheNextTypedText)
{
    FormatHost host;
    // Behind the last letter, which does not count as inside the word: the commands leave "Chor"
    // unformatted.
    host.caret(20);
    const int records = host.control->getUndoManager()->getStackSize();
    host.textChanged = 0;
    host.control->changeBoldStyle();
    host.control->changeSize(18);
    EXPECT_EQ(host.textChanged, 2);
    // Both commands report a change, yet neither adds an undo record, as the text is still the
    // same.
    EXPECT_EQ(host.control->getUndoManager()->getStackSize(), records);
    EXPECT_FALSE(host.runAt(19).bold);
    EXPECT_TRUE(host.control->selectionBold());
    // Value queries look at the text, not at the pending style.
    EXPECT_EQ(host.control->selectionFontSize(), 12);
    host.typeKey(QStringLiteral("x"));
    EXPECT_TRUE(host.runAt(20).bold);
    EXPECT_EQ(host.runAt(20).fontSize(), 18);
    // Typing uses the pending style up; from here on the new run itself carries the bold and the
    // size.
    EXPECT_EQ(host.control->getCurrentStyleBinding(), nullptr);

    host.control->changeItalicStyle();
    host.control->changeItalicStyle();   // a second toggle switches the pending italic back
    host.typeKey(QStringLiteral("y"));
    EXPECT_FALSE(host.runAt(21).italic);
    // The "y" still takes its bold from the "x" before it, as only italic was toggled.
    EXPECT_TRUE(host.runAt(21).bold);
}

TEST(ControlFormatting, PendingScriptLevelFlipsBetweenSubAndSuperscript)
{
    struct Step {
        bool subscript;
        int expected;
    };
    // Repeating the current level's command goes back to 0, while the other command switches
    // straight across: superscript gives 1, subscript then -1, subscript again 0.
    const Step steps[] = {{false, 1}, {true, -1}, {true, 0}, {true, -1}, {false, 1}, {false, 0}};
    FormatHost host;
    host.caret(20);
    for (const Step &s : steps) {
        if (s.subscript)
            host.control->changeSubscript();
        else
            host.control->changeSuperscript();
        // A pending style remains even when its level is back at 0.
        ASSERT_NE(host.control->getCurrentStyleBinding(), nullptr);
        EXPECT_EQ(host.control->getCurrentStyleBinding()->getScriptLevel(), s.expected);
    }
}

TEST(ControlFormatting, PendingColourlessFormsClearBackgroundAndMark)
{
    FormatHost host;
    host.caret(0);
    host.control->changeMark(kRed);
    host.control->changeBackgroundColor(kRed);
    // Fetched once and read again after the later commands, which must therefore change this same
    // object and not replace it.
    FTCharacterStyle *pending = host.control->getCurrentStyleBinding();
    ASSERT_NE(pending, nullptr);
    bool on = false;
    EXPECT_TRUE(pending->isMarkDefined(on) && on);
    EXPECT_TRUE(pending->isBackgroundColorDefined());
    host.control->changeMark();
    host.control->changeBackgroundColor();
    // The two forms clear differently: the mark stays defined but is switched off, whereas the
    // background becomes undefined and reads as white.
    EXPECT_TRUE(pending->isMarkDefined(on) && !on);
    EXPECT_FALSE(pending->isBackgroundColorDefined());
    EXPECT_EQ(pending->getBackgroundColor(), QColor(255, 255, 255));
}

TEST(ControlFormatting, ACaseChangeWithoutWordChangesNothingButReports)
{
    FormatHost host;
    host.caret(7);   // directly before a blank
    const QString before = host.control->getXML();
    const int records = host.control->getUndoManager()->getStackSize();
    host.textChanged = 0;
    host.control->changeToTitleCase();
    EXPECT_EQ(host.control->getXML(), before);
    EXPECT_EQ(host.control->getUndoManager()->getStackSize(), records);
    // The change is reported although neither the text nor the undo stack has changed, and no
    // pending style is made, unlike with bold at such a place.
    EXPECT_EQ(host.textChanged, 1);
    EXPECT_EQ(host.control->getCurrentStyleBinding(), nullptr);
}

TEST(ControlFormatting, ReadOnlyControlsIgnoreEveryFormattingCommand)
{
    FormatHost host;
    // With a selection the commands would have something to change, so the unchanged XML is due to
    // the read-only flag, which is set only afterwards.
    host.select(0, 7);
    host.control->readOnly = true;
    const QString before = host.control->getXML();
    host.textChanged = 0;
    for (const CharacterCase &c : characterCases())
        c.command(*host.control);
    host.control->changeCenterAlignment();
    host.control->changeParagraphBackgroundColor(kRed);
    host.control->setParagraphStyle(0);
    host.control->changeLineSpacing(2);
    EXPECT_EQ(host.textChanged, 0);
    EXPECT_EQ(host.control->getXML(), before);
}

TEST(ControlFormatting, APendingStyleAtAParagraphStartingWithAPictureGetsItsOwnEmptyRun)
{
    FormatHost host;
    host.pictureOnly();
    host.caret(0);
    host.control->changeBoldStyle();
    FTParagraph *p = host.doc().getParagraph(0);
    // At least the empty run and the picture: the run is put in front to hold the style, with a
    // length of 0 so that it adds no character.
    ASSERT_GE(p->getItemCount(), 2);
    ASSERT_NE(dynamic_cast<FTStyleRun *>(p->getItem(0)), nullptr);
    EXPECT_EQ(p->getItem(0)->getLength(), 0);
    EXPECT_TRUE(host.control->getCurrentStyleBinding()->getBold());
}

TEST(ControlFormatting, QueriesOverMixedSelections)
{
    FormatHost host;
    host.select(0, 7);
    host.control->changeBoldStyle();
    host.control->changeTextColor(kRed);
    host.select(16, 20);
    host.control->changeSize(14);
    host.select(0, 20);
    EXPECT_TRUE(host.control->selectionBold(true));
    EXPECT_FALSE(host.control->selectionBold(false));
    EXPECT_FALSE(host.control->selectionItalic(true));
    // 0 stands for mixed sizes, here 12 and 14.
    EXPECT_EQ(host.control->selectionFontSize(), 0);
    EXPECT_EQ(host.control->selectionFontName(), QStringLiteral("Arial"));
    bool uniform = true;
    // For mixed colours the call returns the one at the selection's start and sets the flag to
    // false. The flag begins as true, so the call must have written it.
    EXPECT_EQ(host.control->selectionFontColor(uniform), kRed);
    EXPECT_FALSE(uniform);
    host.select(8, 15);
    EXPECT_EQ(host.control->selectionFontSize(), 12);
    EXPECT_EQ(host.control->selectionFontColor(uniform), QColor(0, 0, 0));
    EXPECT_TRUE(uniform);
    EXPECT_EQ(host.control->selectionBackgroundColor(uniform), QColor(255, 255, 255));
    EXPECT_TRUE(uniform);
}

TEST(ControlFormatting, ASelectionHoldingOnlyAPictureHasNoTextAttributes)
{
    FormatHost host;
    host.pictureOnly();
    host.select(0, 1);
    // With no text run to look at, "bold anywhere" is false and "bold throughout" is true, since
    // nothing contradicts it.
    EXPECT_FALSE(host.control->selectionBold(true));
    EXPECT_TRUE(host.control->selectionBold(false));
    EXPECT_EQ(host.control->selectionFontName(), QString());
    EXPECT_EQ(host.control->selectionFontSize(), 0);
    bool uniform = false;
    EXPECT_EQ(host.control->selectionFontColor(uniform), QColor(0, 0, 0));
    EXPECT_TRUE(uniform);
}

TEST(ControlFormatting, SetSelectStyleBindingCopiesTheRunAtTheSelectionsEnd)
{
    FormatHost host;
    host.select(8, 15);
    host.control->changeItalicStyle();
    // Begins in plain text and ends inside the italic "Theater", so italic can only come from the
    // end.
    host.select(0, 10);
    host.control->setSelectStyleBinding();
    ASSERT_NE(host.control->getCurrentStyleBinding(), nullptr);
    EXPECT_TRUE(host.control->getCurrentStyleBinding()->getItalic());
}

TEST(ControlFormatting, TextTypedAfterACutContinuesInTheCutTextsStyle)
{
    FormatHost host;
    host.select(8, 15);
    host.control->changeBoldStyle();
    // Takes the blank at 15 along, which is not bold. The bold "O" below shows that the style
    // comes from the start of the cut text, not from its end.
    host.select(8, 16);
    host.control->editCutAction();
    ASSERT_NE(host.control->getCurrentStyleBinding(), nullptr);
    host.typeKey(QStringLiteral("O"));
    EXPECT_TRUE(host.runAt(8).bold);
    EXPECT_FALSE(host.runAt(9).bold);   // "Chor" keeps its own style
}

TEST(ControlFormatting, DeleteAllDropsThePendingStyle)
{
    FormatHost host;
    host.caret(20);
    host.control->changeItalicStyle();
    // Makes sure there is a pending style to drop; otherwise the check after deleteAll would prove
    // nothing.
    ASSERT_NE(host.control->getCurrentStyleBinding(), nullptr);
    host.control->deleteAll();
    EXPECT_EQ(host.control->getCurrentStyleBinding(), nullptr);
}
