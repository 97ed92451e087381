/*
 * Drives the real start window as a user would and checks what it shows, what it leaves in the
 * globals, the file menu and the database, and which windows its buttons open. Choosing a list row
 * is the centre: it fills the fields, makes the year group current and enables the group buttons,
 * whose clicks then set the working area and call the opener of their target. The tests replace
 * these openers with recorders before the window is built. Window, menu and openers outlive a
 * single test unless TearDown clears them.
 */
#include "start_school.h"

#include "core/context_rules.h"
#include "core/globals.h"
#include "platform/list_box.h"
#include "support/pixels.h"
#include "widgets/auto_button.h"
#include "windows/menu/menu.h"
#include "windows/start/start_button.h"
#include "windows/start/start_targets.h"
#include "windows/start/startfenster.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QValidator>

#include <algorithm>
#include <utility>
#include <vector>

namespace g = globalsModule;
using startwindow::GroupButton;
using startwindow::Target;

namespace {

// Fills of the two group frames: Chosen marks the frame of the current working area, White the
// other one, and both are White while no area is set.
const QColor White(0xFF, 0xFF, 0xFF);
const QColor Chosen(0xEF, 0xED, 0xB7);

// Both the recording and its removal run over this list, so a target missing here would open its
// real window during a test.
constexpr Target AllTargets[] = {Target::LeFaKlaKu,     Target::Schuelerdaten, Target::KurseEinr1,
                                 Target::SchuelerKurse, Target::KurseSchueler, Target::Drucken,
                                 Target::StatistikKontrolle, Target::WPLaden,  Target::JahrgLaden};

QColor fill(const QFrame *frame)
{
    // Reads the colour the frame is told to use, not painted pixels, so the tests need no grab of
    // the window.
    return frame->palette().color(QPalette::Window);
}

QString fileMenuText()
{
    // Names the chosen year group and half-year, such as "Jahrgang 9a (2016-2. Hj)", or reads
    // "&Dateien" when there is none.
    return Menu::instance()->item(QStringLiteral("FileMenu"))->text();
}

} // namespace

// Holds the window through a QPointer, which turns null when the window is deleted, so tests may
// close it themselves and TearDown still works.
class StartWindowTest : public StartSchoolTest {
protected:
    void TearDown() override
    {
        // Deletes at once instead of closing, so no deferred deletion is left for the next test;
        // if the window is already gone this deletes null, which does nothing. The recorders
        // capture this fixture and must be taken away before it is destroyed.
        delete window.data();
        Menu::releaseInstance();
        for (Target target : AllTargets)
            startwindow::setOpenerForTests(target, {});
        StartSchoolTest::TearDown();
    }

    // Every target window "opens" by recording itself and the tab it was asked for.
    void recordOpenedWindows()
    {
        for (Target target : AllTargets)
            startwindow::setOpenerForTests(target, [this, target](int tab) { opened.emplace_back(target, tab); });
    }

    Startfenster *open()
    {
        // Gives the window that is open or builds a new one, so calling this again after a close
        // moves the pointer to the fresh window.
        window = Startfenster::instance();
        return window;
    }

    // Selects the list row of a year group as the user does.
    void choose(const QString &name)
    {
        platform::ListBox *list = window->JgList();
        for (int row = 0; row < list->listCount(); ++row) {
            // Column 1 is the name; column 0 holds the number and is hidden from the user.
            if (list->cell(row, 1) == name) {
                list->setListIndex(row);
                return;
            }
        }
        // Leaves only this helper; the calling test goes on with the selection it had.
        FAIL() << "no row " << name.toStdString();
    }

    // The eight buttons of each of the two areas, 16 in all. KurseEinr(3) is left out because it
    // belongs to no area and is enabled even without a year group.
    std::vector<StartButton *> groupButtons() const
    {
        std::vector<StartButton *> buttons;
        for (int i = 1; i <= 2; ++i) {
            for (StartButton *b : {window->faecherDef(i), window->Sch(i), window->Ku(i), window->KurseEinr(i),
                                   window->SchKurs(i), window->KursSch(i), window->Auswe(i), window->exp(i)})
                buttons.push_back(b);
        }
        return buttons;
    }

    int enabledGroupButtons() const
    {
        int enabled = 0;
        for (StartButton *b : groupButtons())
            enabled += b->isEnabled() ? 1 : 0;
        return enabled;
    }

