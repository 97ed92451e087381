/*
 * Exercises paragraph commands, content insertion and printing through a complete control, reading
 * the results back from the model, the undo manager and a scripted printer dialog. ParagraphHost
 * supplies three short paragraphs; its tests run a command, look at the paragraphs it should and
 * should not reach, and often undo it. PrintHost supplies five pages of one word each and a dialog
 * service that needs its answer before printing starts; the sheets it records are then turned back
 * into page numbers. Tests that count change reports set textChanged to 0 first, so that earlier
 * steps do not count.
 */
#include "control_host.h"

#include "richtext/model/ft_document.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/model/ft_picture.h"
#include "richtext/undo/ruz_undo_manager.h"
#include "platform/dialogs.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace {

// A control in normal view with three paragraphs, pages 8.5 inches wide with 1-inch margins.
struct ParagraphHost : ControlHost {
    explicit ParagraphHost(int mode = VezevozadEzid::NormalView) : ControlHost(mode)
    {
        control->setText(QStringLiteral("Robotik\rTheater\rChor"));
    }
    FTDocument &doc() const { return *control->getDoc(); }
    FTParagraph &paragraph(int i) const { return *doc().getParagraph(i); }
    void selectParagraphs(int first, int last) const
    {
        // Both ends lie inside their paragraphs, after the first letter of one and the second
        // letter of the other, so a command has to change a paragraph whole even when only part of
        // it is selected.
        control->selectSegment(FTInsertionOffset(&doc(), first, 1, false), FTInsertionOffset(&doc(), last, 2, false));
    }
    QString undoName() const { return control->getUndoManager()->getUndoName(); }
    int records() const { return control->getUndoManager()->getStackSize(); }
};

const QColor kGreen(0, 160, 0);

// One row of the command table. The undo name is compared with the undo manager's and also labels
// failures, and `applied` must be false for a paragraph the command has not touched.
struct ParagraphCase {
    const char *undoName;
    std::function<void(VezevozadEzid &)> command;
    std::function<bool(const FTParagraph &)> applied;
};

const std::vector<ParagraphCase> &paragraphCases()
{
    // Three of the commands act on the selection, but the margins command is given its range, 1 to
    // 2, as arguments. A test running these rows must therefore select paragraphs 1 to 2 as well.
    // The compared numbers, such as 1.5 and -0.25, are exact in binary, which lets == stand.
    static const std::vector<ParagraphCase> cases = {
        {"Center Alignment", [](VezevozadEzid &c) { c.changeCenterAlignment(); },
         [](const FTParagraph &p) { return p.getAlignment() == 2; }},
        {"Line Spacing", [](VezevozadEzid &c) { c.changeLineSpacing(1.5); },
         [](const FTParagraph &p) { return p.getLineSpacing() == 1.5; }},
        {"Paragraph Color", [](VezevozadEzid &c) { c.changeParagraphBackgroundColor(kGreen); },
         [](const FTParagraph &p) { return p.getBackgroundColor() == kGreen; }},
        {"Paragraph Margins", [](VezevozadEzid &c) { c.changeParagraphMarigns(1, 2, -0.25, 0.5, 0.5, 0.1, 0.2); },
         [](const FTParagraph &p) { return p.getFirstIndent() == -0.25 && p.getLeftMargin() == 0.5; }},
    };
    return cases;
}

} // namespace

TEST(ControlParagraphs, EveryCommandChangesTheSelectedParagraphsAndUndoes)
{
    for (const ParagraphCase &c : paragraphCases()) {
        ParagraphHost host;
        // Taken before the selection and the command, so the comparison after undo covers the
        // complete document and not just the one property the command sets.
        const QString before = host.control->getXML();
        host.selectParagraphs(1, 2);
        host.textChanged = 0;
        c.command(*host.control);
        EXPECT_FALSE(c.applied(host.paragraph(0))) << c.undoName;
        EXPECT_TRUE(c.applied(host.paragraph(1))) << c.undoName;
        EXPECT_TRUE(c.applied(host.paragraph(2))) << c.undoName;
        EXPECT_EQ(host.undoName(), QLatin1String(c.undoName));
        // Two paragraphs change, yet the command has to report once, not once for each paragraph.
        EXPECT_EQ(host.textChanged, 1) << c.undoName;
        host.control->editUndoAction();
        EXPECT_EQ(host.control->getXML(), before) << c.undoName;
        host.control->editRedoAction();
        EXPECT_TRUE(c.applied(host.paragraph(2))) << c.undoName;
    }
}

