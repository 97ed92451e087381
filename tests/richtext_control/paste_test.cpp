#include "control_host.h"
#include "input_events.h"

#include "richtext/control/clipboard_text.h"
#include "richtext/model/ft_document.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/undo/ruz_undo_manager.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace input_events;

QMimeData *rtfClip(const char *rtf)
{
    auto *data = new QMimeData;
    data->setData(QLatin1String(clipboard_text::kRtfType), QByteArray(rtf));
    return data;
}

QImage redPicture()
{
    QImage image(24, 16, QImage::Format_ARGB32);
    image.fill(Qt::red);
    return image;
}

QString caretPlace(VezevozadEzid *control)
{
    const FTInsertionOffset at = control->getDoc()->getInsertionOffset();
    return QStringLiteral("%1:%2").arg(at.paragraph).arg(at.offset);
}

// The display point just right of the end of a paragraph's (only) line.
QPoint rightOfParagraphEnd(VezevozadEzid *control, int paragraph)
{
    return QPoint(400, paragraphY(control, paragraph, 400) + 2);
}

// "Eins" ⏎ "Zwei" ⏎ with the caret brought right of "Zwei" in one of the user's ways.
struct CaretAtTheEndOfZwei {
    const char *how;
    std::function<void(VezevozadEzid *)> bring;
};

const CaretAtTheEndOfZwei kWaysToTheEnd[] = {
    {"click", [](VezevozadEzid *c) { click(c, rightOfParagraphEnd(c, 1)); }},
    {"Up and End",
     [](VezevozadEzid *c) {
         press(c, Qt::Key_Up);
         press(c, Qt::Key_End);
     }},
};

} // namespace

// Whatever brought the caret to the end of a paragraph, a pasted clip ending in a paragraph
// break continues that paragraph and puts the break after it, in the clip's order.
TEST(ControlPaste, AClipEndingInABreakContinuesTheParagraphTheCaretEnds)
{
    const struct {
        const char *clip;
        std::function<QMimeData *()> make;
        QString expected;
    } clips[] = {
        {"RTF", [] { return rtfClip("{\\rtf1\\ansi\\f0\\fs24 X\\par}"); }, QStringLiteral("Eins|ZweiX||")},
        {"text",
         [] {
             auto *data = new QMimeData;
             data->setText(QStringLiteral("X\n"));
             return data;
         },
         QStringLiteral("Eins|ZweiX||")},
        {"picture",
         [] {
             auto *data = new QMimeData;
             data->setImageData(redPicture());
             return data;
         },
         QStringLiteral("Eins|Zwei#|")},
    };
    for (const auto &clip : clips) {
        for (const CaretAtTheEndOfZwei &way : kWaysToTheEnd) {
            EditHost host;
            type(host.control, QStringLiteral("Eins\rZwei\r"));
            host.control->update(true, true);
            way.bring(host.control);
            ASSERT_EQ(caretPlace(host.control), QStringLiteral("1:4")) << way.how;
            QApplication::clipboard()->setMimeData(clip.make());
            host.control->editPasteAction();
            EXPECT_EQ(text(host.control), clip.expected) << clip.clip << " after " << way.how;
            FTDocument *doc = host.control->getDoc();
            EXPECT_EQ(doc->getInsertionOffset().paragraph, clip.expected.count(QLatin1Char('|')) - 1)
                << clip.clip << " after " << way.how;
            host.control->editUndoAction();
            EXPECT_EQ(text(host.control), QStringLiteral("Eins|Zwei|")) << clip.clip << " after " << way.how;
        }
    }
}

// A picture copied in another program is the clipboard's only content: it can be pasted, and
// undone as a "Paste".
TEST(ControlPaste, APictureAloneOnTheClipboardIsPasted)
{
    EditHost host;
    type(host.control, QStringLiteral("ab"));
    auto *data = new QMimeData;
    data->setImageData(redPicture());
    QApplication::clipboard()->setMimeData(data);
    EXPECT_TRUE(host.control->isPasteActionAvailable());
    host.textChanged = 0;
    host.control->editPasteAction();
    EXPECT_EQ(text(host.control), QStringLiteral("ab#"));
    EXPECT_GE(host.textChanged, 1);
    EXPECT_EQ(host.control->getUndoManager()->getUndoName(), QStringLiteral("Paste"));
    host.control->editUndoAction();
    EXPECT_EQ(text(host.control), QStringLiteral("ab"));
    host.control->allowPictures = false;   // a control without pictures takes none
    EXPECT_FALSE(host.control->isPasteActionAvailable());
    host.control->editPasteAction();
    EXPECT_EQ(text(host.control), QStringLiteral("ab"));
}