    QPointer<Startfenster> window;
    // Openings in the order they happened, each with the tab passed to the opener.
    std::vector<std::pair<Target, int>> opened;
};

TEST_F(StartWindowTest, OpensWithTheYearGroupsAndNothingChosen)
{
    g::Jhrg = QStringLiteral("10b");   // a year group made current elsewhere stays current
    recordOpenedWindows();
    open();

    EXPECT_EQ(window->windowTitle(), "Was ist wo?");
    EXPECT_TRUE(window->isVisible());
    platform::ListBox *list = window->JgList();
    ASSERT_EQ(list->listCount(), 2);
    // 10b stands first although its number is the higher one, so the rows are not in number order.
    EXPECT_EQ(list->cell(0, 0), "2");
    EXPECT_EQ(list->cell(0, 1), "10b");
    EXPECT_EQ(list->cell(0, 2), "2015");
    EXPECT_EQ(list->cell(1, 1), "9a");
    EXPECT_EQ(list->selCount(), 0);
    EXPECT_TRUE(list->isColumnHidden(0));

    // "ID" is the placeholder for no year group; a chosen one shows its number here instead.
    EXPECT_EQ(window->JgNummer()->text(), "ID");
    EXPECT_FALSE(window->JgNummer()->isEnabled());
    EXPECT_TRUE(window->JgBezeichnung()->text().isEmpty());
    EXPECT_TRUE(window->Ng1()->toPlainText().isEmpty());
    EXPECT_FALSE(window->sem1()->isChecked());
    EXPECT_FALSE(window->sem2()->isChecked());
    EXPECT_EQ(enabledGroupButtons(), 0);
    EXPECT_TRUE(window->KurseEinr(3)->isEnabled());
    EXPECT_TRUE(window->JahrgNeu()->isEnabled());
    EXPECT_EQ(fill(window->Rectangle1(1)), White);
    EXPECT_EQ(fill(window->Rectangle1(2)), White);
    // Opening the window selects no row, yet it must not take away the current year group either.
    EXPECT_EQ(g::Jhrg, "10b");
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

// Pins the fixed size and the geometry of the controls, including their odd offsets, so that a
// change of layout shows up here by control.
TEST_F(StartWindowTest, ControlsStandWhereTheLayoutPutsThem)
{
    open();
    EXPECT_EQ(window->centralWidget()->size(), QSize(805, 476));
    // Equal limits make the window impossible to resize.
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowMinimizeButtonHint);

    const std::vector<std::pair<QWidget *, QRect>> places{
        {window->StaticText17(), {26, 4, 149, 26}},   {window->JgList(), {20, 31, 196, 145}},
        {window->JahrgNeu(), {225, 37, 121, 20}},     {window->JgBezeichnung(), {94, 202, 93, 22}},
        {window->JgNummer(), {192, 201, 44, 20}},     {window->JgBegin(), {94, 229, 68, 22}},
        {window->sem1(), {168, 230, 32, 20}},         {window->sem2(), {208, 230, 91, 20}},
        {window->Label14(0), {20, 265, 317, 21}},     {window->Ng1(), {20, 288, 326, 74}},
        {window->FaecherSpeichern(), {322, 379, 26, 26}},
        {window->Label13(3), {20, 401, 207, 19}},     {window->Foe1(), {20, 425, 326, 37}},
        {window->StaticText171(), {530, -1, 149, 26}}, {window->Rectangle1(1), {410, 25, 182, 405}},
        {window->Rectangle1(2), {610, 25, 182, 404}}, {window->KurseEinr(3), {440, 228, 122, 24}},
        {window->SchKurs(1), {439, 268, 122, 24}},    {window->exp(2), {637, 392, 135, 24}},
        {window->ende1(), {466, 440, 67, 20}},        {window->ende11(), {588, 440, 197, 20}},
    };
    for (const auto &[control, place] : places) {
        // Stops the test before a missing control is dereferenced; the accessors answer null for
        // an index they do not have.
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->geometry(), place) << control->metaObject()->className();
    }
    EXPECT_EQ(window->KurseEinr(3)->text(), "Kursimport aus 'Brenvik'");
    EXPECT_EQ(window->KurseEinr(3)->font().pixelSize(), 9);
    EXPECT_EQ(window->Sch(2)->text(), "Schüler/Förderbedarf");
    EXPECT_EQ(window->Label1(2)->text(), "Fächer, Bezeich-\nnungen speichern");
    // The save caption keeps its two lines: not wrapped, each whole, ending before the save
    // button, at the layout's top and height.
    QLabel *caption = window->Label1(2);
    EXPECT_FALSE(caption->wordWrap());
    EXPECT_EQ(caption->y(), 365);
    EXPECT_EQ(caption->height(), 58);
    EXPECT_LT(caption->geometry().right(), window->FaecherSpeichern()->x());
    EXPECT_LE(caption->x(), 267);
    // With wrapping off a line that is too wide would be cut off, so each of the two is measured
    // against the label's inner width.
    for (const QString &line : caption->text().split('\n'))
        EXPECT_LE(caption->fontMetrics().horizontalAdvance(line), caption->contentsRect().width()) << line.toStdString();
    EXPECT_LE(2 * caption->fontMetrics().lineSpacing(), caption->contentsRect().height());

    // Arrays have exactly the members of the layout.
    EXPECT_EQ(window->Rectangle1(3), nullptr);
    EXPECT_EQ(window->KurseEinr(4), nullptr);
    EXPECT_EQ(window->faecherDef(3), nullptr);
    // Indexes follow the layout and need not start at 0 or 1 or run without gaps: Label14 has 0
    // but not 1, Label13 has 3 but not 2.
    EXPECT_EQ(window->Label14(1), nullptr);
    EXPECT_EQ(window->Label1(0), nullptr);
    EXPECT_EQ(window->Label13(2), nullptr);
}

