/*
 * Drives a rich text control with synthetic key and mouse events and direct action calls, then
 * checks the resulting text, the undo record's name and the menu state. Each test builds its own
 * EditHost, so text and undo history start fresh, while the clipboard is shared and is filled by
 * the tests that paste. The text helper shows a paragraph break as '|', although typed input uses
 * \r and clipboard text \n. The drag tests run no drag loop: they hand the data from dragged() to
 * dropContent and, where a move must be completed, pass the returned action to finishContentDrag.
 */
#include "control_host.h"
#include "input_events.h"

#include "richtext/control/clipboard_text.h"
#include "richtext/control/drag_data.h"
#include "richtext/model/ft_document.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/undo/ruz_undo_manager.h"
#include "platform/graphics.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace {

using namespace input_events;

} // namespace

TEST(ControlEditing, TypedTextIsInsertedAndReturnSplitsParagraphs)
{
    EditHost host;
    host.textChanged = 0;
    type(host.control, QStringLiteral("Kurs\rwahl"));
    EXPECT_EQ(text(host.control), QStringLiteral("Kurs|wahl"));
    // One notification per key, with Return counted like a letter: 4 + 1 + 4 = 9.
    EXPECT_EQ(host.textChanged, 9);
    EXPECT_EQ(host.control->getUndoManager()->getUndoName(), QStringLiteral("Typing"));
}

TEST(ControlEditing, ControlCharactersAndReadOnlyTypeNothing)
{
    EditHost host;
    // Escape carries the character 27 as its text, so a check for empty key text would not be
    // enough to keep it out of the document.
    press(host.control, Qt::Key_Escape, Qt::NoModifier, QString(QChar(27)));
    host.control->readOnly = true;
    type(host.control, QStringLiteral("x"));
    EXPECT_EQ(text(host.control), QString());
}

TEST(ControlEditing, TypingAfterACaretMoveIsUndoneSeparately)
{
    EditHost host;
    type(host.control, QStringLiteral("abc"));
    // The caret move ends the typing run. "abc" and "X" would otherwise merge into one record, and
    // the first undo below would empty the document.
    press(host.control, Qt::Key_Left);
    type(host.control, QStringLiteral("X"));
    EXPECT_EQ(text(host.control), QStringLiteral("abXc"));
    host.control->editUndoAction();
    EXPECT_EQ(text(host.control), QStringLiteral("abc"));
    host.control->editUndoAction();
    EXPECT_EQ(text(host.control), QString());
    // Redo runs the records in their first order, so one call restores "abc" and not yet the "X".
    host.control->editRedoAction();
    EXPECT_EQ(text(host.control), QStringLiteral("abc"));
}

TEST(ControlEditing, BackspaceAndDeleteRemoveAndUndoBringsBack)
{
    EditHost host;
    type(host.control, QStringLiteral("Theater"));
    press(host.control, Qt::Key_Backspace);
    press(host.control, Qt::Key_Backspace);
    EXPECT_EQ(text(host.control), QStringLiteral("Theat"));
    press(host.control, Qt::Key_Home);
    press(host.control, Qt::Key_Delete);
    EXPECT_EQ(text(host.control), QStringLiteral("heat"));
    // The history holds the two Backspaces as one record and the Delete after Home as another. The
    // first undo brings back only "T", the second brings back "er" in one step.
    host.control->editUndoAction();
    EXPECT_EQ(text(host.control), QStringLiteral("Theat"));
    host.control->editUndoAction();
    EXPECT_EQ(text(host.control), QStringLiteral("Theater"));
}

TEST(ControlEditing, ShiftArrowsSelectAndTypingReplacesTheSelection)
{
    EditHost host;
    type(host.control, QStringLiteral("Robotik"));
    // Three steps left from offset 7 select offsets 4 to 7, "tik", so typing "er" leaves "Robo" +
    // "er".
    press(host.control, Qt::Key_Left, Qt::ShiftModifier);
    press(host.control, Qt::Key_Left, Qt::ShiftModifier);
    press(host.control, Qt::Key_Left, Qt::ShiftModifier);
    ASSERT_TRUE(host.control->getDoc()->isSelected());
    type(host.control, QStringLiteral("er"));
    EXPECT_EQ(text(host.control), QStringLiteral("Roboer"));
    // Replacing a selection by typing takes exactly two undos here. If it were a single record,
    // the second call would go on to remove the typed "Robotik" as well.
    host.control->editUndoAction();
    host.control->editUndoAction();
    EXPECT_EQ(text(host.control), QStringLiteral("Robotik"));
}

