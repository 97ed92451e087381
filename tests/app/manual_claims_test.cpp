// What the user's guide says the program does, held against the program. Beside each chapter
// stand its sentences that name a question, a button's effect or a key, each with a check that
// does what the sentence tells its user: in the real windows on the sample school the guide's
// pictures show, questions answered by a script. Where another test already drives the same,
// the claim names that test. Every question and every key the guide names stands in a claim.

#include "app_fixture.h"
#include "manual_text.h"
#include "program_session.h"

#include "app/open_windows.h"
#include "app/program.h"
#include "editor/test_window.h"
#include "platform/dates.h"
#include "richtext/control/vezevozad_ezid.h"
#include "richtext/model/ft_document.h"
#include "richtext/model/ft_paragraph.h"
#include "windows/courses/assignment_list.h"
#include "widgets/auto_button.h"
#include "windows/courses/kurseschueler.h"
#include "windows/start/startfenster.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>
#include <ostream>

namespace manual_claims {

using manual::ProgramSession;

constexpr int kHangLimitMs = 60000;   // only against hangs

// Compared in full with the recorded questions, so a change of wording in the program has to be
// made here and in the guide's claims too.
const QString kBackupQuestion = QStringLiteral("Soll eine Sicherungskopie der Datenbank gespeichert werden?");
const QString kChangedTextQuestion = QStringLiteral("Das Dokument wurde verändert.");

struct Claim {
    // Becomes the last part of the test's name, so it has to be unique in the table and made of
    // letters, digits and underscores only, as GoogleTest demands.
    const char *name;
    const char *sentence;   // as the guide says it, line breaks read as spaces
    std::function<void()> check;
};

// GoogleTest finds this by the argument's namespace and prints the name for a failing parameter;
// without it the bytes of the struct would be printed.
void PrintTo(const Claim &claim, std::ostream *out)
{
    *out << claim.name;
}

// --- Driving the program as its user does ---

Startfenster &startWindow()
{
    // Dereferenced unchecked: call it only after `session.started()` has been asserted.
    return *Startfenster::instance();
}

void click(QWidget *button)
{
    // A failed ASSERT leaves only this helper. The caller goes on, so its own expectations still
    // run and may fail as well.
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
}

void clickRow(platform::ListBox *list, int row, Qt::KeyboardModifiers modifiers = {})
{
    // The click goes to the viewport because that is the widget which receives a scrolling list's
    // mouse events. Ctrl as modifier adds a row to the selection instead of replacing it.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, list->visualRowRect(row).center());
}

// Keys go where the keyboard is: the window is brought to the front first.
void pressKey(QWidget *window, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    window->activateWindow();
    // Activation is asynchronous; until it has happened the focus widget may be missing or belong
    // to another window, and the key would land there.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window, kHangLimitMs));
    QWidget *focus = QApplication::focusWidget();
    // Falls back to the window itself when nothing in it has the focus.
    QTest::keyClick(focus ? focus : window, key, modifiers);
}

TestWindow *editorWithAChangedText(ProgramSession &session)
{
    session.openEditor();
    TestWindow *editor = TestWindow::openWindow();
    editor->TestDisplay()->getDoc()->insertString(QStringLiteral("Zeugnisbemerkung "), nullptr);
    // Marked explicitly, so the questions that follow do not depend on what `insertString` does to
    // the flag.
    editor->markDirty(true);
    return editor;
}

// The pictures in the editor's text, counted.
int picturesInTheText(const TestWindow &editor)
{
    const FTDocument &doc = *editor.TestDisplay()->getDoc();
    int pictures = 0;
    // A picture stands in the raw paragraph text as one null character, which `getText(true)`
    // keeps. A paragraph of picture, "ab", picture therefore adds 2.
    for (int i = 0; i < doc.getParagraphCount(); ++i)
        pictures += int(doc.getParagraph(i)->getText(true).count(QChar(0)));
    return pictures;
}

QStringList backupCopies()
{
    // The path is read at each call, so the list belongs to the folder in force at that moment.
    // Subfolders are not counted.
    return QDir(globalsModule::SicherungsPfad).entryList(QDir::Files);
}

// A claim another test drives: that test is there, under this name.
std::function<void()> drivenBy(const char *suite, const char *test)
{
    // The closure keeps the two pointers, not copies of the names, and runs much later, so callers
    // have to pass string literals.
    return [suite, test] {
        // For "StartupTest" and a test name this matches `TEST_F(StartupTest, Name)` in the source
        // text. The declaration has to stand on one line with a single space after the comma. The
        // named test is only looked for, not run, so a renamed test fails here while a failing one
        // fails in its own place.
        const QRegularExpression declared(QStringLiteral("TEST(_F|_P)?\\(%1, %2\\)")
                                              .arg(QLatin1String(suite), QLatin1String(test)));
        QDirIterator sources(QStringLiteral(VELORIN_SOURCE_DIR "/tests"), {QStringLiteral("*.cpp")}, QDir::Files,
                             QDirIterator::Subdirectories);
        bool found = false;
        while (sources.hasNext() && !found)
            found = declared.match(QString::fromUtf8(manual_text::fileContents(sources.next()))).hasMatch();
        EXPECT_TRUE(found) << suite << "." << test;
    };
}

// --- The checks ---

void endeEndsWithoutAQuestion()
{
    ProgramSession session;
    ASSERT_TRUE(session.started());
    click(startWindow().ende1());
    EXPECT_EQ(session.quits(), 1);
    // No answer was scripted, and the empty list shows that none was needed.
    EXPECT_EQ(session.dialogs().questions(), QStringList());
}

void sicherungskopieUndEndeAsksForACopy()
{
    ProgramSession session;
    ASSERT_TRUE(session.started());
    // Queued before the click, because the question is asked and answered while the click is being
    // handled.
    session.dialogs().answer(QStringLiteral("Ende"));
    click(startWindow().ende11());
    EXPECT_EQ(session.quits(), 1);
    EXPECT_EQ(session.dialogs().questions(), QStringList{kBackupQuestion});
}

void bothButtonsAskAboutAChangedTextFirst()
{
    // Runs once with each button as a pointer to member function. Each turn has a session of its
    // own, so the changed text and the recorded questions of the first button do not reach the
    // second.
    for (QPushButton *(Startfenster::*button)() const : {&Startfenster::ende1, &Startfenster::ende11}) {
        ProgramSession session;
        ASSERT_TRUE(session.started());
        TestWindow *editor = editorWithAChangedText(session);
        // One answer only: "Abbruch" ends the whole attempt, so the question about a copy must not
        // follow, not even for the second button, which would otherwise ask it.
        session.dialogs().answer(QStringLiteral("Abbruch"));
        click((startWindow().*button)());
        EXPECT_EQ(session.dialogs().questions(), QStringList{kChangedTextQuestion});
        EXPECT_EQ(session.quits(), 0);
        EXPECT_TRUE(editor->isVisible() && editor->isDirty());
    }
}

void theFirstMenuNamesYearGroupAndHalfYear()
{
    ProgramSession session;
    ASSERT_TRUE(session.started());
    // The same menu object is read before and after the click on the second half-year, so it has
    // to be retitled in place, not replaced by another.
    const QMenu *first = Menu::instance()->menus().constFirst();
    EXPECT_EQ(first->title(), QStringLiteral("Jahrgang Jg 9 (2025-1. Hj)"));
    click(startWindow().sem2());
    EXPECT_EQ(first->title(), QStringLiteral("Jahrgang Jg 9 (2025-2. Hj)"));
}

void studentsChosenWithStrgAreAssignedAfterZuordnen()
{
    ProgramSession session;
    ASSERT_TRUE(session.started());
    const QList<QWidget *> opened = session.open(startwindow::Target::KurseSchueler);
    ASSERT_FALSE(opened.isEmpty());
    auto *window = qobject_cast<KurseSchueler *>(opened.first());
    ASSERT_NE(window, nullptr);
    AssignmentList *courses = window->KursListBox();
    AssignmentList *students = window->ListBox(1);
    ASSERT_GE(courses->listCount(), 2);
    ASSERT_GE(students->listCount(), 2);
    clickRow(courses, 0);
    // If both students were already members, the final check would hold without any assignment, so
    // the sample data must not start that way.
    ASSERT_FALSE(students->isRowSelected(0) && students->isRowSelected(1));   // not yet both in the course

    clickRow(students, 0);
    clickRow(students, 1, Qt::ControlModifier);
    EXPECT_TRUE(students->isRowSelected(0) && students->isRowSelected(1));
    session.dialogs().answer(QStringLiteral("Zuordnen"));
    click(window->Speichern());
    // Nothing left over means that the confirmation was really asked and took "Zuordnen".
    EXPECT_EQ(session.dialogs().answersLeft(), 0);

    // The rows are still selected from the clicks above. Choosing another course and coming back
    // makes the list show the stored members, so only a real assignment passes the check below.
    clickRow(courses, 1);
    clickRow(courses, 0);   // the course shows its members again
    EXPECT_TRUE(students->isRowSelected(0) && students->isRowSelected(1));
}

// The ways to end that ask, each answered "Ende".
void everyEndButEndeAsksForACopy()
{
    const std::function<void(ProgramSession &)> ends[] = {
        [](ProgramSession &) { click(startWindow().ende11()); },
        [](ProgramSession &) { pressKey(&startWindow(), Qt::Key_Q, Qt::ControlModifier); },
        [](ProgramSession &session) {
            // As the program's main wires it: the start window's close ends the event loop,
            // whose end runs the program's end.
            OpenWindows openWindows([&session] { program::end(session.app()); });
            // The close only sets the end in motion; the question comes later, when events are
            // handled.
            startWindow().close();
            // Waits until a question has been recorded. `openWindows` stays in scope meanwhile, as
            // its callback is what runs the program's end.
            EXPECT_TRUE(QTest::qWaitFor([&session] { return !session.dialogs().questions().isEmpty(); }, kHangLimitMs));
        },
    };
    // A new session for each way, so the list of questions holds only what this end asked.
    for (const auto &end : ends) {
        ProgramSession session;
        ASSERT_TRUE(session.started());
        session.dialogs().answer(QStringLiteral("Ende"));
        end(session);
        EXPECT_EQ(session.dialogs().questions(), QStringList{kBackupQuestion});
    }
}

void speichernMakesACopyNamedByTheMoment()
{
    ProgramSession session;
    ASSERT_TRUE(session.started());
    // Taken before the click, as the copy's name carries no year and a run may cross midnight.
    const QDate day = platform::today();
    session.dialogs().answer(QStringLiteral("Speichern"));
    click(startWindow().ende11());
    const QStringList copies = backupCopies();
    // An ASSERT, because `copies.first()` below needs an entry.
    ASSERT_EQ(copies.size(), 1);
    // The groups are day, month, hour and minute, in that order. The anchors refuse anything
    // before or after the name. Hour and minute are checked only for being two digits each.
    static const QRegularExpression named(QStringLiteral("^Velorin\\((\\d\\d)\\.(\\d\\d)\\. (\\d\\d)\\.(\\d\\d)\\)\\.rbd$"));
    const QRegularExpressionMatch match = named.match(copies.first());
    ASSERT_TRUE(match.hasMatch()) << copies.first().toStdString();
    // A name that begins with 13.05. gives 13 as the first capture and 05 as the second, so the
    // captures are swapped for the order of QDate's constructor, with the year borrowed from
    // `day`.
    const QDate namedDay(day.year(), match.captured(2).toInt(), match.captured(1).toInt());
    // The second comparison accepts a copy written just after midnight for a question asked just
    // before it.
    EXPECT_TRUE(namedDay == day || namedDay == platform::today());   // made on the day it was asked
    EXPECT_EQ(session.dialogs().messages(), QStringList{QStringLiteral("Eine Sicherungskopie von Velorin.rbd wurde gespeichert.")});
}

void endeMakesNoCopy()
{
    ProgramSession session;
    ASSERT_TRUE(session.started());
    session.dialogs().answer(QStringLiteral("Ende"));
    click(startWindow().ende11());
    EXPECT_EQ(session.quits(), 1);
    // Checked together with the quit, since an end that never took place would leave the folder
    // empty too.
    EXPECT_EQ(backupCopies(), QStringList());
}

void pastePutsACopiedPictureAtTheCaret()
{
    ProgramSession session;
    ASSERT_TRUE(session.started());
    session.openEditor();
    TestWindow *editor = TestWindow::openWindow();
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // The clipboard takes ownership with `setMimeData`, so this is not deleted here.
    auto *copied = new QMimeData;   // as another program leaves it: a picture alone
    copied->setImageData(picture);
    QApplication::clipboard()->setMimeData(copied);

    // `pressKey` sends to the focus widget, so the text needs the focus before the window is
    // brought forward.
    editor->TestDisplay()->setFocus();
    // Puts the caret at the very start, which is why the picture is expected as the first
    // character of the first paragraph.
    pressKey(editor, Qt::Key_Home, Qt::ControlModifier);
    pressKey(editor, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(picturesInTheText(*editor), 1);
    EXPECT_TRUE(editor->TestDisplay()->getDoc()->getParagraph(0)->getText(true).startsWith(QChar(0)));
    // The menu command is the second way to the same paste; the count goes from 1 to 2 because the
    // clipboard still holds the picture.
    Menu::instance()->choose(QStringLiteral("EditPaste"));
    EXPECT_EQ(picturesInTheText(*editor), 2);
    // The clipboard is shared by the whole process; the picture would otherwise be there for the
    // next test that pastes.
    QApplication::clipboard()->clear();
}

void ausgangAsksAboutAChangedText()
{
    struct Case {
        const char *answer;
        bool saved;
        bool windowStays;
    };
    // "Speichern" leaves a file and closes the window, "Schließen" closes it without a file, and
    // "Abbruch" leaves no file and keeps the window with its changed text.
    for (const Case &c : {Case{"Speichern", true, false}, Case{"Schließen", false, false}, Case{"Abbruch", false, true}}) {
        SCOPED_TRACE(c.answer);
        ProgramSession session;
        ASSERT_TRUE(session.started());
        TestWindow *editor = editorWithAChangedText(session);
        // New in each turn and removed at its end, so a file found below can only come from this
        // answer.
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("brief.rtf"));
        session.dialogs().answer(QString::fromUtf8(c.answer));
        // Only saving goes on to ask for a file name, so only then is a second answer queued. An
        // unneeded one would stay unused in the other two cases.
        if (c.saved)
            session.dialogs().answer(file);
        click(editor->findChild<QWidget *>(QStringLiteral("Ausgang1")));   // the picture over "Ausgang"
        // The request for a file name is not among the questions, so the list is the same for all
        // three answers.
        EXPECT_EQ(session.dialogs().questions(), QStringList{kChangedTextQuestion});
        EXPECT_EQ(QFile::exists(file), c.saved);
        EXPECT_EQ(editor->isVisible(), c.windowStays);
        if (c.windowStays) {
            EXPECT_TRUE(editor->isDirty());
        }
    }
}

// A plain text larger than any text within the editor's limits is refused by its size, with the
// message the guide quotes, before it is read.
void aTextFileLargerThanAnyTextIsRefusedByItsSize()
{
    ProgramSession session;
    ASSERT_TRUE(session.started());
    session.openEditor();
    TestWindow *editor = TestWindow::openWindow();
    ASSERT_NE(editor, nullptr);
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("Liste.txt"));
    {
        // The inner block closes the file before `loadFile` opens it.
        QFile large(file);
        ASSERT_TRUE(large.open(QIODevice::WriteOnly));
        // One byte over the limit: 199 * 1024 * 1024 is 208666624 and the file has 208666625
        // bytes. The cast to qint64 keeps the product in 64 bits, the type `resize` takes.
        ASSERT_TRUE(large.resize(qint64(199) * 1024 * 1024 + 1));   // sparse: no time to write it
    }
    EXPECT_FALSE(editor->loadFile(file));
    // The message shows the path with the platform's own separators, so the expected text converts
    // it in the same way.
    EXPECT_EQ(session.dialogs().messages(),
              QStringList{QStringLiteral("Die Datei „%1“ ist zu groß: Eingelesen werden Dateien bis 199 MB. | Es wurde "
                                         "nichts eingelesen.")
                              .arg(QDir::toNativeSeparators(file))});
}