TEST_F(StartWindowTest, StartYearTakesFourDigitsOnly)
{
    open();
    QLineEdit *field = window->JgBegin();
    EXPECT_EQ(field->maxLength(), 4);
    int position = 0;
    // A partial entry such as "20" must not be Invalid, or the year could not be typed digit by
    // digit. The loop copies each text because validate takes a reference it may change.
    for (QString text : {QStringLiteral("2016"), QStringLiteral("20")}) {
        EXPECT_NE(field->validator()->validate(text, position), QValidator::Invalid);
    }
    for (QString text : {QStringLiteral("20a6"), QStringLiteral("-201"), QStringLiteral("20165")}) {
        EXPECT_EQ(field->validator()->validate(text, position), QValidator::Invalid) << text.toStdString();
    }
}

// The half-year comes from today's date and the key from the year group's start year: 15 March
// 2017 gives half-year 2, so 9a, begun 2016, gets "2016-2".
TEST_F(StartWindowTest, ChoosingAYearGroupFillsTheFieldsAndNamesTheFileMenu)
{
    recordOpenedWindows();
    open();
    choose(QStringLiteral("9a"));

    EXPECT_EQ(window->JgBezeichnung()->text(), "9a");
    EXPECT_EQ(window->JgBegin()->text(), "2016");
    EXPECT_EQ(window->JgNummer()->text(), "1");
    EXPECT_EQ(window->Ng1()->toPlainText(), "Deu,Mat,Eng");
    EXPECT_EQ(window->Foe1()->toPlainText(), "Deu,Mat");
    EXPECT_TRUE(window->sem2()->isChecked());   // March: second half-year
    EXPECT_EQ(g::Jhrg, "9a");
    EXPECT_EQ(g::stufe, "2016-2");
    EXPECT_EQ(g::Schuljahr, "2016/2017");
    // The classes 9a and 9b.
    EXPECT_EQ(g::AnzKlass, 2);
    EXPECT_EQ(fileMenuText(), "Jahrgang 9a (2016-2. Hj)");
    EXPECT_EQ(enabledGroupButtons(), 16);

    // Changing the half-year by hand takes effect at once in the globals and the menu, without
    // choosing the row again; the school year stays.
    window->sem1()->click();
    EXPECT_EQ(g::Hj, 1);
    EXPECT_EQ(g::stufe, "2016-1");
    EXPECT_EQ(g::Schuljahr, "2016/2017");
    EXPECT_EQ(fileMenuText(), "Jahrgang 9a (2016-1. Hj)");

    // Another choice sets the half-year by the month again.
    choose(QStringLiteral("10b"));
    EXPECT_TRUE(window->sem2()->isChecked());
    EXPECT_FALSE(window->sem1()->isChecked());
    // 10b began in 2015, so its key is "2015-2" although today lies in 2017.
    EXPECT_EQ(g::stufe, "2015-2");
    EXPECT_EQ(fileMenuText(), "Jahrgang 10b (2015-2. Hj)");
}

