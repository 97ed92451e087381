// "Text laden" over a text: the text being replaced is kept aside as it is while the file is
// read, and comes back whole, with its undo and redo steps, title, changed mark and kept copy,
// when the file is refused, broken, or its reading is stopped ("Abbrechen", the end of the
// session). A text taken in shows its start, under its file's name.
#include "editor_window_fixture.h"

#include "editor/kept_text.h"
#include "editor/load_progress.h"
#include "editor/reading_clock.h"
#include "platform/input_limits.h"
#include "richtext/control/ft_scrollbar.h"
#include "richtext/model/ft_document.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/model/ft_picture.h"
#include "support/program_folder.h"

#include <QFile>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

#include <functional>

namespace {

// The limits of the window's text, small so that a file passes them at once.
constexpr platform::TextSize kSmallLimits{.characters = 40'000, .paragraphs = 100, .runs = 8'000, .items = 4'000};
// Longer than any wait for the window's own events, never reached when they come.
constexpr int kDrawnWithinMs = 60000;


// When what is done meanwhile comes: at the first step of the reading that can be stopped,
// while the file is looked at for its kind, before its text is read, or at the first step of
// the setting of the pages of the text read.
enum class While { Reading, CheckingItsKind, SettingPages };

// A file the load does not take, and how: refused beyond the limits, broken, or its reading
// stopped by the user or by the end of the session while it runs.
struct NotTaken {
    const char *name;
    const char *file;
    QByteArray bytes;
    // Done to the window and the file while the text is being read.
    std::function<void(TestWindow &, const QString &)> meanwhile;
    // What the load says, "<Datei>" standing for the file's path.
    QStringList said;
    While when = While::Reading;
};

const QByteArray kRtfStart = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0 ";
// A letter of half as many paragraphs as the limits let in.
const QByteArray kLetterOfManyParagraphs = kRtfStart + QByteArray("Liebe Eltern,\\par ").repeated(kSmallLimits.paragraphs / 2) + "}";

std::vector<NotTaken> notTaken()
{
    const auto stopByTheUser = [](TestWindow &editor, const QString &) {
        auto *dialog = editor.findChild<QProgressDialog *>();
        ASSERT_TRUE(dialog);
        auto *cancel = dialog->findChild<QPushButton *>();
        ASSERT_TRUE(cancel);
        EXPECT_EQ(cancel->text(), QStringLiteral("Abbrechen"));
        EXPECT_EQ(editor.keptText().writeDueInMs(), -1);   // the text set aside is not written meanwhile
        cancel->click();
    };
    // "Abbrechen" once the text is read and its pages are being set.
    const auto stopWhileThePagesAreSet = [](TestWindow &editor, const QString &) {
        auto *dialog = editor.findChild<QProgressDialog *>();
        ASSERT_TRUE(dialog);
        auto *watch = new QTimer(dialog);   // looks at each pass of the events the dialog serves
        QObject::connect(watch, &QTimer::timeout, dialog, [dialog, watch] {
            if (!dialog->labelText().endsWith(QStringLiteral("Die Seiten werden gesetzt …")))
                return;
            watch->stop();
            auto *cancel = dialog->findChild<QPushButton *>();
            ASSERT_TRUE(cancel);
            EXPECT_EQ(cancel->text(), QStringLiteral("Abbrechen"));
            cancel->click();
        });
        watch->start(0);
    };
    const auto sessionEnds = [](TestWindow &, const QString &) { TestWindow::keepTextForNextStart(); };
    // The same while the lines of the text read are composed, before all of them are.
    const auto whileComposing = [](std::function<void(TestWindow &, const QString &)> stop) {
        return [stop](TestWindow &editor, const QString &file) {
            const FTDocument &read = *editor.TestDisplay()->getDoc();
            int composed = 0;
            for (int i = 0; i < read.getParagraphCount(); ++i)
                composed += !read.getParagraph(i)->isDirty();
            EXPECT_LT(composed, read.getParagraphCount());
            stop(editor, file);
        };
    };
    // The file shrinks after it was opened, before its reading has come to its end.
    const auto cutShort = [](TestWindow &, const QString &file) { ASSERT_TRUE(QFile(file).resize(kRtfStart.size())); };
    // The same at the end of a page of memory, whatever its size: the file's last page holds no
    // byte behind its end.
    const auto cutShortAtAPage = [](TestWindow &, const QString &file) { ASSERT_TRUE(QFile(file).resize(1 << 16)); };
    const QByteArray xmlParagraph = R"(<FTParagraph><FTStyleRun f="Arial" s="12" t="TGllYmUgRWx0ZXJuLA=="/></FTParagraph>)";
    return {
        {"TooManyParagraphs", "Absaetze.rtf", kRtfStart + QByteArray("a\\par ").repeated(kSmallLimits.paragraphs + 1) + "}", {},
         {QStringLiteral("Die Datei „<Datei>“ ist zu groß: Eingelesen werden Texte bis 100 Absätze. | Es wurde nichts eingelesen.")}},
        {"TooManyGroupsInTheHeader", "Kopf.rtf", kRtfStart + QByteArray("{}").repeated(platform::limits::TextHeaderGroups + 1) + "a}", {},
         {QStringLiteral("Die Datei „<Datei>“ ist zu groß: Eingelesen werden Texte bis 1.048.576 Gruppen im Kopf der Datei. | "
                         "Es wurde nichts eingelesen.")}},
        {"BrokenXml", "Kaputt.xml", "<?xml version=\"1.0\"?><FTDocument><FTParagraph><FTStyleRun", {},
         {QStringLiteral("Kann Datei nicht öffnen \"Kaputt.xml\".")}},
        {"Abbrechen", "Brief.txt", "Ein anderer Brief", stopByTheUser, {}},
        {"AbbrechenWhileThePagesAreSet", "Brief.txt", "Ein anderer Brief", stopWhileThePagesAreSet, {}},
        {"AbbrechenWhileTheLinesAreComposed", "Brief.rtf", kLetterOfManyParagraphs, whileComposing(stopByTheUser), {}, While::SettingPages},
        {"SessionEnds", "Brief.txt", "Ein anderer Brief", sessionEnds, {}},
        {"SessionEndsWhileTheLinesAreComposed", "Brief.rtf", kLetterOfManyParagraphs, whileComposing(sessionEnds), {}, While::SettingPages},
        {"CutShort", "Brief.rtf", kLetterOfManyParagraphs, cutShort, {QStringLiteral("Kann Datei nicht öffnen \"Brief.rtf\".")}},
        {"XmlCutShort", "Brief.xml",
         "<?xml version=\"1.0\"?><root><Paragraphs>" + xmlParagraph.repeated(kSmallLimits.paragraphs / 2) + "</Paragraphs></root>",
         cutShort, {QStringLiteral("Kann Datei nicht öffnen \"Brief.xml\".")}},
        // Looked at for its kind to the end: no "{\rtf" in front, nor any NUL byte.
        {"RtfCutShortWhileItsKindIsChecked", "Brief.rtf", QByteArray("{\\b a}").repeated(1 << 16), cutShortAtAPage,
         {QStringLiteral("Kann Datei nicht öffnen \"Brief.rtf\".")}, While::CheckingItsKind},
        {"SessionEndsWhileItsKindIsChecked", "Brief.txt", "Ein anderer Brief", sessionEnds, {}, While::CheckingItsKind},
        {"TextCutShortWhileItsKindIsChecked", "Brief.txt", QByteArray("Zeile\n").repeated(1 << 14), cutShortAtAPage,
         {QStringLiteral("Kann Datei nicht öffnen \"Brief.txt\".")}, While::CheckingItsKind},
    };
}

// The load's clock that runs `meanwhile` at the first step of the load's stage `when`.
LoadProgress::Clock clockRunningWhile(While when, QWidget &window, std::function<void()> meanwhile)
{
    switch (when) {
    case While::CheckingItsKind:
        return fileCheckClock(window, std::move(meanwhile));
    case While::SettingPages:
        return pageSettingClock(window, std::move(meanwhile));
    case While::Reading:
        break;
    }
    return readingClock(window, std::move(meanwhile));
}

// Whether document XML holds a run of the text (a run's text is kept in Base64).
bool holds(const QString &xml, const char *text)
{
    return xml.contains(QString::fromLatin1(QByteArray(text).toBase64()));
}

} // namespace

class LoadOverATextTest : public EditorWindowTest {
protected:
    LoadOverATextTest()
    {
        window().show();
        window().TestDisplay()->setTextLimits(kSmallLimits);
    }
    VezevozadEzid &control() { return *window().TestDisplay(); }
    // "Text laden" of the file over the changed text, answering "Ersetzen".
    bool loadOver(const QString &file, LoadProgress::Clock clock = nullptr)
    {
        dialogs.answer(QStringLiteral("Ersetzen"));
        dialogs.answer(file);
        return window().loadFile(file, std::move(clock));
    }
    void loadFromButton(const QString &file)
    {
        dialogs.answer(QStringLiteral("Ersetzen"));
        dialogs.answer(file);
        click("StyledTextLaden");
    }
    // The kept copy as the end of the session writes it now.
    QString keptCopy()
    {
        TestWindow::keepTextForNextStart();
        return QString::fromUtf8(fileBytes(KeptText::path()));
    }

