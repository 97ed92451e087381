/*
 * Checks the margins dialog in two ways. The first tests build it directly from margins, a paper
 * index and a page size, press Apply and read getResult(). The later ones open it through the
 * editor window's raender1_Action and check what reaches the document and its changed mark. There
 * the dialog is modal, so each answer has to be queued before the command that opens it.
 */
#include "support/scripted_dialogs.h"

#include "editor/document_margins_window.h"
#include "editor/test_window.h"

#include "richtext/control/ft_scrollbar.h"
#include "richtext/control/vezevozad_ezid.h"
#include "richtext/model/ft_document.h"
#include "core/globals.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QLocale>
#include <QTimer>

#include <functional>
#include <utility>

namespace {

const PaperSize letter{8.5, 11.0};

// Writes a number as the fields show it in the user's locale: "0.333" becomes 0.33, or 0,33 where
// the comma is the decimal sign. The literals themselves are read with a point in every locale.
QString local(const char *number)
{
    return QLocale().toString(QString::fromLatin1(number).toDouble(), 'f', 2);
}

void setMargins(DocumentMarginsWindow &dialog, const char *left, const char *right, const char *top, const char *bottom)
{
    dialog.LeftField()->setText(local(left));
    dialog.RightField()->setText(local(right));
    dialog.TopField()->setText(local(top));
    dialog.BottomField()->setText(local(bottom));
}

} // namespace

TEST(DocumentMarginsWindow, OpensWithTheIndexAndTwoDecimals)
{
    DocumentMarginsWindow dialog(1, 1, 1, 0.333, 1, letter);
    EXPECT_EQ(dialog.PageMarginMenu()->currentText(), QStringLiteral("US Letter (8.50 x 11.00)"));
    EXPECT_EQ(dialog.LeftField()->text(), local("1"));
    EXPECT_EQ(dialog.BottomField()->text(), local("0.33"));
}

TEST(DocumentMarginsWindow, MarginsMustLeaveATextAreaOnThePageThatWillBeApplied)
{
    struct Case {
        int startIndex;
        int chosenIndex;
        const char *left;
        const char *right;
        const char *top;
        const char *bottom;
        bool accepted;
    };
    // The margins must be smaller than the page, not equal to it: 4.20 + 4.20 leaves 0.10 of 8.50,
    // while 4.25 + 4.25 leaves nothing. 6 + 6 exceeds A4's 11.69 but fits the 14 of US legal, so
    // the paper chosen in the popup decides, not the one at the start.
    const Case cases[] = {
        {1, 1, "4.20", "4.20", "1", "1", true},
        {1, 1, "4.25", "4.25", "1", "1", false},   // no text width left
        {1, 1, "4.25", "4.26", "1", "1", false},
        {0, 0, "1", "1", "6", "6", false},         // 12 > 11.69
        {0, 2, "1", "1", "6", "6", true},          // on US legal
        {1, 1, "", "", "", "", true},              // empty fields are 0
    };
    for (const Case &c : cases) {
        DocumentMarginsWindow dialog(1, 1, 1, 1, c.startIndex, c.startIndex == 0 ? PaperSize{8.27, 11.69} : letter);
        dialog.PageMarginMenu()->setCurrentIndex(c.chosenIndex);
        setMargins(dialog, c.left, c.right, c.top, c.bottom);
        dialog.ApplyButton_Action();
        EXPECT_EQ(dialog.getResult(), c.accepted) << c.left << " " << c.right << " " << c.top << " " << c.bottom;
    }
}

// 4.2 + 4.2 = 8.4 would fit the 8.5 of US Letter but not the 8.27 of A4, so the refusal shows
// which width was used.
TEST(DocumentMarginsWindow, UnchangedIndexIsCheckedAgainstTheDocumentsPage)
{
    // The document is A4 while the remembered index says US Letter: A4 stays, so A4 counts.
    DocumentMarginsWindow dialog(1, 1, 1, 1, 1, PaperSize{8.27, 11.69});
    setMargins(dialog, "4.2", "4.2", "1", "1");
    dialog.ApplyButton_Action();
    EXPECT_FALSE(dialog.getResult());
}

