/*
 * Drives the editor window through its buttons, actions and dialogs and checks what comes of it:
 * the title, the changed mark, the text and its formatting, and the files and pages written. A
 * dialog's answer is queued with dialogs.answer() before the action that opens the dialog, and
 * answers are used up in the order given, so the order of those calls must match the order in
 * which an action asks. Text gets in by typing, by setText() or by loading a file, and doc() then
 * shows what the window made of it. Controls are looked up by object name and cast to the widget
 * type expected.
 */
#include "editor_window_fixture.h"
#include "support/file_size_limit.h"
#include "support/http_test_server.h"
#include "support/noise_picture.h"

#include "editor/document_margins_window.h"
#include "editor/paragraph_window.h"
#include "editor/editor_installation.h"
#include "editor/ft_graph.h"
#include "richtext/charts/ft_custom_chart.h"
#include "richtext/charts/ft_line_chart.h"
#include "richtext/model/ft_style_run.h"
#include "richtext/model/rich_text_control.h"
#include "editor/test_window.h"
#include "editor/textwindow1.h"
#include "widgets/bevel_button.h"

#include "richtext/control/ft_scrollbar.h"
#include "richtext/control/vezevozad_ezid.h"
#include "richtext/model/ft_document.h"
#include "richtext/model/ft_paragraph.h"
#include "core/globals.h"
#include "settings/preferences.h"
#include "settings/update_check.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QLineEdit>
#include <QPageSize>
#include <QPdfWriter>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

using TestWindowTest = EditorWindowTest;

} // namespace

// The title carries no marker for unsaved text: typing changes isDirty() alone, and both title and
// proposed name stay as they were.
TEST_F(TestWindowTest, NewWindowIsUntitledAndUnchangedUntilTheFirstChange)
{
    EXPECT_EQ(window().windowTitle(), QStringLiteral("Unbenannt"));
    EXPECT_FALSE(window().isDirty());
    type(QStringLiteral("Hallo"));
    EXPECT_EQ(window().windowTitle(), QStringLiteral("Unbenannt"));
    EXPECT_EQ(window().getName(), QStringLiteral("Unbenannt"));   // the save dialogs' proposed name
    EXPECT_TRUE(window().isDirty());
    EXPECT_EQ(window().control(QStringLiteral("FindButton1111"))->objectName(), QStringLiteral("FindButton1111"));
}

TEST_F(TestWindowTest, LoadingIntoAnUnchangedTextTakesTheFullFileNameAndEndsClean)
{
    const QString rtf = path(QStringLiteral("Brief.rtf"));
    // The \b applies only inside its braces, so "Eltern" is bold and the words before it are not.
    // The check below compares only the start of the text, which leaves open what the closing \par
    // adds.
    writeFile(rtf, QByteArrayLiteral("{\\rtf1\\ansi Sehr geehrte {\\b Eltern}\\par}"));
    ASSERT_TRUE(window().loadFile(rtf));
    EXPECT_EQ(window().windowTitle(), QStringLiteral("Brief.rtf"));
    EXPECT_FALSE(window().isDirty());
    // The title keeps the extension while the name proposed for saving drops it: "Brief.rtf" gives
    // "Brief".
    EXPECT_EQ(window().getName(), QStringLiteral("Brief"));
    EXPECT_TRUE(doc().getText().startsWith(QStringLiteral("Sehr geehrte Eltern")));
    // Neither style name occurs in the loaded RTF, so both must be in the document independently
    // of what the file defines.
    EXPECT_TRUE(doc().hasCharacterStyle(QStringLiteral("Emphasis")));
    EXPECT_TRUE(doc().hasParagraphStyle(QStringLiteral("Wild and Crazy")));
}

TEST_F(TestWindowTest, UnreadableFileShowsTheOpenError)
{
    // No file of this name was written to the test folder. The message is expected to give the
    // bare file name, not the whole path handed to loadFile().
    EXPECT_FALSE(window().loadFile(path(QStringLiteral("fehlt.txt"))));
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Kann Datei nicht öffnen \"fehlt.txt\".")});
}