// --- The claims, chapter by chapter ---

const Claim Claims[] = {
    // 1. Erster Start und die Datenbank
    {"FirstStartAsksToCreateADatabase",
     "Velorin fragt dann „Soll eine neue Datenbank eingerichtet werden?“. Mit „Einrichten“ wählen Sie anschließend den "
     "Ordner, in dem die neue Datei `Velorin.rbd` angelegt wird.",
     drivenBy("StartupTest", "FirstStartCreatesTheDatabaseWithTheSchemaAndStoresItsPath")},
    {"LaterStartsAskNothing", "Velorin merkt sich den Ort und öffnet sie bei jedem weiteren Start ohne Nachfrage.",
     drivenBy("StartupTest", "SecondStartOpensTheStoredDatabaseWithoutQuestions")},
    {"FirstMenuNamesTheYearGroup", "Das erste Menü trägt nun den Namen des Jahrgangs und des Halbjahres.",
     theFirstMenuNamesYearGroupAndHalfYear},
    {"EndeAndSicherungskopieUndEnde",
     "**Ende** schließt das Programm. **Sicherungskopie und Ende** fragt vorher „Soll eine Sicherungskopie der Datenbank "
     "gespeichert werden?“ (siehe Kapitel 9).",
     [] {
         // Each call has its own session, which is gone before the next begins. A failed ASSERT in
         // the first leaves only that function, so the second still runs.
         endeEndsWithoutAQuestion();
         sicherungskopieUndEndeAsksForACopy();
     }},
    {"AChangedTextIsAskedAboutFirst",
     "Ist in der Textbearbeitung ein geänderter Text noch nicht gesichert, fragen beide Knöpfe zuerst nach ihm (siehe "
     "Kapitel 10).",
     bothButtonsAskAboutAChangedTextFirst},
    // 2. Jahrgänge und der Schülerimport
    {"DeletingAYearGroupAsks",
     "Mit **Datei löschen** entfernen Sie einen Jahrgang samt seinen Schülern und Kursen; Velorin fragt vorher nach.",
     drivenBy("YearGroupWindowTest", "DeletedYearGroupIsNoLongerCurrent")},
    // 5. Schüler den Kursen zuordnen
    {"StrgChoosesSeveralAndZuordnenAssigns",
     "Markieren Sie die Schüler, die den Kurs besuchen sollen (mit gedrückter Strg-Taste mehrere). 3. Klicken Sie auf den "
     "Knopf bei **Schüler im Kurs eintragen:** und bestätigen Sie mit „Zuordnen“.",
     studentsChosenWithStrgAreAssignedAfterZuordnen},
    // 8. Der Import der Kurswahlen
    {"TheChoiceImportAsks", "Velorin fragt „Sollen die Kurse aus 'Brenvik' übernommen werden?“",
     drivenBy("ChoiceImportTest", "BlocksAreAddedOneAfterAnotherWithTheirStudents")},
    // 9. Sicherungskopien und das Ende eines Schuljahres
    {"EveryEndButEndeAsksForACopy",
     "Beim Beenden fragt Velorin „Soll eine Sicherungskopie der Datenbank gespeichert werden?“: nach dem Knopf "
     "**Sicherungskopie und Ende** im Startfenster, nach **Ende** im ersten Menü (Strg+Q) und wenn Sie das Startfenster "
     "schließen.",
     everyEndButEndeAsksForACopy},
    {"ReturnAnswersSpeichern", "Die Eingabetaste antwortet „Speichern“.",
     drivenBy("BackupQuestionKeyboardTest", "TheQuestionHasTheKeyboardAndReturnSavesACopy")},
    {"SpeichernMakesACopy",
     "Mit „Speichern“ legt Velorin eine Kopie der Datenbank an, deren Name Tag, Monat, Stunde und Minute enthält, und "
     "meldet „Eine Sicherungskopie von Velorin.rbd wurde gespeichert.“",
     speichernMakesACopyNamedByTheMoment},
    {"EndeMakesNoCopy", "Mit „Ende“ endet es ohne Kopie.", endeMakesNoCopy},
    {"OnlyEndeAsksNothing", "Nur der Knopf **Ende** im Startfenster beendet das Programm ohne diese Frage.",
     endeEndsWithoutAQuestion},
    {"CarryingOnWithoutAChoiceAsks", "Fehlt die Auswahl, fragt Velorin „Welcher Jahrgang soll übertragen werden?“.",
     drivenBy("YearGroupWindowTest", "CarryingNeedsAChosenYearGroupAndAFreeName")},
    // 10. Die Textbearbeitung
    {"TextLadenAsksAboutAChangedText",
     "Ist der Text im Fenster geändert und nicht gesichert, fragt Velorin vorher „Das Dokument wurde verändert.“: "
     "„Speichern“ sichert ihn zuerst als Datei, „Ersetzen“ verwirft die Änderungen, „Abbruch“ lässt den Text, wie er ist.",
     drivenBy("ChangedTextRoadTest", "KeepsTheChangedTextUnlessTheUserGivesItUp")},
    {"AFileLargerThanAnyTextIsRefusedByItsSize",
     "Eine Datei, die größer ist, als ein Text in ihrer Form je sein kann (eine reine Textdatei in UTF-8 über 199 MB), "
     "lehnt Velorin schon vor dem Einlesen mit „… ist zu groß: Eingelesen werden Dateien bis … MB.“ ab.",
     aTextFileLargerThanAnyTextIsRefusedByItsSize},
    {"PasteTakesACopiedPicture",
     "Ein Bild, das Sie in einem anderen Programm kopiert haben, setzt **Textbearbeitung ▸ Einfügen** (Strg+V) an der "
     "Schreibmarke ein.",
     pastePutsACopiedPictureAtTheCaret},
    {"APhotoFromAnotherProgramShowsAPlaceholderUntilItComes",
     "Bis dahin steht an seiner Stelle ein hellgrauer Platzhalter, und was Sie in dieser Zeit tippen, klicken oder wählen, "
     "wartet, bis das Foto da ist. Kommt es nicht innerhalb von 10 Sekunden, nimmt Velorin den Platzhalter wieder heraus "
     "und meldet das; der Text bleibt, wie er vor dem Einfügen war.",
     [] {
         // `drivenBy` only builds the check; the second pair of parentheses runs it. Without them
         // the result would be dropped and nothing checked.
         drivenBy("ControlOutsidePasteOnDisplay", "WhatActsOnTheTextMeanwhileWaitsForThePhoto")();
         drivenBy("ControlOutsidePasteOnDisplay", "APhotoThatDoesNotComeLeavesTheTextAsBefore")();
     }},
    {"CtrlCInTheTerminalKeepsTheText",
     "Endet das Programm, ohne fragen zu können (etwa beim Abmelden, beim Herunterfahren, mit Strg+C im Terminal, wenn die "
     "Verbindung zum Bildschirm abreißt, oder nach einem Absturz), bietet es den Text beim nächsten Start an",
     drivenBy("RealProgramEndSignalTest", "EndsTheProgramCleanlyWithTheTextKept")},
    {"ASavedTextIsAskedAboutNoMore",
     "Ein als RTF oder als Velorin-Text gespeicherter Text gilt als gesichert: Bis zur nächsten Änderung fragen **Text "
     "laden** und **Ausgang** nicht mehr nach ihm.",
     drivenBy("EverySaveTest", "LeavesTheTextUnchangedUntilTheNextChange")},
    {"APlainTextSaveThatLosesSomethingLeavesTheTextChanged",
     "Als reiner Text gilt er nur dann als gesichert, wenn die Textdatei, wieder eingelesen, denselben Text ergibt: keine "
     "Bilder, Diagramme oder versteckten Text, keine Gestaltung (fett, Schriftart, Farbe, Absatzformat, Seitenumbruch …) "
     "und kein Zeichen, das die unter **Codierung (.txt)** gewählte Codierung nicht kennt (WindowsLatin1 und MacRoman etwa "
     "kennen weder Ł noch ğ noch ễ; die Datei enthält an ihrer Stelle je ein Fragezeichen). Sonst schreibt Velorin die "
     "Textdatei und nennt sie im Fenstertitel, der Text gilt danach aber als geändert, auch wenn er es vorher nicht war (etwa ein eben geöffneter "
     "Brief mit Foto, als reiner Text unter seinem eigenen Namen gespeichert), und wird aufbewahrt: **Text laden**, "
     "**Ausgang** und das Beenden fragen nach ihm, und endet die Sitzung, wird er für den nächsten Start aufbewahrt, wie "
     "jeder geänderte Text.",
     [] {
         // The sentence says several things at once, so it leans on several tests, and the claim
         // fails as soon as one of them is no longer found.
         drivenBy("PlainTextSaveTest", "ALetterWithPhotosStaysChangedAndKept")();
         drivenBy("EachTextTest", "IsSavedAsUnchangedOnlyWhereThePlainTextHoldsAllOfIt")();
         drivenBy("EachEncodingTest", "ATypedLetterStaysChangedWhereTheEncodingLacksACharacter")();
         drivenBy("EachEncodingTest", "ALoadedLetterBecomesChangedWhereTheEncodingLacksACharacter")();
         drivenBy("PlainTextSaveTest", "AnOpenedPhotoLetterSavedAsPlainTextBecomesChanged")();
     }},
    {"KeysTypedWhileATextIsReadGoIntoIt",
     "„Abbrechen“ oder die Escape-Taste beendet es. Was Sie während des Einlesens tippen, kommt in der getippten "
     "Reihenfolge in den Text, sobald er gezeigt wird.",
     [] {
         drivenBy("KeptTextTest", "OnlyEscapeStopsTheKeptTextsOpeningWhichLeavesItForTheNextStart")();
         drivenBy("EditorKeysWhileReadingOnDisplay", "TheKeysLandWhereCtrlEndPutTheCaret")();
     }},
    {"AnEndWhileTheKeptTextIsOfferedLeavesIt",
     "Endet die Sitzung, während Velorin den Text anbietet oder ihn noch öffnet, bleibt die Datei, wie sie ist, und wird "
     "beim nächsten Start wieder angeboten.",
     [] {
         // One test for each half of the sentence: the end during the offer, and the end while the
         // text is being read.
         drivenBy("RealProgramKeptTextOfferTest", "AnEndWhileTheKeptTextIsOfferedLeavesItOffered")();
         drivenBy("RealProgramKeptTextOfferTest", "AnEndWhileTheKeptTextIsReadLeavesItOffered")();
     }},
    {"AusgangAsksAboutAChangedText",
     "Ist der Text geändert und nicht gesichert, fragt Velorin vorher „Das Dokument wurde verändert.“: „Speichern“ sichert "
     "ihn zuerst als Datei, „Schließen“ verwirft die Änderungen, „Abbruch“ lässt das Fenster mit dem Text offen.",
     ausgangAsksAboutAChangedText},
};