TEST_F(StartWindowTest, ClearedSelectionLeavesNoYearGroupCurrent)
{
    recordOpenedWindows();
    open();
    choose(QStringLiteral("9a"));
    // -1 clears the selection. The current year group is emptied, but the fields and the menu text
    // keep showing the last one.
    window->JgList()->setListIndex(-1);

    EXPECT_EQ(g::Jhrg, "");
    EXPECT_EQ(window->JgBezeichnung()->text(), "9a");
    EXPECT_EQ(fileMenuText(), "Jahrgang 9a (2016-2. Hj)");
    // A half-year button now only changes its own selection.
    window->sem1()->click();
    EXPECT_TRUE(window->sem1()->isChecked());
    EXPECT_EQ(g::stufe, "2016-2");
    EXPECT_EQ(fileMenuText(), "Jahrgang 9a (2016-2. Hj)");
}

// The list keeps the rows it was filled with, so a year group deleted since can still be clicked.
// The window must then look as if nothing were chosen and must not keep 10b, the one shown before,
// as current.
TEST_F(StartWindowTest, UnreadableYearGroupLeavesNothingCurrentBehindTheSelection)
{
    recordOpenedWindows();
    open();
    choose(QStringLiteral("10b"));
    ASSERT_TRUE(school.db().execute(QStringLiteral("DELETE FROM Jahrgaenge WHERE Jahrgang = '9a'")));

    choose(QStringLiteral("9a"));   // still listed, gone from the database

    EXPECT_EQ(g::Jhrg, "");
    EXPECT_EQ(g::stufe, "");
    EXPECT_EQ(g::FachanzahlNgk, 0);
    EXPECT_EQ(window->JgNummer()->text(), "ID");
    EXPECT_TRUE(window->JgBezeichnung()->text().isEmpty());
    EXPECT_TRUE(window->Ng1()->toPlainText().isEmpty());
    EXPECT_FALSE(window->sem1()->isChecked());
    EXPECT_FALSE(window->sem2()->isChecked());
    EXPECT_EQ(enabledGroupButtons(), 0);
    EXPECT_EQ(fileMenuText(), "&Dateien");

    // Nothing is saved into the year group shown before.
    window->FaecherSpeichern_Action(window->FaecherSpeichern());
    // 10b was on show before the failed choice, so its row is the one a leftover number would have
    // hit.
    EXPECT_EQ(stored(2, QStringLiteral("JahrgFaecherN")), "Bio,Che");
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(StartWindowTest, RefillKeepsTheCurrentYearGroup)
{
    open();
    choose(QStringLiteral("9a"));
    // Written straight to the database, so the window learns of it only through the refill below.
    addYearGroup(3, QStringLiteral("8c"), QStringLiteral("2016"), QString(), QString());

    window->JgListUpdate1();

    EXPECT_EQ(window->JgList()->listCount(), 3);
    // Refilling drops the selection, as clearing it by hand does, but here the year group has to
    // stay current.
    EXPECT_EQ(window->JgList()->selCount(), 0);
    EXPECT_EQ(g::Jhrg, "9a");
    EXPECT_EQ(g::stufe, "2016-2");
}

TEST_F(StartWindowTest, ListEnablesTheYearGroupMenuItemsOnlyWithAYearGroup)
{
    open();
    Menu *menu = Menu::instance();
    const QStringList items{"FileSchuelerdatei", "DateiKursedatei", "NKursSch"};
    // Forces the items off first, so that the later checks can tell that the handler itself
    // enabled them.
    for (const QString &item : items)
        menu->setEnabled(item, false);

    window->JgList_EnableMenuItems(window->JgList());
    for (const QString &item : items)
        EXPECT_FALSE(menu->isEnabled(item)) << item.toStdString();

    choose(QStringLiteral("9a"));
    window->JgList_EnableMenuItems(window->JgList());
    for (const QString &item : items)
        EXPECT_TRUE(menu->isEnabled(item)) << item.toStdString();
}

// A group button does two things: it sets the working area, with its course kind "N" or "F" and
// the coloured frame, and it opens its target. Both are checked, the openings all together at the
// end.
TEST_F(StartWindowTest, GroupButtonsSetTheWorkingAreaAndOpenTheirWindow)
{
    recordOpenedWindows();
    open();
    choose(QStringLiteral("9a"));

    window->KurseEinr(1)->click();
    EXPECT_EQ(g::ArbBer, 1);
    EXPECT_EQ(g::KuA, "N");
    EXPECT_EQ(fill(window->Rectangle1(1)), Chosen);
    EXPECT_EQ(fill(window->Rectangle1(2)), White);

    window->Auswe(2)->click();
    EXPECT_EQ(g::ArbBer, 2);
    EXPECT_EQ(g::KuA, "F");
    EXPECT_EQ(fill(window->Rectangle1(1)), White);
    EXPECT_EQ(fill(window->Rectangle1(2)), Chosen);

    // Only the area stays unchanged; the click still opens its window again, hence the second
    // Drucken entry below.
    window->Auswe(2)->click();   // the same group again changes nothing
    EXPECT_EQ(g::ArbBer, 2);
    EXPECT_EQ(fill(window->Rectangle1(2)), Chosen);

    for (StartButton *b : {window->faecherDef(1), window->faecherDef(2), window->Sch(1), window->Sch(2), window->Ku(1),
                           window->Ku(2), window->SchKurs(1), window->KursSch(2), window->exp(1), window->exp(2)})
        b->click();

    // Thirteen clicks, thirteen entries. Sch passes its own area as the tab (1 and 2), while Ku
    // passes 3 and exp passes 1 from either area.
    const std::vector<std::pair<Target, int>> expected{
        {Target::KurseEinr1, -1},        {Target::Drucken, -1},           {Target::Drucken, -1},
        {Target::LeFaKlaKu, -1},         {Target::LeFaKlaKu, -1},         {Target::Schuelerdaten, 1},
        {Target::Schuelerdaten, 2},      {Target::LeFaKlaKu, 3},          {Target::LeFaKlaKu, 3},
        {Target::SchuelerKurse, -1},     {Target::KurseSchueler, -1},     {Target::StatistikKontrolle, 1},
        {Target::StatistikKontrolle, 1}};
    EXPECT_EQ(opened, expected);
    EXPECT_EQ(g::ArbBer, 2);   // the last press was in group 2
    // Group buttons leave the start window open, unlike the button for a new year group.
    EXPECT_TRUE(window->isVisible());
}

TEST_F(StartWindowTest, ButtonsOfWindowsNotYetThereStayDisabled)
{
    // Only Drucken gets a recorder here. The other targets keep their own openers, so their
    // buttons show whether those windows are available, and none of the buttons is clicked.
    startwindow::setOpenerForTests(Target::Drucken, [this](int tab) { opened.emplace_back(Target::Drucken, tab); });
    open();
    EXPECT_TRUE(window->JahrgNeu()->isEnabled());   // the year-group window exists

    choose(QStringLiteral("9a"));
    EXPECT_TRUE(window->Auswe(1)->isEnabled());
    EXPECT_TRUE(window->Auswe(2)->isEnabled());
    EXPECT_TRUE(window->Sch(1)->isEnabled());   // the student window exists
    EXPECT_TRUE(window->Sch(2)->isEnabled());
    for (int area : {1, 2}) {   // the course, master-data and check windows exist
        EXPECT_TRUE(window->KurseEinr(area)->isEnabled());
        EXPECT_TRUE(window->SchKurs(area)->isEnabled());
        EXPECT_TRUE(window->KursSch(area)->isEnabled());
        EXPECT_TRUE(window->faecherDef(area)->isEnabled());
        EXPECT_TRUE(window->Ku(area)->isEnabled());
        EXPECT_TRUE(window->exp(area)->isEnabled());
    }
    EXPECT_EQ(enabledGroupButtons(), 16);
}

// KurseEinr(3) shares its array with two group buttons but must not act like them: area, course
// kind and frames stay in their initial state.
TEST_F(StartWindowTest, CourseChoiceImportLeavesTheWorkingAreaAlone)
{
    recordOpenedWindows();
    open();
    ASSERT_TRUE(window->KurseEinr(3)->isEnabled());   // usable before a year group is chosen

    window->KurseEinr(3)->click();

    EXPECT_EQ(opened, (std::vector<std::pair<Target, int>>{{Target::WPLaden, -1}}));
    EXPECT_EQ(g::ArbBer, 0);
    EXPECT_EQ(g::KuA, "");
    EXPECT_EQ(fill(window->Rectangle1(1)), White);
    EXPECT_EQ(fill(window->Rectangle1(2)), White);
}

TEST_F(StartWindowTest, NewYearGroupOpensTheYearGroupWindowAndClosesThisOne)
{
    recordOpenedWindows();
    // Set beforehand so that the test can see the area survive both the click and the closing.
    g::selectWorkingArea(2);
    open();

    window->JahrgNeu()->click();
    // The closed window is only marked for deletion. No event loop runs here to carry that out, so
    // the pending deletion is delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_EQ(opened, (std::vector<std::pair<Target, int>>{{Target::JahrgLaden, -1}}));
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(g::ArbBer, 2);
    EXPECT_EQ(g::KuA, "F");

    // The next use builds the window anew.
    open();
    EXPECT_EQ(window->JgList()->listCount(), 2);
}

// Between its close and its deletion the window is no longer handed out: the accessors build
// or answer a fresh one.
TEST_F(StartWindowTest, AClosingWindowIsForgottenAtOnce)
{
    open();
    const QPointer<Startfenster> closing = window;
    EXPECT_EQ(Startfenster::openWindow(), closing.data());
    closing->close();
    ASSERT_FALSE(closing.isNull());   // its deletion is still pending
    EXPECT_EQ(Startfenster::openWindow(), nullptr);

    open();
    // The old window still exists at this point, so the new one cannot have been given its address
    // and the comparison means something.
    EXPECT_NE(window.data(), closing.data());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(Startfenster::openWindow(), window.data());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closing.isNull());
    // The late deletion of the old window must not wipe out the record of the new one.
    EXPECT_EQ(Startfenster::openWindow(), window.data());
}

