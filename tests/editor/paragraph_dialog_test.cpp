/*
 * Checks the paragraph dialog in two ways. The first tests build it directly on a bare document
 * and call its apply action without showing it, so the verdict and the values read back can be
 * compared at once. The last one goes through the editor window's command, which runs the dialog
 * modally, and looks at what reaches the selected paragraphs.
 */
#include "support/scripted_dialogs.h"

#include "editor/paragraph_window.h"
#include "editor/test_window.h"

#include "richtext/control/ft_scrollbar.h"
#include "richtext/control/vezevozad_ezid.h"
#include "richtext/model/ft_document.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/model/rich_text_control.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QLocale>
#include <QTimer>

namespace {

// Uses the default locale, whose decimal sign the fields show: 0.25 is "0,25" in German.
QString local(double number)
{
    return QLocale().toString(number, 'f', 2);
}

// A letter page with one-inch margins: a text width of 6.5 inches.
class ParagraphDialogTest : public ::testing::Test {
protected:
    ParagraphDialogTest()
    {
        control.setDoc(&doc);
        doc.deleteAll();
        doc.setPageSize(8.5, 11);
        doc.setMargins(1, 1, 1, 1);
    }
    // Declared before the document, which takes its address and so has to be destroyed first.
    RichTextControl control;
    FTDocument doc{&control, QColor(255, 255, 255)};
};

TEST_F(ParagraphDialogTest, ChecksTextWidthFirstLineAndPageEdge)
{
    struct Case {
        double first;
        double left;
        double right;
        bool accepted;
    };
    // The first line counts from the left indent: in the last row it starts at 2 + 3 = 5, just
    // where the right indent begins (6.5 - 1.5).
    const Case cases[] = {
        {0, 3.25, 3.25, false},   // no text width left
        {0, 3.25, 3.24, true},
        {-0.5, 0, 0, true},       // into the one-inch page margin
        {-1.5, 0, 0, false},      // left of the page's edge
        {3, 2, 1.5, false},       // first line starts at the right indent
    };
    for (const Case &c : cases) {
        ParagraphWindow dialog(doc, {c.first, c.left, c.right, 0, 0});
        // The same 12 in every row, so the indents alone decide the result.
        dialog.BeforeField()->setText(local(12));
        dialog.ApplyButton_Action();
        EXPECT_EQ(dialog.getResult(), c.accepted) << c.first << " " << c.left << " " << c.right;
    }
}

TEST_F(ParagraphDialogTest, ShowsTheValuesWithTwoDecimalsAndReadsThemBack)
{
    ParagraphWindow dialog(doc, {-0.5, 0.25, 1, 0.1, 2});
    EXPECT_EQ(dialog.LeftField()->text(), local(0.25));
    const ParagraphMargins read = dialog.getMargins();
    EXPECT_DOUBLE_EQ(read.first, -0.5);
    EXPECT_DOUBLE_EQ(read.left, 0.25);
    EXPECT_DOUBLE_EQ(read.right, 1.0);
    EXPECT_DOUBLE_EQ(read.before, 0.1);
    EXPECT_DOUBLE_EQ(read.after, 2.0);
    // An emptied field reads as 0, not as the 0.25 it was opened with.
    dialog.LeftField()->clear();
    EXPECT_DOUBLE_EQ(dialog.getMargins().left, 0.0);
}

class ParagraphCommandTest : public ScriptedDialogsTest {
protected:
    ~ParagraphCommandTest() override
    {
        // The changed mark goes first, since closing a changed text asks a question.
        if (TestWindow *open = TestWindow::openWindow()) {
            open->markDirty(false);
            open->close();
        }
        // Carries out pending deletions now, so that no window is left for the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(ParagraphCommandTest, SelectedParagraphsTakeTheValues)
{
    TestWindow &window = *TestWindow::instance();
    FTDocument &doc = *window.TestDisplay()->getDoc();
    doc.insertString(QStringLiteral("eins"), nullptr);
    for (const char *text : {"zwei", "drei", "vier"}) {
        doc.addNewParagraph(nullptr)->addText(QLatin1String(text), -1);
    }
    doc.compose();
    // Both ends lie inside a paragraph, yet paragraphs 1 and 3 take the values whole.
    doc.selectSegment(1, 2, 3, 2);
    // Queued before the command, which returns only once the dialog is closed; the dialog's own
    // event loop runs this.
    QTimer::singleShot(0, [] {
        auto *dialog = qobject_cast<ParagraphWindow *>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        dialog->LeftField()->setText(local(0.5));
        dialog->AfterField()->setText(local(0.2));
        dialog->ApplyButton_Action();
    });
    window.raender_Action();
    for (int p = 0; p < 4; ++p)
        EXPECT_DOUBLE_EQ(doc.getParagraph(p)->getLeftMargin(), p == 0 ? 0.0 : 0.5) << p;
    EXPECT_DOUBLE_EQ(doc.getParagraph(3)->getAfterParagraphSpace(), 0.2);
    EXPECT_TRUE(window.isDirty());
}

} // namespace