// --- The table against the guide ---

QString guide()
{
    // Turns each run of white space, line breaks included, into one blank, so a sentence wrapped
    // in the guide still matches. The claims therefore have to be written with single blanks.
    return manual_text::source().simplified();
}

// Where the claims stand in the guide, as [start, end) spans.
QList<std::pair<qsizetype, qsizetype>> claimedSpans(const QString &text)
{
    QList<std::pair<qsizetype, qsizetype>> spans;
    for (const Claim &claim : Claims) {
        // Decoded first, so that `sentence.size()` counts in the same units as the positions in
        // `text`; with umlauts or „ the byte length would be larger.
        const QString sentence = QString::fromUtf8(claim.sentence);
        // Goes on from the next character after each hit, so a sentence that stands twice in the
        // guide gives two spans and covers both places.
        for (qsizetype at = text.indexOf(sentence); at >= 0; at = text.indexOf(sentence, at + 1))
            spans.append({at, at + sentence.size()});
    }
    return spans;
}

TEST(ManualClaims, EveryClaimStandsInTheGuide)
{
    // A sentence reworded in the guide no longer matches its claim and fails here by name, which
    // sends the maintainer to the check that may need the same change.
    const QString text = guide();
    for (const Claim &claim : Claims)
        EXPECT_TRUE(text.contains(QString::fromUtf8(claim.sentence))) << claim.name;
}