    TemporaryProgramFolder programFolder;
};

TEST_F(LoadOverATextTest, ATextNotTakenPutsBackTheTextWithItsUndoStepsNameChangedMarkAndKeptCopy)
{
    for (const NotTaken &f : notTaken()) {
        SCOPED_TRACE(f.name);
        control().setText(QStringLiteral("kurs wahl"));
        doc().selectSegment(0, 0, 0, 4);
        click("Grussschrift");
        click("BoldButton");
        click("Undo1");   // one step to undo, one to redo
        ASSERT_EQ(doc().getText(), QStringLiteral("KURS wahl"));
        const QString xml = doc().getXML();
        const QString title = window().windowTitle();
        const QString kept = keptCopy();
        ASSERT_FALSE(kept.isEmpty());

        const QString file = path(QLatin1String(f.file));
        writeFile(file, f.bytes);
        // What happens meanwhile happens once the reading, which can be stopped, has begun.
        bool happened = !f.meanwhile;
        const auto meanwhile = [&] {
            happened = true;
            f.meanwhile(window(), file);
        };
        const qsizetype shown = dialogs.messages().size();
        const std::function<void()> during = f.meanwhile ? std::function<void()>(meanwhile) : nullptr;
        // A stop while the pages are set is heard at the step it comes: none follows.
        int stepsAfter = 0;
        const LoadProgress::Clock clock = clockRunningWhile(f.when, window(), during);
        EXPECT_FALSE(loadOver(file, [&] {
            stepsAfter += happened;
            return clock();
        }));
        EXPECT_TRUE(happened);
        if (f.when == While::SettingPages) {
            EXPECT_EQ(stepsAfter, 0);
        }
        EXPECT_EQ(dialogs.messages().mid(shown), QStringList(f.said).replaceInStrings(QStringLiteral("<Datei>"), file));

        EXPECT_EQ(doc().getXML(), xml);
        EXPECT_EQ(window().windowTitle(), title);
        EXPECT_TRUE(window().isDirty());
        // The text back is kept again; one not yet set aside while the file's kind is looked at
        // keeps the copy it had.
        if (f.when != While::CheckingItsKind) {
            EXPECT_GE(window().keptText().writeDueInMs(), 0);
        }
        EXPECT_EQ(keptCopy(), kept);
        EXPECT_EQ(window().findChild<QProgressDialog *>(), nullptr);
        click("Redo1");
        doc().selectSegment(0, 0, 0, 4);
        EXPECT_TRUE(control().selectionBold());
        click("Undo1");
        click("Undo1");
        EXPECT_EQ(doc().getText(), QStringLiteral("kurs wahl"));
    }
}

// A text of nothing but a hidden stretch and empty paragraphs is a text too: it comes back as
// it was, and so does its kept copy.
TEST_F(LoadOverATextTest, ATextOfOnlyHiddenTextComesBackWhole)
{
    control().setRTF(kRtfStart + "{\\v Versteckt}\\par \\par }");
    ASSERT_EQ(doc().getLength(), 0);
    window().markDirty(true);
    const QString xml = doc().getXML();
    ASSERT_TRUE(holds(xml, "Versteckt"));
    ASSERT_TRUE(holds(keptCopy(), "Versteckt"));

    const QString file = path(QStringLiteral("Kaputt.xml"));
    writeFile(file, "<?xml version=\"1.0\"?><FTDocument><FTParagraph");
    EXPECT_FALSE(loadOver(file));
    EXPECT_EQ(doc().getXML(), xml);
    EXPECT_TRUE(holds(keptCopy(), "Versteckt"));
}

// The title names the text's file from the moment it is loaded or saved; a text without one is
// "Unbenannt" from the start.
TEST_F(LoadOverATextTest, TheTitleNamesTheFileFromTheMomentItIsLoadedOrSaved)
{
    EXPECT_EQ(window().windowTitle(), QStringLiteral("Unbenannt"));
    type(QStringLiteral("Brief"));
    const QString lang = path(QStringLiteral("lang.rtf"));
    writeFile(lang, kRtfStart + "Lang\\par }");
    loadFromButton(lang);
    EXPECT_EQ(window().windowTitle(), QStringLiteral("lang.rtf"));
    const QString klein = path(QStringLiteral("klein.txt"));
    writeFile(klein, "Klein");
    dialogs.answer(klein);
    click("StyledTextLaden");
    EXPECT_EQ(window().windowTitle(), QStringLiteral("klein.txt"));
    type(QStringLiteral("mehr "));
    dialogs.answer(path(QStringLiteral("b.rtf")));
    window().export_Action();
    EXPECT_EQ(window().windowTitle(), QStringLiteral("b.rtf"));
}

// A text taken in is shown from its start, with the caret there, wherever the text before was
// scrolled to.
TEST_F(LoadOverATextTest, ALoadedTextShowsItsStart)
{
    window().resize(800, 600);
    control().setTextLimits(platform::TextLimits);
    const QString file = path(QStringLiteral("lang.txt"));
    writeFile(file, QByteArray("Zeile\n").repeated(400));
    ASSERT_TRUE(window().loadFile(file));
    FTScrollbar &bar = *control().getVScrollbar();
    bar.setValue(bar.maximum() / 2);
    doc().setInsertionPoint(200, 2, false);
    ASSERT_GT(bar.value(), 0);

    ASSERT_TRUE(window().loadFile(file));
    EXPECT_EQ(bar.value(), 0);
    EXPECT_EQ(doc().getInsertionOffset().paragraph, 0);
    EXPECT_EQ(doc().getInsertionOffset().offset, 0);
}

// The text replaced is let go once the one taken in is on the screen, not before: the first
// page of the new text does not wait for the release of the old.
TEST_F(LoadOverATextTest, TheTextReplacedIsLetGoOnceTheNewOneIsDrawn)
{
    control().setText(QStringLiteral("Alt"));
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(Qt::darkGreen);
    auto picture = std::make_shared<FTPicture>(&control(), image, true, false);
    control().insertObject(picture);
    const std::weak_ptr<FTPicture> old = picture;
    picture.reset();
    const QString file = path(QStringLiteral("neu.txt"));
    writeFile(file, "Neu");

    ASSERT_TRUE(loadOver(file));
    EXPECT_FALSE(old.expired());
    EXPECT_TRUE(QTest::qWaitFor([&] { return old.expired(); }, kDrawnWithinMs));
    EXPECT_EQ(doc().getText(), QStringLiteral("Neu"));
}

// On the screen, the text replaced goes in parts from the first paint of the new one, with no
// key, click or scroll of the user, and no blinking caret drawing anything again: it does not
// stay held until the next edit.
TEST_F(LoadOverATextTest, TheTextReplacedOnTheScreenIsLetGoWithoutAnyInput)
{
    window().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window(), kDrawnWithinMs));
    control().clearFocus();
    control().setText(QStringLiteral("Alt"));
    control().updateFull();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !control().updateFlag; }, kDrawnWithinMs));
    const std::weak_ptr<FTParagraph> old = doc().getParagraphPtr(0);
    const QString file = path(QStringLiteral("neu.txt"));
    writeFile(file, "Neu");

    ASSERT_TRUE(loadOver(file));
    EXPECT_FALSE(old.expired());
    EXPECT_TRUE(QTest::qWaitFor([&] { return old.expired(); }, kDrawnWithinMs));
    EXPECT_EQ(doc().getText(), QStringLiteral("Neu"));
}

// A text whose load is stopped is let go once the text back is on the screen, not before: the
// text back does not wait for the release of the text read.
TEST_F(LoadOverATextTest, ATextStoppedIsLetGoOnceTheTextBackIsDrawn)
{
    control().setText(QStringLiteral("Alt"));
    window().markDirty(true);
    const QString file = path(QStringLiteral("Brief.rtf"));
    writeFile(file, kLetterOfManyParagraphs);
    std::weak_ptr<FTParagraph> read;
    EXPECT_FALSE(loadOver(file, pageSettingClock(window(), [&] {
        read = doc().getParagraphPtr(0);
        window().findChild<QProgressDialog *>()->findChild<QPushButton *>()->click();
    })));
    EXPECT_EQ(doc().getText(), QStringLiteral("Alt"));
    EXPECT_FALSE(read.expired());
    EXPECT_TRUE(QTest::qWaitFor([&] { return read.expired(); }, kDrawnWithinMs));
}