TEST(ControlParagraphs, WithoutASelectionOnlyTheCaretsParagraphChanges)
{
    ParagraphHost host;
    host.doc().setInsertionPoint(1, 2, true);
    host.control->changeCenterAlignment();
    host.control->changeParagraphBackgroundColor(kGreen);
    EXPECT_EQ(host.paragraph(1).getAlignment(), 2);
    EXPECT_NE(host.paragraph(0).getAlignment(), 2);
    EXPECT_NE(host.paragraph(2).getBackgroundColor(), kGreen);
    // Called without a colour, the command sets the paragraph back to white.
    host.control->changeParagraphBackgroundColor();
    EXPECT_EQ(host.paragraph(1).getBackgroundColor(), QColor(255, 255, 255));
    host.control->changeLeftAlignment();
    EXPECT_EQ(host.paragraph(1).getAlignment(), 1);
    EXPECT_EQ(host.undoName(), QStringLiteral("Left Alignment"));
    // With nothing selected the query answers for the caret's paragraph. The alignment values seen
    // in these tests are 1 for left and 2 for centre.
    EXPECT_EQ(host.control->selectionAlignment(), 1);
}

TEST(ControlParagraphs, AlignmentAndSpacingQueriesOverMixedParagraphs)
{
    ParagraphHost host;
    host.selectParagraphs(1, 2);
    host.control->changeCenterAlignment();
    host.control->changeLineSpacing(1.5);
    EXPECT_EQ(host.control->selectionAlignment(), 2);
    EXPECT_DOUBLE_EQ(host.control->selectionLineSpacing(), 1.5);
    // Paragraph 0 still has its original alignment and spacing while 1 and 2 were changed, so the
    // selection is mixed. Both queries answer 0 for that, which a caller must not take for a real
    // alignment or spacing.
    host.selectParagraphs(0, 2);
    EXPECT_EQ(host.control->selectionAlignment(), 0);
    EXPECT_DOUBLE_EQ(host.control->selectionLineSpacing(), 0.0);
}

TEST(ControlParagraphs, MarginsMustLeaveTheTextRoomOnThePage)
{
    struct Case {
        double left, right, firstIndent;
        bool valid;
    };
    // The text is 8.5 - 1 - 1 = 6.5 inches wide. Left, right and first indent must leave some of
    // it: 3.2 + 3.2 leaves 0.1 and passes, while 3.25 + 3.25 and 6.0 + 0.5 leave nothing and fail.
    // A negative first indent may reach the page's edge but not cross it: 1 + 0.5 - 1.5 = 0
    // passes, 1 + 0.5 - 1.6 = -0.1 fails.
    const Case cases[] = {{0, 0, -1.0, true},    {0, 0, -1.01, false}, {3.25, 3.25, 0, false},
                          {3.2, 3.2, 0, true},   {0.5, 0, -1.5, true}, {0.5, 0, -1.6, false},
                          {0, 6.5, 0, false},    {6.0, 0, 0.5, false}};
    ParagraphHost host;
    host.control->setPageSize(8.5, 11);
    for (const Case &c : cases)
        EXPECT_EQ(host.control->isValidParagraphMargins(c.left, c.right, c.firstIndent), c.valid)
            << c.left << " " << c.right << " " << c.firstIndent;
}

TEST(ControlParagraphs, InvalidMarginsChangeNothingAndReportNothing)
{
    ParagraphHost host;
    const QString before = host.control->getXML();
    const int records = host.records();
    host.textChanged = 0;
    // Left and right margins of 3.25 use up the 6.5 inches of text width, so the call must be
    // refused before it touches the document, the undo stack or the change counter.
    host.control->changeParagraphMarigns(&host.paragraph(0), 0, 3.25, 3.25, 0, 0);
    EXPECT_EQ(host.control->getXML(), before);
    EXPECT_EQ(host.records(), records);
    EXPECT_EQ(host.textChanged, 0);
}

TEST(ControlParagraphs, MarginsApplyWhileReadOnlyAndUndoRestoresTheNamedParagraphs)
{
    ParagraphHost host;
    host.control->readOnly = true;
    host.doc().setInsertionPoint(0, 0, true);   // the record covers what changes, not the caret's
    host.control->changeParagraphMarigns(&host.paragraph(2), 0.5, 1.0, 0.25, 0.1, 0.1);
    EXPECT_DOUBLE_EQ(host.paragraph(2).getLeftMargin(), 1.0);
    EXPECT_EQ(host.undoName(), QStringLiteral("Paragraph Margins"));
    // Lifted before the undo, so the test covers the margins command in a read-only control but
    // not undo in one.
    host.control->readOnly = false;
    host.control->editUndoAction();
    EXPECT_DOUBLE_EQ(host.paragraph(2).getLeftMargin(), 0.0);
    // Undo has to put the old paragraph in the place of the changed one; adding it beside the
    // other would make four.
    EXPECT_EQ(host.doc().getParagraphCount(), 3);
}