TEST(ControlEditing, DraggingTheMouseSelectsAndDoubleClickSelectsAWord)
{
    EditHost host;
    type(host.control, QStringLiteral("Montag Dienstag Mittwoch"));
    host.control->update(true, true);
    FTDocument *doc = host.control->getDoc();
    // The margin is scaled by 72 to get a mouse position, and 8 more moves from the margin's edge
    // into the first line. A margin of 1.0 would give y = 80.
    const int lineY = int(doc->getTopMargin() * 72) + 8;
    // The press at x = 2 is close to the left edge and has to resolve to the start of the line,
    // offset 0.
    mouse(host.control, QEvent::MouseButtonPress, QPoint(2, lineY));
    mouse(host.control, QEvent::MouseMove, QPoint(400, lineY));
    mouse(host.control, QEvent::MouseButtonRelease, QPoint(400, lineY));
    ASSERT_TRUE(doc->isSelected());
    FTInsertionOffset start;
    FTInsertionOffset end;
    doc->getSelectionRange(start, end);
    EXPECT_EQ(start.offset, 0);
    // Only a lower bound is checked, because the character under x = 400 depends on the font's
    // widths. More than 6 means the drag went past "Montag".
    EXPECT_GT(end.offset, 6);
    // The selection is what typing replaces.
    type(host.control, QStringLiteral("Z"));
    EXPECT_TRUE(text(host.control).startsWith(QLatin1Char('Z')));
    host.control->editUndoAction();
    host.control->editUndoAction();
    EXPECT_EQ(text(host.control), QStringLiteral("Montag Dienstag Mittwoch"));
    // Qt delivers a double click as a press, a release and then the double-click event.
    mouse(host.control, QEvent::MouseButtonPress, QPoint(90, lineY));
    mouse(host.control, QEvent::MouseButtonRelease, QPoint(90, lineY));
    QMouseEvent twice(QEvent::MouseButtonDblClick, QPoint(90, lineY), host.control->mapToGlobal(QPoint(90, lineY)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(host.control, &twice);
    doc->getSelectionRange(start, end);
    // "Montag" covers offsets 0 to 6 with the end exclusive, so the blank after the word stays out
    // of the selection.
    EXPECT_EQ(start.offset, 0);
    EXPECT_EQ(end.offset, 6);
}

TEST(ControlEditing, CopyAndPasteBetweenTwoControlsKeepTheTextAndUndo)
{
    EditHost source;
    EditHost target;
    source.control->setFocus();
    type(source.control, QStringLiteral("Kurs\rTheater"));
    source.control->getDoc()->selectAll();
    source.control->editCopyAction();
    // The clipboard owns this object, so it must not be deleted here or used after the clipboard's
    // content changes.
    const QMimeData *data = QApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->text(), QStringLiteral("Kurs\nTheater"));
    target.control->setFocus();
    // Text typed before the paste shows that the paste goes in at the caret, and that undoing it
    // leaves earlier typing alone.
    type(target.control, QStringLiteral(">"));
    target.textChanged = 0;
    target.control->editPasteAction();
    EXPECT_EQ(text(target.control), QStringLiteral(">Kurs|Theater"));
    // A paste reports one change for the whole insertion, unlike typing, which reports each key.
    EXPECT_EQ(target.textChanged, 1);
    EXPECT_EQ(target.control->getUndoManager()->getUndoName(), QStringLiteral("Paste"));
    target.control->editUndoAction();
    EXPECT_EQ(text(target.control), QStringLiteral(">"));
}

TEST(ControlEditing, PlainTextFromOtherProgramsIsPastedWithTheModelsLineEnds)
{
    EditHost host;
    // Both kinds of line end occur in one string. \r\n must count as a single break; taking each
    // character as a break would give "eins||zwei|drei".
    QApplication::clipboard()->setText(QStringLiteral("eins\r\nzwei\ndrei"));
    host.control->editPasteAction();
    EXPECT_EQ(text(host.control), QStringLiteral("eins|zwei|drei"));
    host.control->editUndoAction();
    EXPECT_EQ(text(host.control), QString());
}

TEST(ControlEditing, CutRemovesTheSelectionAndTheMenuNamesTheUndo)
{
    EditHost host;
    type(host.control, QStringLiteral("Raum"));
    host.control->getDoc()->selectAll();
    host.control->editCutAction();
    EXPECT_EQ(text(host.control), QString());
    // Captions and enabled states are read after this refresh. Paste is on because the cut filled
    // the clipboard, and Copy is off because the cut left nothing selected.
    host.control->callEnableMenuItems();
    EXPECT_EQ(host.control->editAction(QStringLiteral("EditUndo"))->text(), QStringLiteral("&Undo Cut"));
    EXPECT_TRUE(host.control->editAction(QStringLiteral("EditPaste"))->isEnabled());
    EXPECT_FALSE(host.control->editAction(QStringLiteral("EditCopy"))->isEnabled());
    host.control->editUndoAction();
    EXPECT_EQ(text(host.control), QStringLiteral("Raum"));
}

TEST(ControlEditing, ReplaceAllReplacesEveryOccurrenceAndEndsEvenWhenTheReplacementHoldsTheText)
{
    EditHost host;
    type(host.control, QStringLiteral("ab AB\rab"));
    // The replacement contains the search text, so the search must go on behind each inserted
    // "xaby"; starting again inside it would never end. "AB" is replaced too, as case is ignored.
    host.control->replaceAll(QStringLiteral("ab"), QStringLiteral("xaby"), nullptr, nullptr);
    EXPECT_EQ(text(host.control), QStringLiteral("xaby xaby|xaby"));
    // No undo record could replay at the old places: the history was cleared.
    EXPECT_FALSE(host.control->isUndoActionAvailable());
    // An empty search text matches nothing and leaves the document as it is, rather than matching
    // at each position.
    host.control->replaceAll(QString(), QStringLiteral("z"), nullptr, nullptr);
    EXPECT_EQ(text(host.control), QStringLiteral("xaby xaby|xaby"));
    FTInsertionOffset start;
    FTInsertionOffset end;
    ASSERT_TRUE(host.control->search(QStringLiteral("XABY"), nullptr, nullptr, start, end));
    EXPECT_EQ(start.offset, 0);
    EXPECT_EQ(end.offset, 4);
    EXPECT_FALSE(host.control->search(QStringLiteral("kurs"), nullptr, nullptr, start, end));
    // The offsets still held the hit 0 to 4 from the search before, so a failed search has to
    // reset them and not merely return false.
    EXPECT_FALSE(start.isSet());
}

TEST(ControlEditing, BoldOverTheSelectionIsUndoable)
{
    EditHost host;
    type(host.control, QStringLiteral("Kurswahl"));
    host.control->selectAll();
    host.control->changeBoldStyle();
    EXPECT_TRUE(host.control->selectionBold());
    EXPECT_EQ(host.control->getUndoManager()->getUndoName(), QStringLiteral("Bold"));
    host.control->editUndoAction();
    // selectionBold answers for the current selection, so the text is selected again before
    // asking.
    host.control->selectAll();
    EXPECT_FALSE(host.control->selectionBold());
}

TEST(ControlEditing, MarginsAreRecordedForUndo)
{
    EditHost host;
    host.control->setMargins(0.5, 0.5, 0.5, 0.5);
    EXPECT_EQ(host.control->getUndoManager()->getUndoName(), QStringLiteral("Margins"));
    host.control->editUndoAction();
    // The margin returns to 1.0, the value a new document has before setMargins.
    EXPECT_DOUBLE_EQ(host.control->getDoc()->getLeftMargin(), 1.0);
}

namespace {

// The data a drag out of the control carries, as its drag start makes it.
QMimeData *dragged(VezevozadEzid *control)
{
    // The caller owns the returned object. The tests keep it in a unique_ptr, since no QDrag takes
    // it over.
    QMimeData *data = control->selectionMimeData();
    FTInsertionOffset start;
    FTInsertionOffset end;
    control->getDoc()->getSelectionRange(start, end);
    // The control's address and the selection's bounds travel with the text, so a drop can tell
    // its own selection from other content. The selection must therefore be set before this helper
    // is called.
    data->setData(QLatin1String(drag_data::kSourceType),
                  drag_data::encode({quintptr(control), start.paragraph, start.offset, end.paragraph, end.offset}));
    return data;
}

} // namespace

TEST(ControlEditing, MovingTheSelectionTowardTheEndLandsAtTheDropPointAndUndoes)
{
    EditHost host;
    type(host.control, QStringLiteral("Montag Dienstag"));
    // Offsets 0 to 7 take "Montag" and the blank behind it. The drop at x = 600 is right of the
    // text and lands at its end, offset 15, which becomes 8 once the 7 moved characters are gone.
    host.control->selectSegment(FTInsertionOffset(host.control->getDoc(), 0, 0, false),
                                FTInsertionOffset(host.control->getDoc(), 0, 7, false));
    std::unique_ptr<QMimeData> data(dragged(host.control));
    const Qt::DropAction action =
        host.control->dropContent(data.get(), QPoint(600, firstLineY(host.control)), false, Qt::MoveAction);
    // Called as the source does when a drag ends. With source and target the same control, the
    // moved text must still be removed only once.
    host.control->finishContentDrag(action);
    EXPECT_EQ(text(host.control), QStringLiteral("DienstagMontag "));
    EXPECT_EQ(host.control->getUndoManager()->getUndoName(), QStringLiteral("Move"));
    // A single undo restores the old order, so removal and insertion share one record.
    host.control->editUndoAction();
    EXPECT_EQ(text(host.control), QStringLiteral("Montag Dienstag"));
}

TEST(ControlEditing, DroppingOntoTheSelectionItselfMovesNothing)
{
    EditHost host;
    type(host.control, QStringLiteral("Montag Dienstag"));
    host.control->selectAll();
    std::unique_ptr<QMimeData> data(dragged(host.control));
    // The whole text is selected, so the drop point lies inside the dragged range. IgnoreAction
    // tells the source that there is nothing to remove.
    EXPECT_EQ(host.control->dropContent(data.get(), QPoint(90, firstLineY(host.control)), false, Qt::MoveAction),
              Qt::IgnoreAction);
    EXPECT_EQ(text(host.control), QStringLiteral("Montag Dienstag"));
}

TEST(ControlEditing, MovingBetweenControlsTakesTheTextAcrossAndEachSideUndoes)
{
    EditHost source;
    EditHost target;
    source.control->setFocus();
    type(source.control, QStringLiteral("Robotik"));
    source.control->selectAll();
    std::unique_ptr<QMimeData> data(dragged(source.control));
    const Qt::DropAction action =
        target.control->dropContent(data.get(), QPoint(90, firstLineY(target.control)), false, Qt::MoveAction);
    // The target has only inserted its copy; the source takes its own text out here, according to
    // the action the target returned.
    source.control->finishContentDrag(action);
    EXPECT_EQ(text(target.control), QStringLiteral("Robotik"));
    EXPECT_EQ(text(source.control), QString());
    EXPECT_EQ(target.control->getUndoManager()->getUndoName(), QStringLiteral("Drop"));
    // The move leaves a record in each control's own history, so undoing one side does not undo
    // the other.
    target.control->editUndoAction();
    EXPECT_EQ(text(target.control), QString());
    source.control->editUndoAction();
    EXPECT_EQ(text(source.control), QStringLiteral("Robotik"));
}

TEST(ControlEditing, DragDataNotMadeByThisProcessIsAPlainDropWithCheckedPositions)
{
    EditHost host;
    type(host.control, QStringLiteral("ab"));
    host.control->selectAll();
    auto data = std::make_unique<QMimeData>();
    data->setText(QStringLiteral("x\ny"));
    // These bytes were not made by drag_data::encode, so no source control or range can be taken
    // from them and the plain text is used.
    data->setData(QLatin1String(drag_data::kSourceType), QByteArray("forged"));
    host.control->dropContent(data.get(), QPoint(600, firstLineY(host.control)), false, Qt::MoveAction);
    // The selected "ab" stays although a move was asked for, and the \n in the dropped text
    // becomes a paragraph break.
    EXPECT_EQ(text(host.control), QStringLiteral("abx|y"));
    host.control->readOnly = true;
    // A read-only control refuses even a copy, and says so through the returned action.
    EXPECT_EQ(host.control->dropContent(data.get(), QPoint(600, firstLineY(host.control)), false, Qt::CopyAction),
              Qt::IgnoreAction);
}

TEST(ControlEditing, AContextualClickEndsThePressSoKeysWorkAgain)
{
    EditHost host;
    bool asked = false;
    host.control->ConstructContextualMenu = [&](QMenu &, int, int) { asked = true; return false; };
    // No release follows this press, so the context menu event itself has to end the mouse-down
    // state; nothing later in the test would.
    mouse(host.control, QEvent::MouseButtonPress, QPoint(90, firstLineY(host.control)));
    ASSERT_TRUE(host.control->isInMouseDownEvent());
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(90, 40), host.control->mapToGlobal(QPoint(90, 40)));
    QApplication::sendEvent(host.control, &menu);
    EXPECT_TRUE(asked);
    EXPECT_FALSE(host.control->isInMouseDownEvent());
    type(host.control, QStringLiteral("k"));
    EXPECT_EQ(text(host.control), QStringLiteral("k"));
}