// A host that pastes for itself gets what every paste gets: the selection it replaced and
// what it inserted are recorded as one "Paste", and the change is reported.
TEST(ControlPaste, AHostsOwnPasteIsRecordedAndReported)
{
    EditHost host;
    type(host.control, QStringLiteral("Kurs Raum"));
    FTDocument *doc = host.control->getDoc();
    doc->selectSegment(doc->newInsertionOffset(0, 5), doc->newInsertionOffset(0, 9));
    QApplication::clipboard()->setText(QStringLiteral("vom Klemmbrett"));
    host.control->PasteAction = [doc] {
        doc->insertString(QStringLiteral("Theater"), nullptr);
        return true;
    };
    host.textChanged = 0;
    host.control->editPasteAction();
    EXPECT_EQ(text(host.control), QStringLiteral("Kurs Theater"));
    EXPECT_GE(host.textChanged, 1);
    EXPECT_EQ(host.control->getUndoManager()->getUndoName(), QStringLiteral("Paste"));
    host.control->editUndoAction();
    EXPECT_EQ(text(host.control), QStringLiteral("Kurs Raum"));
    host.control->editRedoAction();
    EXPECT_EQ(text(host.control), QStringLiteral("Kurs Theater"));
}

// Two ends at one place select nothing: Copy leaves the clipboard alone, and the commands
// that need a selection stay disabled.
TEST(ControlPaste, AnEmptyRangeIsNoSelection)
{
    EditHost host;
    type(host.control, QStringLiteral("Eins\r\rZwei"));
    FTDocument *doc = host.control->getDoc();
    const struct {
        int paragraph;
        int offset;
    } places[] = {{0, 0}, {0, 2}, {0, 4}, {1, 0}, {2, 4}};
    for (const auto &place : places) {
        QApplication::clipboard()->setText(QStringLiteral("behalten"));
        doc->selectSegment(place.paragraph, place.offset, place.paragraph, place.offset);
        EXPECT_FALSE(doc->isSelected()) << place.paragraph << ":" << place.offset;
        EXPECT_FALSE(host.control->isCopyActionAvailable()) << place.paragraph << ":" << place.offset;
        EXPECT_FALSE(host.control->isCutActionAvailable()) << place.paragraph << ":" << place.offset;
        host.control->editCopyAction();
        EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("behalten")) << place.paragraph << ":" << place.offset;
    }
    // The same for a range that grew and shrank back to its start, as Shift+Right then
    // Shift+Left leave it: nothing is taken, so Copy and Cut leave the clipboard alone.
    QApplication::clipboard()->setText(QStringLiteral("behalten"));
    doc->selectSegment(doc->newInsertionOffset(0, 2), doc->newInsertionOffset(0, 2));
    EXPECT_FALSE(host.control->isCopyActionAvailable());
    EXPECT_FALSE(host.control->isCutActionAvailable());
    host.control->editCopyAction();
    host.control->editCutAction();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("behalten"));
    EXPECT_EQ(text(host.control), QStringLiteral("Eins||Zwei"));
    // A range of characters, and an empty paragraph taken whole, are selections.
    doc->selectSegment(0, 1, 0, 3);
    EXPECT_TRUE(doc->isSelected());
    doc->selectSegment(doc->newInsertionOffset(1, 0), doc->newInsertionOffset(2, 0));
    EXPECT_TRUE(doc->isSelected());
}

// Cut and paste of a whole text laid out with tabs gives back the paragraphs with the stops they
// had: the document's default stops that joined them for the layout are no stops of their own.
TEST(ControlPaste, ACutAndPastedTextKeepsOnlyItsOwnTabStops)
{
    EditHost host;
    type(host.control, QStringLiteral("Name\tKurs\rRaum\tZeit"));
    FTDocument *doc = host.control->getDoc();
    doc->getParagraph(1)->addTabStop(1, 2.25);
    host.control->update(true, true);
    doc->selectAll();
    host.control->editCutAction();
    host.control->editPasteAction();
    host.control->update(true, true);
    ASSERT_EQ(text(host.control), QStringLiteral("Name\tKurs|Raum\tZeit"));
    EXPECT_EQ(doc->getParagraph(0)->ownTabStops(), std::vector<double>{});
    EXPECT_EQ(doc->getParagraph(1)->ownTabStops(), std::vector<double>{2.25});
}