TEST_F(TestWindowTest, PlainTextIsSavedInTheChosenEncodingAfterAsking)
{
    // Four characters outside ASCII, so that the encodings give different bytes: UTF-8 takes two
    // for each, eight in all.
    type(QStringLiteral("äöüß"));
    // With the encoding first selected, the path is the only answer needed: no question comes
    // before the save dialog.
    dialogs.answer(path(QStringLiteral("utf.txt")));
    window().export1_Action();
    EXPECT_EQ(fileBytes(path(QStringLiteral("utf.txt"))), QStringLiteral("äöüß").toUtf8());
    EXPECT_EQ(window().windowTitle(), QStringLiteral("utf.txt"));

    static_cast<QComboBox *>(window().control(QStringLiteral("PopCode")))->setCurrentIndex(1);
    // With entry 1 chosen a question comes first. "Abbruch" ends the export there, so no path is
    // queued for this call; one left over would be taken by the next dialog.
    dialogs.answer(QStringLiteral("Abbruch"));
    window().export1_Action();
    // This time the question is confirmed, and the save dialog follows it, hence two answers in
    // this order.
    dialogs.answer(QStringLiteral("Speichern"));
    dialogs.answer(path(QStringLiteral("win.txt")));
    window().export1_Action();
    // One byte for each character here: ä is E4, ö F6, ü FC and ß DF, four bytes against the eight
    // of the UTF-8 file.
    EXPECT_EQ(fileBytes(path(QStringLiteral("win.txt"))), QByteArray("\xe4\xf6\xfc\xdf"));
}

TEST_F(TestWindowTest, RtfTextAndHtmlSavesReopen)
{
    // The <, > and & have a meaning in HTML and must be escaped there, while the RTF round trip
    // below has to return them as they are.
    type(QStringLiteral("Zeugnis <1> & mehr"));
    dialogs.answer(path(QStringLiteral("brief.html")));
    window().FindButton1111_Action();
    const QByteArray html = fileBytes(path(QStringLiteral("brief.html")));
    EXPECT_TRUE(html.contains("Zeugnis &lt;1&gt; &amp; mehr")) << html.toStdString();
    EXPECT_FALSE(html.endsWith('\n'));
    EXPECT_TRUE(window().isDirty());   // exporting leaves the changed state alone
    dialogs.answer(path(QStringLiteral("brief.rtf")));
    window().export_Action();
    EXPECT_FALSE(window().isDirty());   // saving does not

    ASSERT_TRUE(window().loadFile(path(QStringLiteral("brief.rtf"))));
    // Compares the whole text, not just its start, so a paragraph break added at the end by saving
    // or loading would fail here.
    EXPECT_EQ(doc().getText(), QStringLiteral("Zeugnis <1> & mehr"));
}

// A save that fails in the middle of a picture (the disk full) leaves the old file as it was,
// no half-written file beside it, and says why.
TEST_F(TestWindowTest, RtfSaveThatFailsInAPictureKeepsTheOldFileAndSaysWhy)
{
    const QString file = path(QStringLiteral("brief.rtf"));
    writeFile(file, "{\\rtf1 alt}");
    doc().setRTF("{\\rtf1\\ansi Brief {\\pict\\pngblip\\picw300\\pich200 " + noisePng(300, 200).toHex().toUpper()
                 + "} Ende}");
    dialogs.answer(file);
    {
        // With the picture written as hex, two digits a byte, 32768 bytes of PNG already fill the
        // 65536 bytes allowed. The block ends the limit's lifetime straight after the save, before
        // the checks read files again.
        FileSizeLimit limit(64 * 1024);
        window().export_Action();
    }
    // One message is expected, with the failed action and its reason joined by " | ", not two
    // separate messages.
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Kann Datei nicht speichern \"brief.rtf\". | Der "
                                                             "Datenträger ist voll. Bitte Platz auf dem Datenträger "
                                                             "schaffen und es erneut versuchen.")});
    EXPECT_EQ(fileBytes(file), QByteArray("{\\rtf1 alt}"));
    // Lists the whole folder, so a temporary file left behind under any ordinary name would show
    // up as a second entry.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("brief.rtf")});
    // The window must not take over the file's name when the save failed; it still counts as never
    // saved.
    EXPECT_TRUE(window().currentFile().isEmpty());
}

