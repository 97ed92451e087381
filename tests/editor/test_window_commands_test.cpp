#include "editor_window_fixture.h"
#include "support/hostile_files.h"
#include "support/waiting_pipe.h"
#include "richtext/read_document.h"

#include "core/globals.h"
#include "editor/alert_sound.h"
#include "platform/input_limits.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/model/ft_style_run.h"
#include "richtext/model/text_file_ceiling.h"
#include "richtext/rtf/document_rtf.h"
#include "richtext/undo/ruz_undo_manager.h"
#include "widgets/bevel_button.h"
#include "widgets/text_viewer.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QStringEncoder>
#include <QTextEdit>

#include <functional>
#include <vector>

namespace {

// Counts the alerts while it lives.
class AlertCounter {
public:
    AlertCounter() { previous_ = alertsound::setPlayer([this] { ++count; }); }
    ~AlertCounter() { alertsound::setPlayer(previous_); }
    int count = 0;

private:
    std::function<void()> previous_;
};

class TestWindowCommandsTest : public EditorWindowTest {
protected:
    TestWindowCommandsTest()
    {
        window().show();
        window().TestDisplay()->setText(QStringLiteral("Kurs wahl"));
        window().markDirty(false);
    }
    FTStyleRun &firstRun() { return *dynamic_cast<FTStyleRun *>(doc().getParagraph(0)->getItem(0)); }
    QLineEdit &field(const char *name) { return *static_cast<QLineEdit *>(window().control(QLatin1String(name))); }
    BevelButton &bevel(const char *name) { return *static_cast<BevelButton *>(window().control(QLatin1String(name))); }
    void chooseFromMenu(const char *button, const QString &entry)
    {
        for (QAction *action : bevel(button).menu()->actions()) {
            if (action->text() == entry)
                action->trigger();
        }
    }
    bool canUndo() { return window().TestDisplay()->isUndoActionAvailable(); }
    struct RefusedFile {
        const char *name;
        QByteArray bytes;
        const char *reason;   // what the message says of the file behind its name
    };
    // "Text laden" of each file, over the text as it is and then over it changed ("Ersetzen"):
    // each is refused with its one message, and the text stays as it was, under its own name.
    void expectEachLoadRefused(const std::vector<RefusedFile> &files)
    {
        for (const bool changed : {false, true}) {
            if (changed)
                type(QStringLiteral("neu "));
            const QString text = doc().getText();
            const QString title = window().windowTitle();
            for (const RefusedFile &f : files) {
                SCOPED_TRACE(std::string(f.name) + (changed ? ", over a changed text" : ""));
                const QString file = path(QLatin1String(f.name));
                writeFile(file, f.bytes);
                const qsizetype shown = dialogs.messages().size();
                if (changed)
                    dialogs.answer(QStringLiteral("Ersetzen"));
                dialogs.answer(file);
                click("StyledTextLaden");
                EXPECT_EQ(dialogs.messages().mid(shown), QStringList{"Die Datei „" + file + "“ " + QString::fromUtf8(f.reason)
                                                                     + " | Es wurde nichts eingelesen."});
                EXPECT_EQ(doc().getText(), text);
                EXPECT_EQ(window().windowTitle(), title);
                EXPECT_EQ(window().isDirty(), changed);
            }
        }
    }
};

// Each style button toggles its attribute on the selected word: set where the word lacks it,
// removed where it has it throughout; each change is one undo step.
TEST_F(TestWindowCommandsTest, StyleButtonsToggleTheirAttributeOnTheSelection)
{
    struct Case {
        const char *button;
        std::function<bool(FTStyleRun &)> has;
    };
    const Case cases[] = {
        {"BoldButton", [](FTStyleRun &run) { return run.bold; }},
        {"UnderlineButton1", [](FTStyleRun &run) { return run.italic; }},
        {"UnderlineButton", [](FTStyleRun &run) { return run.underline; }},
        {"SuperscriptButton11", [](FTStyleRun &run) { return run.scriptLevel > 0; }},
        {"SubsriptButton", [](FTStyleRun &run) { return run.scriptLevel < 0; }},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.button);
        window().TestDisplay()->setText(QStringLiteral("Kurs wahl"));
        doc().selectSegment(0, 0, 0, 4);
        click(row.button);
        EXPECT_TRUE(row.has(firstRun()));
        EXPECT_TRUE(bevel(row.button).isChecked());   // a toggle stays down
        doc().selectSegment(0, 0, 0, 4);
        click(row.button);
        EXPECT_FALSE(row.has(firstRun()));
        EXPECT_FALSE(bevel(row.button).isChecked());
        click("Undo1");
        doc().selectSegment(0, 0, 0, 4);
        EXPECT_TRUE(row.has(firstRun()));
    }
}