class MarginsCommandTest : public ScriptedDialogsTest {
protected:
    ~MarginsCommandTest() override
    {
        // The mark is cleared first so that close() meets an unchanged text.
        if (TestWindow *open = TestWindow::openWindow()) {
            open->markDirty(false);
            open->close();
        }
        // Deletions put off with deleteLater would otherwise wait for an event loop; carrying them
        // out here keeps them out of the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Runs `answer` on the dialog once it is shown modally.
    void whenShown(const std::function<void(DocumentMarginsWindow &)> &answer)
    {
        // The command blocks while the dialog is open, so the timer is set beforehand and fires in
        // the dialog's own event loop. The lambda holds a copy of `answer`, and each call serves
        // one opening only.
        QTimer::singleShot(0, [answer] {
            if (auto *dialog = qobject_cast<DocumentMarginsWindow *>(QApplication::activeModalWidget()))
                answer(*dialog);
        });
    }
};

TEST_F(MarginsCommandTest, ConfirmedDialogSetsPaperAndMarginsAndMarksTheText)
{
    TestWindow &window = *TestWindow::instance();
    FTDocument &doc = *window.TestDisplay()->getDoc();
    whenShown([](DocumentMarginsWindow &dialog) { dialog.CancelButton_Action(); });
    window.raender1_Action();
    EXPECT_FALSE(window.isDirty());

    whenShown([](DocumentMarginsWindow &dialog) { dialog.ApplyButton_Action(); });
    window.raender1_Action();
    EXPECT_FALSE(window.isDirty());   // nothing changed

    whenShown([](DocumentMarginsWindow &dialog) {
        dialog.PageMarginMenu()->setCurrentIndex(2);
        // Four different values, so that two margins swapped on the way to the document would
        // show.
        setMargins(dialog, "0.5", "0.75", "1.25", "2");
        dialog.ApplyButton_Action();
    });
    window.raender1_Action();
    EXPECT_DOUBLE_EQ(doc.getPageHeight(), 14.0);
    EXPECT_DOUBLE_EQ(doc.getLeftMargin(), 0.5);
    EXPECT_DOUBLE_EQ(doc.getRightMargin(), 0.75);
    EXPECT_DOUBLE_EQ(doc.getTopMargin(), 1.25);
    EXPECT_DOUBLE_EQ(doc.getBottomMargin(), 2.0);
    EXPECT_TRUE(window.isDirty());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Unbenannt"));
}

// The popup names the paper of the text's page, so that each listed paper can be chosen: a new
// text on the stored A4 paper, a loaded text on its own.
TEST_F(MarginsCommandTest, ThePopupNamesThePaperOfTheTextsPage)
{
    // Sizes in points, 72 to the inch: 595.276 / 72 = 8.27 and 841.89 / 72 = 11.69. Set before the
    // window is fetched, because a new text takes its paper from here.
    const QString previous = std::exchange(globalsModule::gThePrintSettings,
                                           QStringLiteral("Width=595.276;Height=841.89;Orientation=Portrait"));
    TestWindow &window = *TestWindow::instance();
    FTDocument &doc = *window.TestDisplay()->getDoc();
    // Opens the dialog, notes the paper it names and applies the paper of `index`.
    const auto choosePaper = [this, &window](int index) {
        QString shown;
        whenShown([&shown, index](DocumentMarginsWindow &dialog) {
            shown = dialog.PageMarginMenu()->currentText();
            dialog.PageMarginMenu()->setCurrentIndex(index);
            dialog.ApplyButton_Action();
        });
        window.raender1_Action();
        return shown;
    };
    EXPECT_EQ(choosePaper(1), QStringLiteral("A4 (8.27 x 11.69)"));
    EXPECT_DOUBLE_EQ(doc.getPageWidth(), 8.5);
    EXPECT_DOUBLE_EQ(doc.getPageHeight(), 11.0);

    // Twips, 1440 to the inch: 12240 gives 8.5 and 20160 gives 14.
    window.TestDisplay()->setRTF(QByteArrayLiteral("{\\rtf1\\ansi\\paperw12240\\paperh20160 Text\\par}"));
    EXPECT_EQ(choosePaper(0), QStringLiteral("US legal (8.50 x 14.00)"));
    EXPECT_DOUBLE_EQ(doc.getPageWidth(), 8.27);
    // The setting is global to the program; the checks above are EXPECTs, which go on after a
    // failure, so it is still put back.
    globalsModule::gThePrintSettings = previous;
}