TEST_F(TestWindowTest, ClosingAChangedTextAsksAndAbbruchKeepsIt)
{
    type(QStringLiteral("Text"));
    dialogs.answer(QStringLiteral("Abbruch"));
    window().Ausgang1_Action();
    // A new window starts unchanged, so a true here means that the window with the typed text is
    // still the current one.
    EXPECT_EQ(TestWindow::instance()->isDirty(), true);
    EXPECT_EQ(dialogs.questions(), QStringList{QStringLiteral("Das Dokument wurde verändert.")});
    EXPECT_FALSE(window().Event_CancelClose(true));
}

// The question offers to save the text first: the formatted save runs, and the window closes
// only when the file was written.
TEST_F(TestWindowTest, ClosingAChangedTextCanSaveItFirst)
{
    type(QStringLiteral("Brief"));
    dialogs.answer(QStringLiteral("Speichern"));
    dialogs.answer(QString());   // the save dialog left: nothing closes
    window().Ausgang1_Action();
    // Stops the test if the window has gone, since the second attempt goes on using window().
    ASSERT_TRUE(TestWindow::openWindow());
    dialogs.answer(QStringLiteral("Speichern"));
    dialogs.answer(path(QStringLiteral("brief.rtf")));
    window().Ausgang1_Action();
    EXPECT_TRUE(fileBytes(path(QStringLiteral("brief.rtf"))).contains("Brief"));
    // A window handed to deleteLater() lives until its deferred delete is processed, so this has
    // to come before the check that none is open.
    processDeferredDeletes();
    EXPECT_EQ(TestWindow::openWindow(), nullptr);
}

// Find selects the next occurrence after the selection and does not wrap around; Replace puts
// the replacement over whatever is selected and selects it.
TEST_F(TestWindowTest, SearchSelectsAndReplaceChangesTheText)
{
    type(QStringLiteral("eins zwei eins"));
    // Typing leaves the insertion point behind the text, and the search only looks forward, so it
    // has to start from the beginning. "EINS" then finds "eins" at 0 to 4: case is ignored.
    doc().selectSegment(0, 0, 0, 0);
    static_cast<QLineEdit *>(window().control(QStringLiteral("SearchText")))->setText(QStringLiteral("EINS"));
    static_cast<QLineEdit *>(window().control(QStringLiteral("ReplaceText")))->setText(QStringLiteral("drei"));
    window().FindButton_Action();
    EXPECT_EQ(selectedText(), QStringLiteral("eins"));
    window().ReplaceButton_Action();
    EXPECT_EQ(selectedText(), QStringLiteral("drei"));
    // The replacement "drei" at 0 to 4 is still selected, so the search goes on behind it and
    // finds the second "eins" at 10 to 14.
    window().FindButton_Action();
    window().ReplaceButton_Action();
    EXPECT_EQ(doc().getText(), QStringLiteral("drei zwei drei"));

    window().FindButton_Action();   // no occurrence behind the selection, none wrapped to
    EXPECT_EQ(selectedText(), QStringLiteral("drei"));
    // Paragraph 0, offsets 5 to 9, is "zwei" in "drei zwei drei", which is not the search text.
    doc().selectSegment(0, 5, 0, 9);   // any selection is replaced, matching or not
    window().ReplaceButton_Action();
    EXPECT_EQ(doc().getText(), QStringLiteral("drei drei drei"));
}

// The format buttons record their changes; Undo1 takes them back, Redo1 makes the last one
// undone again.
TEST_F(TestWindowTest, UndoAndRedoButtonsTakeBackFormatChanges)
{
    window().show();
    // Set with setText() instead of being typed, so the undo history starts at this text and the
    // undo steps below end at it, not at an empty document.
    window().TestDisplay()->setText(QStringLiteral("kurs wahl"));
    doc().selectSegment(0, 0, 0, 4);
    // This button turns the selected "kurs" into capitals, which makes it the first of two undo
    // steps; the bold is the second.
    click("Grussschrift");
    click("BoldButton");
    EXPECT_EQ(doc().getText(), QStringLiteral("KURS wahl"));
    EXPECT_TRUE(window().TestDisplay()->selectionBold());
    EXPECT_TRUE(window().isDirty());

    click("Undo1");
    // The segment is selected again before each query, because selectionBold() reports on the
    // current selection and the check should not depend on where undo or redo leaves it.
    doc().selectSegment(0, 0, 0, 4);
    EXPECT_FALSE(window().TestDisplay()->selectionBold());
    click("Redo1");
    doc().selectSegment(0, 0, 0, 4);
    EXPECT_TRUE(window().TestDisplay()->selectionBold());

    // The first click takes back the bold that Redo1 restored, the second the capitals.
    click("Undo1");
    click("Undo1");
    EXPECT_EQ(doc().getText(), QStringLiteral("kurs wahl"));
    click("Undo1");   // nothing left: no change
    EXPECT_EQ(doc().getText(), QStringLiteral("kurs wahl"));
    click("Redo1");   // the last step undone comes back
    EXPECT_EQ(doc().getText(), QStringLiteral("KURS wahl"));
}