TEST(ControlEditing, PrintingDrawsTheTextAndLeavesTheViewAsItWas)
{
    EditHost host;
    type(host.control, QStringLiteral("Kursliste"));
    const double left = host.control->getDoc()->getLeftMargin();
    platform::RecordingGraphics g;
    int sheets = 0;
    host.control->print(g, PrinterSetup(), 0, 0, [&] { ++sheets; });
    // The text fits on one sheet and the callback has not run, so it is not called for the first
    // sheet.
    EXPECT_EQ(sheets, 0);
    EXPECT_TRUE(g.calls().join(QLatin1Char('\n')).contains(QStringLiteral("Kursliste")));
    // Margin and update inhibition are checked after printing because a value left changed would
    // alter the view on screen.
    EXPECT_DOUBLE_EQ(host.control->getDoc()->getLeftMargin(), left);
    EXPECT_FALSE(host.control->isInhibitUpdates());
}

TEST(ControlEditing, SetTextReplacesTheContentAndEndsTheHistory)
{
    EditHost host;
    type(host.control, QStringLiteral("alt"));
    host.textChanged = 0;
    host.control->setText(QStringLiteral("eins\rzwei"));
    EXPECT_EQ(text(host.control), QStringLiteral("eins|zwei"));
    // Replacing the whole content counts as one change, however many paragraphs the new text has.
    EXPECT_EQ(host.textChanged, 1);
    // Records of the old text hold positions that mean nothing in the new one, so undo must not be
    // offered.
    EXPECT_FALSE(host.control->isUndoActionAvailable());
    EXPECT_FALSE(host.control->isInhibitUpdates());
}