// The pressed state of a toggle is not the formatting: a press on already bold text takes the
// bold away although the button goes down.
TEST_F(TestWindowCommandsTest, ToggleButtonStateIsNotTiedToTheFormatting)
{
    doc().selectSegment(0, 0, 0, 4);
    window().TestDisplay()->changeBoldStyle();
    doc().selectSegment(0, 0, 0, 4);
    click("BoldButton");
    EXPECT_TRUE(bevel("BoldButton").isChecked());
    EXPECT_FALSE(firstRun().bold);
}

TEST_F(TestWindowCommandsTest, CaseAndAlignmentButtons)
{
    doc().selectAll();
    click("Grussschrift");
    EXPECT_EQ(doc().getText(), QStringLiteral("KURS WAHL"));
    doc().selectAll();
    click("Kleinschrift");
    EXPECT_EQ(doc().getText(), QStringLiteral("kurs wahl"));
    click("AlignCenter");
    EXPECT_EQ(doc().getParagraph(0)->getAlignment(), 2);
    click("AlignLeft");
    EXPECT_EQ(doc().getParagraph(0)->getAlignment(), 1);
    EXPECT_TRUE(window().isDirty());
}

TEST_F(TestWindowCommandsTest, FontAndLineSpacingMenus)
{
    BevelButton &fonts = bevel("Schrift");
    ASSERT_TRUE(fonts.menu());
    QStringList entries;
    for (QAction *action : fonts.menu()->actions())
        entries << action->text();
    EXPECT_EQ(entries, QFontDatabase::families());
    EXPECT_EQ(fonts.text(), globalsModule::FontName.isEmpty() ? QStringLiteral("Arial") : globalsModule::FontName);
    ASSERT_TRUE(entries.contains(QStringLiteral("Liberation Serif")));

    doc().selectAll();
    chooseFromMenu("Schrift", QStringLiteral("Liberation Serif"));
    EXPECT_EQ(fonts.text(), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(firstRun().font(), QStringLiteral("Liberation Serif"));

    chooseFromMenu("SizeMenu1", QStringLiteral("1.5"));
    EXPECT_EQ(bevel("SizeMenu1").text(), QStringLiteral("1.5"));
    EXPECT_DOUBLE_EQ(doc().getParagraph(0)->getLineSpacing(), 1.5);
}

// The replace button follows the search field: enabled with a search text, disabled without.
TEST_F(TestWindowCommandsTest, ReplaceButtonFollowsTheSearchField)
{
    QWidget *replace = window().control(QStringLiteral("ReplaceButton"));
    EXPECT_TRUE(replace->isEnabled());
    field("SearchText").setText(QStringLiteral("k"));
    EXPECT_TRUE(replace->isEnabled());
    field("SearchText").clear();
    EXPECT_FALSE(replace->isEnabled());
    QTest::keyClicks(&field("SearchText"), QStringLiteral("w"));
    EXPECT_TRUE(replace->isEnabled());
    EXPECT_TRUE(window().control(QStringLiteral("FindButton"))->isEnabled());
}

TEST_F(TestWindowCommandsTest, SearchWithoutTextOrWithoutAnOccurrenceSoundsTheAlert)
{
    AlertCounter alerts;
    click("FindButton");
    EXPECT_EQ(alerts.count, 1);
    EXPECT_FALSE(doc().isSelected());
    field("SearchText").setText(QStringLiteral("Mathe"));
    click("FindButton");
    EXPECT_EQ(alerts.count, 2);
    EXPECT_FALSE(doc().isSelected());
    field("SearchText").setText(QStringLiteral("WAHL"));
    click("FindButton");
    EXPECT_EQ(alerts.count, 2);
    EXPECT_TRUE(doc().isSelected());
}

// Find and Replace bring what they select into view: in a long text the view moves down to
// the word found at its end, which stays selected.
TEST_F(TestWindowCommandsTest, FindAndReplaceBringTheSelectionIntoView)
{
    QStringList lines;
    for (int i = 0; i < 600; ++i)
        lines << QStringLiteral("Zeile %1").arg(i);
    lines << QStringLiteral("Ziel");
    VezevozadEzid *display = window().TestDisplay();
    display->setText(lines.join(QLatin1Char('\r')));
    ASSERT_EQ(display->getYDisplayPosition(), 0);
    // The selected line as last drawn lies wholly inside the display.
    const auto selectionShown = [display] {
        int left = 0;
        int top = 0;
        int width = 0;
        int height = 0;
        display->findSelectionRectangle(left, top, width, height);
        const int displayTop = display->y();
        return height > 0 && top >= displayTop && top + height <= displayTop + display->getDisplayHeight();
    };
    field("SearchText").setText(QStringLiteral("Ziel"));
    click("FindButton");
    EXPECT_EQ(selectedText(), QStringLiteral("Ziel"));
    EXPECT_LT(display->getYDisplayPosition(), -5000);
    EXPECT_TRUE(selectionShown()) << display->getYDisplayPosition();

    display->vScrollTo(0);
    ASSERT_EQ(display->getYDisplayPosition(), 0);
    field("ReplaceText").setText(QStringLiteral("Treffer"));
    click("ReplaceButton");
    EXPECT_EQ(selectedText(), QStringLiteral("Treffer"));
    EXPECT_LT(display->getYDisplayPosition(), -5000);
    EXPECT_TRUE(selectionShown()) << display->getYDisplayPosition();
}

TEST_F(TestWindowCommandsTest, PageBreakIsOneUndoStep)
{
    doc().selectSegment(0, 4, 0, 4);
    click("FindButton111");
    EXPECT_EQ(doc().getNumberOfPages(), 2);
    click("Undo1");
    EXPECT_EQ(doc().getNumberOfPages(), 1);
    EXPECT_EQ(doc().getText(), QStringLiteral("Kurs wahl"));
}

TEST_F(TestWindowCommandsTest, SelectAllAndNothingButtons)
{
    click("AutoButton2");
    EXPECT_TRUE(doc().isSelected());
    click("AutoButton3");
    EXPECT_FALSE(doc().isSelected());
}

// Clearing asks first; confirmed, it empties the text and the undo history.
TEST_F(TestWindowCommandsTest, ClearingTheWholeTextAsksAndCannotBeUndone)
{
    doc().selectSegment(0, 0, 0, 4);
    click("BoldButton");
    dialogs.answer(QStringLiteral("Abbruch"));
    click("TextLoesch");
    EXPECT_EQ(doc().getText(), QStringLiteral("Kurs wahl"));
    EXPECT_EQ(dialogs.questions().last(), QStringLiteral("Soll der gesamte Text  wirklich gelöscht werden?"));

    dialogs.answer(QStringLiteral("Löschen"));
    click("TextLoesch");
    EXPECT_EQ(doc().getText(), QString());
    EXPECT_FALSE(canUndo());
    EXPECT_TRUE(window().isDirty());
}

TEST_F(TestWindowCommandsTest, ControlCharactersBoxSwitchesTheInvisibles)
{
    auto *box = static_cast<QCheckBox *>(window().control(QStringLiteral("steuerz")));
    EXPECT_TRUE(box->isChecked());
    EXPECT_TRUE(window().TestDisplay()->showInvisibles);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    EXPECT_FALSE(window().TestDisplay()->showInvisibles);
}

// Converting to plain text asks; confirmed, every attribute is gone.
TEST_F(TestWindowCommandsTest, ConversionToPlainTextAsksAndDropsTheAttributes)
{
    doc().selectAll();
    click("BoldButton");
    dialogs.answer(QStringLiteral("Abbruch"));
    click("PushButton1");
    doc().selectAll();
    EXPECT_TRUE(firstRun().bold);
    EXPECT_TRUE(canUndo());

    dialogs.answer(QStringLiteral("Löschen"));
    click("PushButton1");
    EXPECT_EQ(dialogs.questions().last(), QStringLiteral("Sollen die Textattribute wirklich gelöscht werden?"));
    EXPECT_EQ(doc().getText(), QStringLiteral("Kurs wahl"));
    EXPECT_FALSE(firstRun().bold);
    EXPECT_TRUE(window().isDirty());   // made bold, it was changed, and it stays so
    EXPECT_FALSE(canUndo());
}

TEST_F(TestWindowCommandsTest, LoadButtonReadsTheChosenFileAndCancelChangesNothing)
{
    const QString file = path(QStringLiteral("Notiz.txt"));
    writeFile(file, QByteArrayLiteral("erste\rzweite"));
    dialogs.answer(QString());
    click("StyledTextLaden");
    EXPECT_EQ(doc().getText(), QStringLiteral("Kurs wahl"));
    dialogs.answer(file);
    click("StyledTextLaden");
    EXPECT_EQ(dialogs.fileDialogs(), QStringList(2, QStringLiteral("Text laden")));
    EXPECT_EQ(doc().getText(), QStringLiteral("erste\rzweite"));
    EXPECT_EQ(window().windowTitle(), QStringLiteral("Notiz.txt"));
    EXPECT_FALSE(window().isDirty());
}

// A named pipe no one writes to is refused with one message, without being opened (opening it
// would wait for a writer for ever).
TEST_F(TestWindowCommandsTest, LoadButtonRefusesANamedPipeWithOneMessage)
{
    const WaitingPipe pipe(QStringLiteral("Rohr.rtf"));
    dialogs.answer(pipe.path());
    click("StyledTextLaden");
    EXPECT_EQ(dialogs.messages(), QStringList{"Die Datei „" + pipe.path() + "“ ist keine gewöhnliche Datei, sondern ein "
                                              "Ordner, ein Gerät oder eine Pipe. | Es wurde nichts eingelesen."});
    EXPECT_FALSE(pipe.readerOpenedIt());
    EXPECT_EQ(doc().getText(), QStringLiteral("Kurs wahl"));
}

// A file larger than any file the editor writes is refused with one message before it is read.
TEST_F(TestWindowCommandsTest, LoadButtonRefusesAFileBeyondTheCeilingWithOneMessage)
{
    const QString file = path(QStringLiteral("Riesig.rtf"));
    {
        QFile large(file);
        ASSERT_TRUE(large.open(QIODevice::WriteOnly));
        ASSERT_TRUE(large.resize(text_file_ceiling::Bytes + 1));   // sparse: no time to write it
    }
    dialogs.answer(file);
    click("StyledTextLaden");
    EXPECT_EQ(dialogs.messages(),
              QStringList{"Die Datei „" + file + "“ ist zu groß: Eingelesen werden Dateien bis "
                          + QString::number((text_file_ceiling::Bytes + 1024 * 1024 - 1) / (1024 * 1024))
                          + " MB. | Es wurde nichts eingelesen."});
    EXPECT_EQ(doc().getText(), QStringLiteral("Kurs wahl"));
    EXPECT_NE(window().windowTitle(), QStringLiteral("Riesig.rtf"));
    QFile::remove(file);
}

// A plain text with more bytes than any plain text within the text's limits takes is refused
// with one message by its size, before it is read; one within that size is read and counted.
TEST_F(TestWindowCommandsTest, LoadButtonRefusesAPlainTextLargerThanAnyTextWithinTheLimitsByItsSize)
{
    const platform::TextSize limits{.characters = 1000, .paragraphs = 100, .runs = 100, .items = 100};
    window().TestDisplay()->setTextLimits(limits);
    const qint64 most = text_file_ceiling::plainText(limits, 3);
    const QString file = path(QStringLiteral("Lang.txt"));
    writeFile(file, QByteArray(most + 1, '\n'));
    dialogs.answer(file);
    click("StyledTextLaden");
    EXPECT_EQ(dialogs.messages(), QStringList{"Die Datei „" + file + "“ ist zu groß: Eingelesen werden Dateien bis "
                                              + QString::number((most + 1023) / 1024) + " KB. | Es wurde nichts eingelesen."});
    EXPECT_EQ(doc().getText(), QStringLiteral("Kurs wahl"));
    writeFile(file, QStringLiteral("ж€").repeated(50).toUtf8() + QByteArray(10, '\n'));
    dialogs.answer(file);
    click("StyledTextLaden");
    EXPECT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(doc().getParagraphCount(), 11);
}

// A file that is no text of its kind (random bytes named .rtf or .txt, an RTF file without any
// of RTF's form) is refused with one message naming it; the text it was to replace stays as it
// was, changed or not, under its own name.
TEST_F(TestWindowCommandsTest, LoadButtonRefusesAFileThatIsNoTextOfItsKindWithOneMessage)
{
    QByteArray random = hostile::randomBytes(200'000);
    random[100] = '\0';
    expectEachLoadRefused({
        {"binaer.rtf", random, "ist keine Textdatei."},
        {"binaer.txt", random, "ist keine Textdatei."},
        {"Notiz.rtf", "Nur Text, kein RTF.", "ist keine RTF-Datei."},
        {"ohne-Marke.txt", QByteArray("K\0u\0r\0s\0", 8), "ist keine Textdatei."},
        {"Marke-und-NUL.txt", QByteArray("\xFF\xFEK\0\0\0s\0", 8), "ist keine Textdatei."},
    });
}

// A plain text whose byte-order mark names UTF-16 (what other systems' editors write as
// "Unicode") is read in that encoding whatever the encoding chosen, up to the bytes a text
// within the limits takes in it (two for each unit a single-byte text takes one for).
TEST_F(TestWindowCommandsTest, LoadButtonReadsAUtf16TextByItsByteOrderMarkWhateverTheEncodingChosen)
{
    const platform::TextSize limits{.characters = 1000, .paragraphs = 100, .runs = 100, .items = 100};
    window().TestDisplay()->setTextLimits(limits);
    const QString file = path(QStringLiteral("Unicode.txt"));
    // More bytes in UTF-16 than a text within the limits takes in a single-byte encoding.
    const QString lines = QStringLiteral("Grüße €\r\nxxx\r\n").repeated(50).chopped(2);
    auto *popup = static_cast<QComboBox *>(window().control(QStringLiteral("PopCode")));
    for (const QStringConverter::Encoding utf16 : {QStringConverter::Utf16LE, QStringConverter::Utf16BE}) {
        for (int chosen = 0; chosen < popup->count(); ++chosen) {
            popup->setCurrentIndex(chosen);
            SCOPED_TRACE(popup->currentText().toStdString() + (utf16 == QStringConverter::Utf16LE ? " LE" : " BE"));
            QStringEncoder encode(utf16, QStringConverter::Flag::WriteBom);
            const QByteArray bytes = encode.encode(lines);
            ASSERT_GT(bytes.size(), text_file_ceiling::plainText(limits, 1));
            writeFile(file, bytes);
            const qsizetype shown = dialogs.messages().size();
            dialogs.answer(file);
            click("StyledTextLaden");
            EXPECT_EQ(dialogs.messages().mid(shown), QStringList());
            EXPECT_EQ(doc().getText(), QString(lines).replace(QStringLiteral("\r\n"), QStringLiteral("\r")));
            EXPECT_EQ(doc().getParagraphCount(), 100);

            const qint64 most = 2 * text_file_ceiling::plainText(limits, 1);
            writeFile(file, bytes + QByteArray(most + 1 - bytes.size(), '\0'));
            dialogs.answer(file);
            click("StyledTextLaden");
            EXPECT_EQ(dialogs.messages().mid(shown),
                      QStringList{"Die Datei „" + file + "“ ist zu groß: Eingelesen werden Dateien bis "
                                  + QString::number((most + 1023) / 1024) + " KB. | Es wurde nichts eingelesen."});
        }
    }
}

// A file that holds more than a text holds is refused with one message, in each form, as its
// reading passes the limit; the text it was to replace stays as it was, changed or not, under
// its own name.
TEST_F(TestWindowCommandsTest, LoadButtonRefusesAFileHoldingMoreThanATextWithOneMessage)
{
    platform::TextSize limits = window().TestDisplay()->textLimits();
    limits.characters = 1000;
    window().TestDisplay()->setTextLimits(limits);
    const ReadDocument beyond("{\\rtf1\\ansi " + QByteArray(1001, 'x') + "}");
    const char *const reason = "ist zu groß: Eingelesen werden Texte bis 1.000 Zeichen.";
    expectEachLoadRefused({
        {"Gross.rtf", beyond->getRTF(), reason},
        {"Gross.xml", beyond->getXML().toUtf8(), reason},
        {"Gross.txt", QByteArray(1001, 'x'), reason},
    });
}

TEST_F(TestWindowCommandsTest, CloseButtonClosesAnUnchangedWindowAtOnceAndAChangedOneAfterAsking)
{
    click("Ausgang1");
    processDeferredDeletes();
    EXPECT_EQ(TestWindow::openWindow(), nullptr);
    EXPECT_TRUE(dialogs.questions().isEmpty());

    window().show();
    type(QStringLiteral("geändert"));
    dialogs.answer(QStringLiteral("Schließen"));
    click("Ausgang1");
    processDeferredDeletes();
    EXPECT_EQ(TestWindow::openWindow(), nullptr);
    EXPECT_EQ(dialogs.questions(), QStringList{QStringLiteral("Das Dokument wurde verändert.")});
}

TEST_F(TestWindowCommandsTest, InfoPictureShowsThePicturesHint)
{
    click("InfoKomp1211");
    Preview1 *hint = Preview1::instance();
    EXPECT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->windowTitle(), QStringLiteral("Info Bilder"));
    EXPECT_EQ(hint->size(), QSize(500, 300));
    EXPECT_EQ(hint->TextArea1()->toPlainText(),
              QStringLiteral("\nNeben den in der rechten Leiste möglichen Einstellungen zur Textgestaltung, können Sie "
                             "auch Bilder per 'drag and drop' in den Text einfügen.\n"));
    Preview1::closeWindow();
    processDeferredDeletes();
}

// The document XML names the editor in its version element; a loaded document XML keeps the
// identity it brings.
TEST_F(TestWindowCommandsTest, DocumentXmlCarriesTheEditorsIdentityUntilAFileBringsItsOwn)
{
    const QString xml = doc().getXML();
    EXPECT_TRUE(xml.contains(QStringLiteral("<version c=\"RUZ Demo\" ft=\"Demo RUZ Document\" fv=\"1.0\" dt=\"Nothing\"/>")))
        << xml.toStdString();

    QString other = xml;
    other.replace(QStringLiteral("RUZ Demo"), QStringLiteral("Anderes Programm"));
    const QString file = path(QStringLiteral("fremd.xml"));
    writeFile(file, other.toUtf8());
    ASSERT_TRUE(window().loadFile(file));
    EXPECT_EQ(doc().getXMLCreator(), QStringLiteral("Anderes Programm"));
    EXPECT_EQ(doc().getXMLFileType(), QStringLiteral("Demo RUZ Document"));
}

// Typed and formatted text saved in each of the four formats and opened again.
TEST_F(TestWindowCommandsTest, SavedAsRtfXmlTextAndHtmlReopens)
{
    window().TestDisplay()->setText(QStringLiteral("Zeugnis für Anna\rsehr gut"));
    doc().selectSegment(0, 0, 0, 7);
    click("BoldButton");
    click("AlignCenter");
    const auto reopen = [this](const QString &file) {
        window().markDirty(false);
        EXPECT_TRUE(window().loadFile(file)) << file.toStdString();
        EXPECT_EQ(window().windowTitle(), QFileInfo(file).fileName());
    };
    const auto formattingKept = [this] {
        doc().selectSegment(0, 0, 0, 7);
        EXPECT_TRUE(firstRun().bold);
        EXPECT_EQ(doc().getParagraph(0)->getAlignment(), 2);
        EXPECT_EQ(doc().getParagraph(1)->getAlignment(), 1);
    };
    const QString rtf = path(QStringLiteral("zeugnis.rtf"));
    const QString xml = path(QStringLiteral("zeugnis.xml"));
    const QString text = path(QStringLiteral("zeugnis.txt"));
    const QString html = path(QStringLiteral("zeugnis.html"));
    dialogs.answer(rtf);
    click("export");
    dialogs.answer(xml);
    click("export");
    dialogs.answer(text);
    click("export1");
    dialogs.answer(html);
    click("FindButton1111");
    EXPECT_TRUE(fileBytes(rtf).startsWith("{\\rtf1"));
    EXPECT_TRUE(fileBytes(xml).contains("<FTDocument "));
    EXPECT_EQ(window().currentFile(), text);

    reopen(rtf);
    EXPECT_EQ(doc().getText(), QStringLiteral("Zeugnis für Anna\rsehr gut"));
    formattingKept();
    reopen(xml);
    EXPECT_EQ(doc().getText(), QStringLiteral("Zeugnis für Anna\rsehr gut"));
    formattingKept();
    EXPECT_EQ(doc().getXMLCreator(), QStringLiteral("RUZ Demo"));
    reopen(text);
    EXPECT_EQ(doc().getText(), QStringLiteral("Zeugnis für Anna\rsehr gut"));
    doc().selectSegment(0, 0, 0, 7);
    EXPECT_FALSE(firstRun().bold);
    reopen(html);   // an HTML file opens as its text
    EXPECT_TRUE(doc().getText().contains(QStringLiteral("<p align=\"CENTER\"><b>Zeugnis</b>"))) << doc().getText().toStdString();
    EXPECT_TRUE(doc().getText().contains(QStringLiteral("sehr gut</p>")));
}

// A document XML leaves its default paragraph style behind, whose alignment is written as -1
// (none); plain text loaded or converted afterwards is left-aligned and shows on the page.
TEST_F(TestWindowCommandsTest, PlainTextAfterADocumentXmlIsLeftAlignedAndShows)
{
    const QString xml = path(QStringLiteral("brief.xml"));
    const QString text = path(QStringLiteral("brief.txt"));
    writeFile(xml, doc().getXML().toUtf8());
    writeFile(text, QByteArrayLiteral("Hallo Welt"));
    ASSERT_TRUE(window().loadFile(xml));
    ASSERT_TRUE(window().loadFile(text));
    EXPECT_EQ(doc().getParagraph(0)->getAlignment(), 1);
    QApplication::processEvents();
    const QImage page = window().TestDisplay()->grab().toImage();
    int dark = 0;
    for (int y = 70; y < 100; ++y) {
        for (int x = 70; x < 200; ++x)
            dark += page.pixelColor(x, y).lightness() < 100;
    }
    EXPECT_GT(dark, 60);

    ASSERT_TRUE(window().loadFile(xml));
    dialogs.answer(QStringLiteral("Löschen"));
    click("PushButton1");
    EXPECT_EQ(doc().getParagraph(0)->getAlignment(), 1);
}

int pdfPageCount(const QByteArray &pdf)
{
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?!s)"));
    return int(QString::fromLatin1(pdf).count(page));
}

// The print button asks for the printer; a cancelled dialog prints nothing, a confirmed one
// prints every page. Neither makes the text changed.
TEST_F(TestWindowCommandsTest, PrintButtonPrintsThroughThePrinterDialogAndLeavesTheTextClean)
{
    const QString pdf = path(QStringLiteral("druck.pdf"));
    dialogs.answer(QString());
    click("AutoButton1");
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_FALSE(window().isDirty());

    window().TestDisplay()->setText(QStringLiteral("Seite eins"));
    doc().selectSegment(0, 10, 0, 10);
    window().TestDisplay()->insertPageBreak();
    doc().insertString(QStringLiteral("Seite zwei"), nullptr);
    window().markDirty(false);
    dialogs.answer(pdf);
    click("AutoButton1");
    EXPECT_TRUE(fileBytes(pdf).startsWith("%PDF"));
    EXPECT_EQ(pdfPageCount(fileBytes(pdf)), 2);
    EXPECT_FALSE(window().isDirty());
    EXPECT_EQ(window().windowTitle(), QStringLiteral("Unbenannt"));

    dialogs.answer(QStringLiteral("2-2"));
    click("AutoButton1");
    EXPECT_EQ(dialogs.printedSheets().size(), 1u);
}

} // namespace