// A replacement is one undo step: undo brings the found text back, redo the replacement.
TEST_F(TestWindowTest, ReplaceIsOneUndoStep)
{
    window().show();
    window().TestDisplay()->setText(QStringLiteral("eins zwei eins"));
    static_cast<QLineEdit *>(window().control(QStringLiteral("SearchText")))->setText(QStringLiteral("zwei"));
    // Longer than the word it replaces, eight characters for four, so undo and redo also have to
    // put the text behind it back in the right place.
    static_cast<QLineEdit *>(window().control(QStringLiteral("ReplaceText")))->setText(QStringLiteral("dreizehn"));
    click("FindButton");
    click("ReplaceButton");
    EXPECT_EQ(doc().getText(), QStringLiteral("eins dreizehn eins"));
    EXPECT_TRUE(window().isDirty());

    click("Undo1");
    EXPECT_EQ(doc().getText(), QStringLiteral("eins zwei eins"));
    click("Redo1");
    EXPECT_EQ(doc().getText(), QStringLiteral("eins dreizehn eins"));
    click("Undo1");
    click("Undo1");   // the loaded text is the history's start
    EXPECT_EQ(doc().getText(), QStringLiteral("eins zwei eins"));
}

// A colour canvas opens the colour dialog preset with its default colour; a confirmed colour
// goes onto the selection as one undo step and shows in the swatch, a cancelled one changes nothing.
TEST_F(TestWindowTest, ColourCanvasesColourTheSelection)
{
    struct Case {
        const char *canvas;
        const char *preset;
    };
    // Each canvas keeps its own preset: the colour confirmed in one round must not turn up as the
    // preset of the next.
    for (const Case &row : {Case{"ColorButton", "#000000"}, Case{"ColorButton1", "#ffffff"},
                            Case{"ColorButton11", "#d2060b"}}) {
        SCOPED_TRACE(row.canvas);
        window().show();
        window().TestDisplay()->setText(QStringLiteral("Farbe"));
        doc().selectAll();
        // The XML holds the formatting as well; getText() would be the same before and after a
        // colour change.
        const QString before = doc().getXML();
        QWidget *canvas = window().control(QLatin1String(row.canvas));

        dialogs.answer(QString());
        QTest::mouseClick(canvas, Qt::LeftButton);
        EXPECT_EQ(doc().getXML(), before);

        dialogs.answer(QStringLiteral("#1e90ff"));
        QTest::mouseClick(canvas, Qt::LeftButton);
        // Each round opens the dialog twice, once cancelled and once confirmed; last() is the
        // confirmed one, recorded as title and preset.
        EXPECT_EQ(dialogs.colourDialogs().last(), QStringLiteral("Farbe wählen | ") + QLatin1String(row.preset));
        EXPECT_NE(doc().getXML(), before);
        EXPECT_EQ(window().picfarb.pixelColor(10, 10), QColor(0x1e, 0x90, 0xff));
        EXPECT_TRUE(window().isDirty());

        click("Undo1");
        EXPECT_EQ(doc().getXML(), before);
        // Clears the mark so that the next round's isDirty() check cannot pass on this round's
        // change.
        window().markDirty(false);
    }
    bool uniform = false;
    window().TestDisplay()->setText(QStringLiteral("Farbe"));
    doc().selectAll();
    dialogs.answer(QStringLiteral("#008000"));
    // The XML comparison above only shows that something changed; this shows that ColorButton1
    // sets the background colour.
    QTest::mouseClick(window().control(QStringLiteral("ColorButton1")), Qt::LeftButton);
    doc().selectAll();
    EXPECT_EQ(doc().selectionBackgroundColor(uniform), QColor(0, 0x80, 0));
    EXPECT_EQ(window().c2, QColor(0, 0x80, 0));
}