TEST(ControlParagraphs, ARangePastTheEndChangesTheParagraphsThatExist)
{
    ParagraphHost host;
    // The last index, 9, lies beyond the three paragraphs, so the range ends at paragraph 2
    // instead of the call being refused.
    host.control->changeParagraphMarigns(1, 9, 0, 0.75, 0, 0, 0);
    EXPECT_DOUBLE_EQ(host.paragraph(1).getLeftMargin(), 0.75);
    EXPECT_DOUBLE_EQ(host.paragraph(2).getLeftMargin(), 0.75);
    host.textChanged = 0;
    // A range that runs backwards leaves paragraph 1 at 0.75, yet the call is still reported once.
    host.control->changeParagraphMarigns(2, 1, 0, 0.25, 0, 0, 0);
    EXPECT_DOUBLE_EQ(host.paragraph(1).getLeftMargin(), 0.75);
    EXPECT_EQ(host.textChanged, 1);
    EXPECT_EQ(host.undoName(), QStringLiteral("Paragraph Margins"));
}

TEST(ControlContent, InsertObjectAppendAndRtfAreUndoneOrEndTheHistory)
{
    ParagraphHost host;
    host.doc().setInsertionPoint(0, 3, true);
    QImage picture(10, 10, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    host.control->insertObject(std::make_shared<FTPicture>(host.control, picture, true, false));
    // A picture takes one position in its paragraph: the 7 letters become 8, and the caret moves
    // from 3 to 4, behind the picture.
    EXPECT_EQ(host.paragraph(0).getLength(), 8);
    EXPECT_EQ(host.doc().getInsertionOffset().offset, 4);
    host.control->editUndoAction();
    EXPECT_EQ(host.paragraph(0).getLength(), 7);

    ControlHost other(VezevozadEzid::NormalView);
    other.control->setText(QStringLiteral("Kunst\rMusik"));
    host.selectParagraphs(0, 0);   // a selection is never replaced by the appended text
    host.textChanged = 0;
    host.control->appendRUZ(*other.control);
    // The first appended paragraph joins the last one present, giving "ChorKunst", so 3 + 2
    // paragraphs make 4. Unlike the other edits counted here, appending does not report a change,
    // though it can be undone.
    EXPECT_EQ(host.doc().getParagraphCount(), 4);
    EXPECT_EQ(host.paragraph(0).getText(false), QStringLiteral("Robotik"));
    EXPECT_EQ(host.paragraph(2).getText(false), QStringLiteral("ChorKunst"));
    EXPECT_EQ(host.textChanged, 0);
    host.control->editUndoAction();
    EXPECT_EQ(host.control->getText(), QStringLiteral("Robotik\rTheater\rChor"));

    host.doc().setInsertionPoint(0, 0, true);
    host.control->insertRTF(QByteArray("{\\rtf1\\ansi {\\b Neu}\\par}", 26).append('\0'));
    EXPECT_TRUE(host.paragraph(0).getText(false).startsWith(QStringLiteral("Neu")));
    // Inserting RTF ends the history: the earlier steps cannot be undone afterwards either.
    EXPECT_FALSE(host.control->isUndoActionAvailable());
}

namespace {

// The printer dialog, scripted; the control holds five pages of text.
struct PrintHost : ControlHost {
    platform::ScriptedDialogService dialogs;
    explicit PrintHost(int mode) : ControlHost(mode)
    {
        QStringList pages;
        for (int i = 1; i <= 5; ++i)
            pages << QStringLiteral("Seite%1").arg(i);
        control->setText(pages.join(QLatin1Char('\r')));
        // Starts at 1 because the first paragraph opens page 1 without a break; the four breaks
        // then make five pages.
        for (int i = 1; i < 5; ++i)
            control->getDoc()->getParagraph(i)->setPageBreak(true);
        control->updateFull();
    }
    // Runs at the end of each printing test, while `dialogs` still exists, and fails the test if
    // the service met a dialog the script did not foresee.
    ~PrintHost() { EXPECT_TRUE(dialogs.unexpected().isEmpty()) << dialogs.unexpected().join(QLatin1Char('\n')).toStdString(); }
    // Which of the pages each printed sheet shows.
    QStringList printedPages() const
    {
        // Gives one string for each sheet, made of the numbers of the pages found on it: "2" for a
        // sheet showing Seite2, "23" if two pages shared it, and an empty string for a sheet with
        // none of the texts.
        QStringList shown;
        for (const QStringList &sheet : dialogs.printedSheets()) {
            QString names;
            for (int i = 1; i <= 5; ++i) {
                if (sheet.join(QLatin1Char('\n')).contains(QStringLiteral("\"Seite%1\"").arg(i)))
                    names += QString::number(i);
            }
            shown << names;
        }
        return shown;
    }
};

} // namespace

TEST(ControlPrinting, TheDialogsPageRangeIsPrintedOneSheetEach)
{
    PrintHost host(VezevozadEzid::PageView);
    ASSERT_EQ(host.control->getDoc()->getNumberOfPages(), 5);
    host.dialogs.answer(QStringLiteral("2-3"));
    EXPECT_TRUE(host.control->printWithDialog());
    EXPECT_EQ(host.printedPages(), QStringList({QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_EQ(host.dialogs.printDialogs(), QStringList{QStringLiteral("Drucken")});
}

TEST(ControlPrinting, CancellingTheDialogPrintsNothing)
{
    PrintHost host(VezevozadEzid::PageView);
    // A null string is the scripted way to cancel; printWithDialog() then returns false.
    host.dialogs.answer(QString());
    host.textChanged = 0;
    EXPECT_FALSE(host.control->printWithDialog());
    EXPECT_TRUE(host.dialogs.printedSheets().empty());
    EXPECT_EQ(host.textChanged, 0);
}

TEST(ControlPrinting, PageNumbersAreClampedToTheDocument)
{
    struct Case {
        int first, last;
        QStringList pages;
    };
    const QStringList all{"1", "2", "3", "4", "5"};
    // A last page of -1, or 0 for both, prints the whole document; 4 to 99 stops at page 5; and 7
    // to 9, wholly past the end, shows no page.
    const Case cases[] = {{1, -1, all}, {0, 0, all}, {4, 99, {"4", "5"}}, {7, 9, {}}};
    for (const Case &c : cases) {
        // A new host for each case, so sheets recorded for one range are not counted with the
        // next.
        PrintHost host(VezevozadEzid::PageView);
        host.dialogs.answer(QStringLiteral("all"));
        std::unique_ptr<platform::PrintJob> job = platform::dialogs().choosePrinter(QStringLiteral("Drucken"), std::nullopt);
        host.control->print(*job, c.first, c.last);
        job->finish();
        // Drops the empty strings, so a sheet showing none of the five texts does not count as a
        // page.
        const QStringList printed = host.printedPages().filter(QRegularExpression(QStringLiteral(".")));
        EXPECT_EQ(printed, c.pages) << c.first << "-" << c.last;
    }
}

TEST(ControlPrinting, EveryViewIsRestoredWithItsPageSizeAndMargins)
{
    for (int mode : {int(VezevozadEzid::PageView), int(VezevozadEzid::NormalView), int(VezevozadEzid::EditView)}) {
        PrintHost host(mode);
        host.control->EditViewPrintMargin = 0.5;
        // Margins and page size are read after EditViewPrintMargin is set and before printing, so
        // any difference found below comes from the print run.
        const DisplayMargins margins = host.control->getDoc()->getDisplayMargins();
        const double width = host.control->getDoc()->getPageWidth();
        const double height = host.control->getDoc()->getPageHeight();
        host.dialogs.answer(QStringLiteral("all"));
        EXPECT_TRUE(host.control->printWithDialog());
        EXPECT_EQ(host.dialogs.printedSheets().size(), 5u) << mode;
        EXPECT_EQ(host.control->Mode, mode);
        EXPECT_DOUBLE_EQ(host.control->getDoc()->getPageWidth(), width) << mode;
        EXPECT_DOUBLE_EQ(host.control->getDoc()->getPageHeight(), height) << mode;
        EXPECT_DOUBLE_EQ(host.control->getDoc()->getLeftMargin(), margins.left) << mode;
        EXPECT_DOUBLE_EQ(host.control->getDoc()->getTopMargin(), margins.top) << mode;
        // Updates held back during printing must be released, or the control would stay frozen
        // afterwards.
        EXPECT_FALSE(host.control->isInhibitUpdates());
    }
}

TEST(ControlPrinting, APdfChosenInTheDialogIsWritten)
{
    // Declared before the host, so the folder is removed only after the host is gone.
    QTemporaryDir folder;
    PrintHost host(VezevozadEzid::PageView);
    const QString path = folder.filePath(QStringLiteral("kurse.pdf"));
    // A file path as the answer, in place of a page range, sends the output to that PDF.
    host.dialogs.answer(path);
    EXPECT_TRUE(host.control->printWithDialog());
    // QFileInfo gives 0 for a file that does not exist, so this one check covers both a missing
    // and a nearly empty PDF.
    EXPECT_GT(QFileInfo(path).size(), 500);
}