// Both exits are clicked in the same window, so the flag has to change from false to true with the
// second click.
TEST_F(StartWindowTest, EndeSkipsTheBackupQuestionTheOtherExitAsksIt)
{
    open();
    window->ende11()->click();
    EXPECT_FALSE(g::ok_ende);
    window->ende1()->click();
    EXPECT_TRUE(g::ok_ende);
}

TEST_F(StartWindowTest, SavingShowsWhatTheDatabaseHolds)
{
    // This course blocks the removal of Mat in the second half-year, which choosing 9a in March
    // selects.
    addCourse(QStringLiteral("9a"), QStringLiteral("2016-2"), QStringLiteral("N"), QStringLiteral("Mat"));
    open();
    choose(QStringLiteral("9a"));

    // A refused list reappears as stored.
    window->Ng1()->setPlainText(QStringLiteral("Deu,Eng"));
    window->FaecherSpeichern_Action(window->FaecherSpeichern());
    EXPECT_EQ(dialogs.messages(), QStringList{"Es gibt Kurse in Mat. Zuerst die Kurse löschen!"});
    // The typed "Deu,Eng" is replaced, so the area never goes on showing a list the database did
    // not take.
    EXPECT_EQ(window->Ng1()->toPlainText(), "Deu,Mat,Eng");

    window->sem1()->click();   // chosen by hand; the reload sets the month's half-year again
    window->Ng1()->setPlainText(QStringLiteral("Deu,Mat,Eng,Kun"));
    window->Foe1()->setPlainText(QStringLiteral("Mat, Deu"));
    window->FaecherSpeichern_Action(window->FaecherSpeichern());

    EXPECT_EQ(stored(1, QStringLiteral("JahrgFaecherN")), "Deu,Mat,Eng,Kun");
    EXPECT_EQ(stored(1, QStringLiteral("JahrgFaecherF")), "Mat, Deu");
    EXPECT_EQ(window->Ng1()->toPlainText(), "Deu,Mat,Eng,Kun");
    EXPECT_EQ(window->Foe1()->toPlainText(), "Mat, Deu");
    // The row stays selected after the reload, so the year group remains current and can be saved
    // again.
    EXPECT_EQ(window->JgList()->cell(window->JgList()->listIndex(), 1), "9a");
    EXPECT_TRUE(window->sem2()->isChecked());
    EXPECT_EQ(g::stufe, "2016-2");
    EXPECT_EQ(g::FachreiheNgK, QStringList({"Deu", "Mat", "Eng", "Kun"}));
    // The stored text keeps its blank and its order, "Mat, Deu", while the codes in the globals
    // are trimmed and follow the typed order.
    EXPECT_EQ(g::FachreiheFoe, QStringList({"Mat", "Deu"}));
    // Still only the message of the refused save.
    EXPECT_EQ(dialogs.messages().size(), 1);
}