// A question („…?“) or a key the guide names outside every claim is a claim not checked.
TEST(ManualClaims, EveryQuestionAndKeyTheGuideNamesIsClaimed)
{
    const QString text = guide();
    // Finds a quoted text that ends in a question mark, Strg joined to a word as in Strg+Q or
    // Strg-Taste, and Eingabetaste. The class without quotation marks keeps a match inside one
    // pair of them, so it cannot run from one quotation into the next.
    static const QRegularExpression named(QStringLiteral("„[^„“]*\\?“|Strg[-+]\\w+|Eingabetaste"));
    const auto spans = claimedSpans(text);
    QStringList unclaimed;
    int found = 0;
    for (const QRegularExpressionMatch &match : named.globalMatch(text)) {
        ++found;
        // The match has to lie wholly inside one span. Both ends are exclusive, so equality is
        // allowed: with a span [100, 180), a match [174, 180) is claimed and [175, 185) is not.
        const bool claimed = std::any_of(spans.cbegin(), spans.cend(), [&match](const auto &span) {
            return span.first <= match.capturedStart() && match.capturedEnd() <= span.second;
        });
        if (!claimed)
            unclaimed << match.captured();
    }
    // An empty or unreadable guide would yield no matches and so nothing unclaimed; this lower
    // bound keeps the test from passing that way.
    EXPECT_GE(found, 8);   // the guide is there and names its questions and keys
    EXPECT_EQ(unclaimed, QStringList());
}

// The parameter comes in through `WithParamInterface` because `TestWithParam` would bring a second
// `::testing::Test` base beside the one of the fixture.
class ManualClaimTest : public ScriptedDialogsTest, public ::testing::WithParamInterface<Claim> {};

TEST_P(ManualClaimTest, TheProgramDoesWhatTheGuideSays)
{
    // The check reports through its own expectations, so nothing is returned or evaluated here.
    GetParam().check();
}

// Makes one test per claim, named for instance
// `Guide/ManualClaimTest.TheProgramDoesWhatTheGuideSays/EndeMakesNoCopy`, so a single claim can be
// run by a filter. A new row in the table becomes a test without further steps.
INSTANTIATE_TEST_SUITE_P(Guide, ManualClaimTest, ::testing::ValuesIn(Claims),
                         [](const ::testing::TestParamInfo<Claim> &info) { return std::string(info.param.name); });

} // namespace manual_claims