TEST(ControlEditing, RtfFromOtherProgramsIsPastedAndUndone)
{
    EditHost host;
    auto *data = new QMimeData;
    // The data offers RTF and no plain text, so the pasted words can only come from reading the
    // RTF.
    data->setData(QStringLiteral("text/rtf"), QByteArray("{\\rtf1\\ansi {\\b fett} normal\\par}"));
    // The clipboard takes ownership of data, so it is not deleted here.
    QApplication::clipboard()->setMimeData(data);
    host.control->editPasteAction();
    // Only the beginning is compared, as the closing \par may leave a paragraph break behind the
    // words.
    EXPECT_TRUE(text(host.control).startsWith(QStringLiteral("fett normal"))) << text(host.control).toStdString();
    host.control->editUndoAction();
    EXPECT_EQ(text(host.control), QString());
}

// Undo and Redo name their record only while they can run; otherwise the bare word, disabled.
TEST(ControlEditing, UndoAndRedoCaptionsNameTheRecordOnlyWhileAvailable)
{
    EditHost host;
    const auto item = [&host](const char *name) {
        // Refreshing inside the helper makes each call report the state at that moment, for
        // example "&Undo Typing on".
        host.control->callEnableMenuItems();
        const QAction *action = host.control->editAction(QLatin1String(name));
        return action->text() + (action->isEnabled() ? QStringLiteral(" on") : QStringLiteral(" off"));
    };
    EXPECT_EQ(item("EditUndo"), QStringLiteral("&Undo off"));
    EXPECT_EQ(item("EditRedo"), QStringLiteral("&Redo off"));
    type(host.control, QStringLiteral("Kurs"));
    EXPECT_EQ(item("EditUndo"), QStringLiteral("&Undo Typing on"));
    host.control->editUndoAction();
    EXPECT_EQ(item("EditUndo"), QStringLiteral("&Undo off"));
    EXPECT_EQ(item("EditRedo"), QStringLiteral("&Redo Typing on"));
    host.control->readOnly = true;
    // The record undone above has not been redone, but a read-only control cannot run it, so the
    // caption loses the name as well as the enabled state.
    EXPECT_EQ(item("EditRedo"), QStringLiteral("&Redo off"));
}

// A picture in resize mode is copied as an image too, at its own size, for other programs.
TEST(ControlEditing, CopyingAPictureInResizeModePutsTheImageOnTheClipboard)
{
    EditHost host;
    QImage image(40, 30, QImage::Format_ARGB32);
    image.fill(Qt::red);
    host.control->insertPicture(image);
    FTDocument *doc = host.control->getDoc();
    // The picture is the first thing in the first paragraph, hence paragraph 0, offset 0.
    doc->setResizePictureAtOffset(doc->newInsertionOffset(0, 0));
    ASSERT_TRUE(doc->isInResizeMode());
    // Emptied first, so an image left from earlier use could not satisfy the checks below.
    QApplication::clipboard()->clear();
    host.control->editCopyAction();
    const QMimeData *data = QApplication::clipboard()->mimeData();
    ASSERT_TRUE(data);
    // Both formats must be present: the image is added beside the document XML and does not take
    // its place.
    EXPECT_TRUE(data->hasFormat(QLatin1String(clipboard_text::kDocumentXmlType)));
    ASSERT_TRUE(data->hasImage());
    EXPECT_EQ(qvariant_cast<QImage>(data->imageData()).size(), QSize(40, 30));
}