// After clearing, the window still shows 9a and its number, so the save writes to that row. It
// must not reload, because that would make 9a current again; the global list therefore keeps its
// three codes without Kun.
TEST_F(StartWindowTest, SavingWithTheSelectionClearedWritesAndReloadsNothing)
{
    open();
    choose(QStringLiteral("9a"));
    window->JgList()->setListIndex(-1);
    window->Ng1()->setPlainText(QStringLiteral("Deu,Mat,Eng,Kun"));

    window->FaecherSpeichern_Action(window->FaecherSpeichern());

    EXPECT_EQ(stored(1, QStringLiteral("JahrgFaecherN")), "Deu,Mat,Eng,Kun");
    EXPECT_EQ(window->JgList()->selCount(), 0);
    EXPECT_EQ(g::Jhrg, "");
    EXPECT_EQ(g::FachreiheNgK, QStringList({"Deu", "Mat", "Eng"}));
}

// Without a chosen year group there is no number to save under, so the typed text reaches neither
// row.
TEST_F(StartWindowTest, SavingBeforeAnyChoiceDoesNothing)
{
    open();
    window->Ng1()->setPlainText(QStringLiteral("Kun"));
    window->FaecherSpeichern_Action(window->FaecherSpeichern());
    EXPECT_EQ(stored(1, QStringLiteral("JahrgFaecherN")), "Deu,Mat,Eng");
    EXPECT_EQ(stored(2, QStringLiteral("JahrgFaecherN")), "Bio,Che");
}