TEST_F(TestWindowTest, ChangeLogIsFetchedAndShownInTheViewer)
{
    HttpTestServer server;
    // Sends the update request to the local test server, which has to be in place before
    // CheckVersion1() asks for the file.
    DateiverwaltungUa::setUpdateHost(server.hostAndPort());
    server.setBody(QStringLiteral("/updates/AenderungenVelorin.rtf"),
                   QByteArrayLiteral("{\\rtf1\\ansi Neu: {\\b Kurswahl}\\par"));   // cut short
    ASSERT_TRUE(cAutoUpdate::canShowChangeLog());
    // The fetch is finished when this returns: the viewer is checked right after it, without
    // waiting for events.
    cAutoUpdate().CheckVersion1(nullptr);
    Textwindow1 *viewer = Textwindow1::instance();
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("Letzte Änderungen"));
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_TRUE(viewer->TestDisplay()->getDoc()->getText().contains(QStringLiteral("Kurswahl")));
    EXPECT_EQ(viewer->TestDisplay()->getDoc()->getXMLCreator(), QStringLiteral("RUZ Demo"));
    // The viewer is reached through its own instance(), apart from window(), so it is closed and
    // its deletion carried out here.
    viewer->Ausgang1_Action();
    processDeferredDeletes();
}

// Every printed page carries its number 0.75 inch left of the right margin line, its baseline
// 0.15 inch below the bottom margin line, in the editor's font at the print scale.
TEST_F(TestWindowTest, PrintoutHasThePagesWithTheirNumbersAndChangesNothing)
{
    type(QStringLiteral("Erste Seite"));
    doc().insertPageBreak(doc().getInsertionOffset());
    doc().insertString(QStringLiteral("Zweite Seite"), nullptr);
    // Clears the mark left by the typing, so that the check after printing tells whether printing
    // itself changed the document.
    window().markDirty(false);
    dialogs.answer(QStringLiteral("all"));
    window().AutoButton1_Action();
    EXPECT_FALSE(window().isDirty());
    ASSERT_EQ(dialogs.printedSheets().size(), 2u);
    // Without a stored page setup the new text is on A4, on screen and on paper.
    for (int page = 0; page < 2; ++page) {
        // The position is in points, 72 to the inch, and fits A4 at about 595 by 842 with margins
        // of one inch: 595 - 72 - 54 = 469 across, and 842 - 72 + 10.8 = 780.8 down, given as 780.
        const QString number = QStringLiteral("text 469 780 \"Seite %1\" arial 12").arg(page + 1);
        EXPECT_TRUE(dialogs.printedSheets()[size_t(page)].contains(number)) << page;
    }

    // A page setup stored later changes the paper of the text already open neither on screen nor
    // on paper: the number stays where A4 puts it.
    globalsModule::gThePrintSettings = QStringLiteral("Width=612;Height=792;Orientation=Portrait");
    // Prints the first page alone. The recorded sheets add up over the print runs, so the count
    // goes from two to three and the new sheet has index 2.
    dialogs.answer(QStringLiteral("1-1"));
    window().AutoButton1_Action();
    ASSERT_EQ(dialogs.printedSheets().size(), 3u);
    // On the stored 612 by 792 paper the same sums would give 486 and 730, so an unwanted switch
    // of paper would show here.
    EXPECT_TRUE(dialogs.printedSheets()[2].contains(QStringLiteral("text 469 780 \"Seite 1\" arial 12")));

    // With the variable set, the PDF is kept beside the screenshots; otherwise it goes into the
    // test's own folder.
    const QString pdf = qEnvironmentVariableIsEmpty("VELORIN_SCREENSHOT_DIR")
                            ? path(QStringLiteral("druck.pdf"))
                            : qEnvironmentVariable("VELORIN_SCREENSHOT_DIR") + QStringLiteral("/editor_print.pdf");
    dialogs.answer(pdf);
    window().AutoButton1_Action();
    EXPECT_TRUE(fileBytes(pdf).startsWith("%PDF"));
    EXPECT_FALSE(window().isDirty());
}