TEST_F(StartWindowTest, YearGroupListHasDottedColumnLinesOnly)
{
    open();
    platform::ListBox *list = window->JgList();
    ASSERT_EQ(list->listCount(), 2);

    // Between name and start year a line of every other pixel; under the rows and after the
    // last column none.
    const QImage rows = list->viewport()->grab().toImage();
    for (int row : {0, 1}) {
        const QRect name = list->visualRect(list->model()->index(row, 1));
        const QRect year = list->visualRect(list->model()->index(row, 2));
        // The dots follow the height within the view and not within the row, so the pattern runs
        // on evenly from one row to the next.
        for (int y = name.top(); y <= name.bottom(); ++y)
            EXPECT_EQ(pixels::isDark(rows.pixelColor(name.right(), y)), y % 2 == 0) << "row " << row << " y " << y;
        // Four pixels along the bottom of the name cell are enough to show a line under the row.
        for (int x = name.left(); x < name.left() + 4; ++x)
            EXPECT_FALSE(pixels::isDark(rows.pixelColor(x, name.bottom()))) << "row " << row << " x " << x;
        const int yearEdge = std::min(year.right(), rows.width() - 1);   // the last column may run past the view
        EXPECT_FALSE(pixels::isDark(rows.pixelColor(yearEdge, year.top())));
    }
}

TEST_F(StartWindowTest, SubjectListsShowTheirSelectionOnlyWhileTheyHaveTheFocus)
{
    open();
    // A widget reports the focus only inside the active window, so the focus checks below need
    // this.
    QApplication::setActiveWindow(window);
    for (QPlainTextEdit *area : {window->Ng1(), window->Foe1()}) {
        SCOPED_TRACE(area == window->Ng1() ? "Ng1" : "Foe1");
        area->setPlainText(QStringLiteral("Deu,Mat"));
        area->setFocus();
        area->selectAll();
        ASSERT_TRUE(area->hasFocus());
        const QColor highlight = area->palette().color(QPalette::Active, QPalette::Highlight);
        // Proves first that a painted selection can be found in the image; otherwise the later
        // absence would say nothing.
        EXPECT_TRUE(pixels::contains(area->viewport()->grab().toImage(), highlight));

        window->JgBezeichnung()->setFocus();
        ASSERT_FALSE(area->hasFocus());
        // The text stays selected; only its painting is suppressed while the focus is elsewhere.
        EXPECT_TRUE(area->textCursor().hasSelection());
        const QImage unfocused = area->viewport()->grab().toImage();
        EXPECT_FALSE(pixels::contains(unfocused, highlight));
        // Unfocused selections are normally painted in the inactive highlight colour, so that one
        // must be missing too.
        EXPECT_FALSE(pixels::contains(unfocused, QApplication::palette().color(QPalette::Inactive, QPalette::Highlight)));
    }
}