// With VELORIN_SCREENSHOT_DIR set, pictures of the editor and the viewer are written there.
TEST_F(TestWindowTest, ScreenshotsWhenAsked)
{
    const QString dir = qEnvironmentVariable("VELORIN_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP();
    window().show();
    type(QStringLiteral("Zeugnisbemerkung für Anna: sehr engagiert in der Kursarbeit."));
    doc().selectAll();
    // setChecked() does not emit clicked(), so the button's action is called by hand after it.
    static_cast<QAbstractButton *>(window().control(QStringLiteral("BoldButton")))->setChecked(true);
    window().BoldButton_Action();
    // Takes the selection away so that its highlight does not cover the bold text in the picture.
    doc().deselectAll();
    window().TestDisplay()->updateFull();
    QApplication::processEvents();
    window().grab().save(dir + QStringLiteral("/editor.png"));
    DocumentMarginsWindow margins(1, 1, 1, 1, 1, PaperSize{8.5, 11}, &window());
    margins.show();
    QApplication::processEvents();
    margins.grab().save(dir + QStringLiteral("/margins.png"));
    ParagraphWindow paragraph(doc(), {-0.25, 0.5, 0, 0.1, 0.1}, &window());
    paragraph.show();
    QApplication::processEvents();
    paragraph.grab().save(dir + QStringLiteral("/paragraph.png"));
}

TEST_F(TestWindowTest, DocumentXmlWithGraphAndChartLoads)
{
    // A second control and document, independent of the window, serve only to produce the XML that
    // the window loads.
    RichTextControl source;
    FTDocument sourceDoc(&source, QColor(255, 255, 255));
    source.setDoc(&sourceDoc);
    sourceDoc.deleteAll();
    sourceDoc.insertString(QStringLiteral("Grafik: "), nullptr);
    sourceDoc.insertObject(std::make_shared<FTGraph>(&source, QList<double>{0.2, 0.8}, true));
    QString xml = sourceDoc.getXML();
    // A chart element as another program writes it, beside the graph.
    FTLineChart chart(&source);
    chart.addLine().addPoint(0.5, 0.5);
    // Puts the chart in front of the graph's opening tag and writes that tag back, so both end up
    // in the same paragraph. Without a graph tag in the XML nothing would be replaced, and the
    // chart count below would be 0.
    xml.replace(QStringLiteral("<FTGraph "), QStringLiteral("<FTCustomChart ct=\"FTLineChart\" data=\"%1\" w=\"120\" h=\"80\"/><FTGraph ")
                                                 .arg(chart.callEncodeData()));
    const QString file = path(QStringLiteral("grafik.xml"));
    writeFile(file, xml.toUtf8());
    ASSERT_TRUE(window().loadFile(file));
    int graphs = 0;
    int charts = 0;
    // Counts by type instead of by position, as the text "Grafik: " takes up an item too. Each
    // comparison adds 1 when the cast succeeds and 0 otherwise.
    for (int i = 0; i < doc().getParagraph(0)->getItemCount(); ++i) {
        FTObject *item = doc().getParagraph(0)->getItem(i);
        graphs += dynamic_cast<FTGraph *>(item) != nullptr;
        charts += dynamic_cast<FTCustomChart *>(item) != nullptr;
    }
    EXPECT_EQ(graphs, 1);
    EXPECT_EQ(charts, 1);
}

TEST_F(TestWindowTest, MenusFormatTheSelectionAndZoom)
{
    type(QStringLiteral("Kurs"));
    doc().selectAll();
    auto *sizes = static_cast<BevelButton *>(window().control(QStringLiteral("SizeMenu")));
    ASSERT_TRUE(sizes->menu());
    EXPECT_EQ(sizes->text(), QStringLiteral("12"));
    // Entries count from 0, so this is the fifth size; the button's text must follow the choice.
    sizes->menu()->actions().at(4)->trigger();   // "18"
    EXPECT_EQ(sizes->text(), QStringLiteral("18"));
    auto *zoom = static_cast<BevelButton *>(window().control(QStringLiteral("SizeMenu11")));
    zoom->menu()->actions().at(1)->trigger();    // "75%"
    EXPECT_DOUBLE_EQ(window().TestDisplay()->getScale(), 0.75);
    auto *run = dynamic_cast<FTStyleRun *>(doc().getParagraph(0)->getItem(0));
    ASSERT_TRUE(run);
    // Zooming changes only the display's scale: the run keeps its size of 18 and does not become
    // 13.5 at 75%.
    EXPECT_EQ(run->getFontSize(), 18);
}
