// The master-data window as a whole: opening on a tab, what the opening sets from the
// context, the tab pages, the window-level controls and the required-field check.

#include "masterdata_school.h"

#include "app/app.h"
#include "core/context_rules.h"
#include "core/globals.h"
#include "windows/masterdata/lefaklaku.h"
#include "windows/menu/menu.h"

#include <QApplication>
#include <QKeyEvent>

namespace g = globalsModule;

namespace {

// Sends the characters one by one as key presses, so length limits, validators and key handling
// act as they do for a user; setText would bypass the latter two. The key code is 0 because only
// the text of the event matters here. sendEvent returns after delivery, so the field can be read
// at once.
void type(QWidget *field, const QString &text)
{
    for (QChar character : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
        QApplication::sendEvent(field, &press);
    }
}

// Returns the rows in popup order, so one comparison covers their wording, number and order.
QStringList rowsOf(const QComboBox *popup)
{
    QStringList rows;
    for (int row = 0; row < popup->count(); ++row)
        rows << popup->itemText(row);
    return rows;
}

} // namespace

class MasterDataWindowTest : public MasterDataTest {
protected:
    // Asks whether the control would be visible if the window were, so the answer does not depend
    // on the window being on the screen. A control on a page that is not current counts as hidden.
    bool shown(QWidget *control) { return control->isVisibleTo(window); }
};

TEST_F(MasterDataWindowTest, OpensOnTheChosenTabWithTheFrameOfItsLayout)
{
    open(LeFaKlaKu::CoursesTab);
    // Compared to the letter, including the two blanks before "Kurse".
    EXPECT_EQ(window->windowTitle(), "Lehrer - Fächer - Klassen -  Kurse");
    EXPECT_EQ(window->centralWidget()->size(), QSize(877, 598));
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(window->controlCount(), 196);
    // Written as a number on purpose of comparison: it ties CoursesTab to the fourth page, where a
    // check against the constant would pass with any value.
    EXPECT_EQ(window->TabPanel1()->currentIndex(), 3);
    EXPECT_TRUE(shown(window->KurseList()));
    EXPECT_FALSE(shown(window->FaecherList()));
    // These belong to the window and not to a page, so they show on the courses tab too.
    for (QWidget *bottom : std::initializer_list<QWidget *>{window->CheckPreviewL(), window->AutoButton1(), window->Ausgang11()})
        EXPECT_TRUE(shown(bottom));
    EXPECT_EQ(window->st(42)->objectName(), "st(42)");
    EXPECT_EQ(window->st(3), nullptr);   // the label array has no member 3
}

// Changing tabs only hides controls. Text typed on one tab, here "Aula", must still be there on
// return, even though it was not saved.
TEST_F(MasterDataWindowTest, ATabHidesTheOtherTabsControlsAndKeepsTheirContents)
{
    open(LeFaKlaKu::SubjectsTab);
    window->FachOrt()->setText("Aula");
    window->TabPanel1()->setCurrentIndex(LeFaKlaKu::TeachersTab);
    EXPECT_FALSE(shown(window->FachOrt()));
    EXPECT_FALSE(shown(window->Rectangle1()));
    EXPECT_TRUE(shown(window->LehrerList()));
    window->TabPanel1()->setCurrentIndex(LeFaKlaKu::SubjectsTab);
    EXPECT_TRUE(shown(window->FachOrt()));
    EXPECT_EQ(window->FachOrt()->text(), "Aula");
}

TEST_F(MasterDataWindowTest, TheOpeningSetsTheFormsFromTheContext)
{
    // Set before the opening, because that is when the preview box takes over the global value.
    g::vorschau = false;
    open();
    EXPECT_FALSE(window->CheckPreviewL()->isChecked());
    // Nothing is chosen yet, so saving and deleting are off for subjects, teachers and courses.
    // The class buttons and the change button in the next loop are on from the start.
    for (AutoButton *button : {window->FachSpeichern(), window->FachLoeschen(), window->LehrerSpeichern(),
                               window->LehrerLoeschen(), window->KursSpeichern(), window->Kursloeschen()})
        EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
    for (AutoButton *button : {window->KlasSpeichern(), window->KlasLoesch(), window->aendern()})
        EXPECT_TRUE(button->isEnabled()) << button->objectName().toStdString();
    EXPECT_EQ(window->Jga()->text(), "Jahrgang 9a");
    EXPECT_EQ(window->Hjahr()->text(), "1");
    EXPECT_EQ(window->KursJahrgang()->text(), "9a");
    EXPECT_FALSE(window->KursJahrgang()->isEnabled());
    EXPECT_EQ(rowsOf(window->PopupWahl()), QStringList({"alle", "Neigungskursbezeichnungen"}));
    // The last row is preselected, the one that narrows the list to the working area, and not
    // "alle".
    EXPECT_EQ(window->PopupWahl()->currentIndex(), 1);
    EXPECT_EQ(window->Kursart()->text(), "Neigungskurs");
    EXPECT_FALSE(shown(window->StaticText721()));
    EXPECT_EQ(window->st(42)->text(), "Ausgewählte Neigungskurs-fächer");
    EXPECT_EQ(window->Fachart()->text(), "Neigungskursbezeichnung");
    EXPECT_EQ(rowsOf(window->PopupID()).size(), 27);
    EXPECT_EQ(window->PopCode()->currentText(), "UTF-8");
    EXPECT_EQ(window->LehrerOrdnung()->currentText(), "Namen");
    EXPECT_EQ(window->OrdnungKurs()->currentText(), "Fachkürzel");
    EXPECT_TRUE(window->CheckBox1(0)->isChecked());
    EXPECT_FALSE(window->CheckBox1(1)->isChecked());
}

TEST_F(MasterDataWindowTest, TheWorkingAreaDecidesTheTabTexts)
{
    struct Case {
        int area;
        QStringList filterRows;
        const char *kindText;
        bool supportHint;
        const char *caption;
    };
    // Area 0 shares only the kind text with area 2: it has no filter row of its own and no support
    // hint, and its caption is the one with line breaks.
    const Case cases[] = {
        {2, {"alle", "Fächer mit Förderbedarf"}, "Förderkurs", true, "Ausgewählte Förderfächer"},
        {0, {"alle"}, "Förderkurs", false, "Ausgewählte\nNeigungskurs-\nfächer "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.area);
        useContext(c.area);
        open();
        EXPECT_EQ(rowsOf(window->PopupWahl()), c.filterRows);
        // The last row is preselected: index 1 of two rows in area 2, index 0 of the single row in
        // area 0.
        EXPECT_EQ(window->PopupWahl()->currentIndex(), c.filterRows.size() - 1);
        EXPECT_EQ(window->Kursart()->text(), c.kindText);
        EXPECT_EQ(shown(window->StaticText721()), c.supportHint);
        EXPECT_EQ(window->st(42)->text(), c.caption);
        // An open window keeps its context and would only change its tab, so the next case needs a
        // new one. The pointer becomes null by itself when the window is deleted.
        delete window.data();
    }
}

TEST_F(MasterDataWindowTest, TheClassGridShowsTheYearGroupsClasses)
{
    // No class, a partly filled grid and all 26 slots.
    for (int classes : {0, 5, 26}) {
        SCOPED_TRACE(classes);
        // The names start at index 1 while the slots start at 0, so slot 0 shows K1. With five
        // classes slot 4 shows K5 and slot 5 is hidden. List and count must both be set before the
        // window opens.
        g::Klassen = QStringList(g::MaxKlassen + 2);
        for (int i = 1; i <= classes; ++i)
            g::Klassen[i] = QStringLiteral("K%1").arg(i);
        g::AnzKlass = classes;
        open(LeFaKlaKu::CoursesTab);
        for (int slot = 0; slot < 26; ++slot) {
            EXPECT_EQ(shown(window->Klass(slot)), slot < classes) << slot;
            EXPECT_EQ(shown(window->Klass1(slot)), slot < classes) << slot;
            if (slot < classes) {
                EXPECT_EQ(window->Klass1(slot)->text(), QStringLiteral("K%1").arg(slot + 1));
            }
        }
        // Going to another tab and back shows the page's controls again, which must not bring out
        // the slots that have no class.
        window->TabPanel1()->setCurrentIndex(LeFaKlaKu::SubjectsTab);
        window->TabPanel1()->setCurrentIndex(LeFaKlaKu::CoursesTab);
        if (classes == 5) {
            EXPECT_FALSE(shown(window->Klass(5)));   // hidden slots stay hidden on their own tab
        }
        delete window.data();
    }
}

TEST_F(MasterDataWindowTest, ShowingAnOpenWindowOnlyChangesTheTab)
{
    open(LeFaKlaKu::SubjectsTab);
    // A mark that would be overwritten if showing the window filled its forms again.
    window->Kursart()->setText("geändert");
    g::selectWorkingArea(2);
    // -1 is not a page index. The call must neither build a second window nor take over area 2,
    // which was selected globally in the meantime.
    LeFaKlaKu::showOnTab(-1);
    EXPECT_EQ(LeFaKlaKu::openWindow(), window.data());
    EXPECT_EQ(window->TabPanel1()->currentIndex(), 0);
    EXPECT_EQ(window->Kursart()->text(), "geändert");
    EXPECT_EQ(window->context().area, 1);   // the window keeps the context it opened with
}

TEST_F(MasterDataWindowTest, TheMenuItemsOpenTheWindowOnTheirTabs)
{
    App app;
    app.addMenuHandlers();
    struct Case {
        const char *item;
        int tab;
    };
    // The window stays open between the cases, so the first item creates it and the next two are
    // checked on changing the tab of an open window. The classes item also switches the working
    // area and has its own test below.
    for (const Case &c : {Case{"FileFaecherdatei", 0}, Case{"FileLehrerdatei", 1}, Case{"DateiKursedatei", 3}}) {
        SCOPED_TRACE(c.item);
        ASSERT_TRUE(Menu::instance()->choose(QLatin1String(c.item)));
        window = LeFaKlaKu::openWindow();
        ASSERT_TRUE(window);
        EXPECT_EQ(window->TabPanel1()->currentIndex(), c.tab);
    }
}

TEST_F(MasterDataWindowTest, TheClassesItemSelectsTheElectiveAreaBeforeTheWindowOpens)
{
    App app;
    app.addMenuHandlers();
    // Starts in the support area, so the values expected below can only come from the menu item.
    useContext(2);
    ASSERT_TRUE(Menu::instance()->choose(QStringLiteral("DateiKlassdatei")));
    window = LeFaKlaKu::openWindow();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->TabPanel1()->currentIndex(), 2);
    EXPECT_EQ(g::ArbBer, 1);
    EXPECT_EQ(g::KuA, "N");
    // The popup is filled while the window opens, so this text shows that the area was switched
    // before that and not after it.
    EXPECT_EQ(window->PopupWahl()->currentText(), "Neigungskursbezeichnungen");
}

// The emptied field stays empty on the teachers tab and is filled only when the courses tab is
// chosen, which shows that the refill belongs to that tab and not to tab changes in general.
TEST_F(MasterDataWindowTest, ChoosingTheCoursesTabRewritesTheHalfYear)
{
    open();
    window->Hjahr()->setText("");
    window->TabPanel1()->setCurrentIndex(LeFaKlaKu::TeachersTab);
    EXPECT_EQ(window->Hjahr()->text(), "");
    window->TabPanel1()->setCurrentIndex(LeFaKlaKu::CoursesTab);
    EXPECT_EQ(window->Hjahr()->text(), "1");
}

TEST_F(MasterDataWindowTest, ThePreviewIconTogglesOnlyTheWindowsBoxAndTheExitIconCloses)
{
    g::vorschau = true;
    open();
    window->AutoButton1_Action();
    EXPECT_FALSE(window->CheckPreviewL()->isChecked());
    window->AutoButton1_Action();
    EXPECT_TRUE(window->CheckPreviewL()->isChecked());
    EXPECT_TRUE(g::vorschau);
    window->Ausgang11_Action();
    EXPECT_EQ(LeFaKlaKu::openWindow(), nullptr);
    // Closing takes the window out of openWindow() at once but leaves its deletion to a posted
    // event. No event loop runs here, so that event is delivered by hand before the pointer is
    // checked.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

TEST_F(MasterDataWindowTest, FieldsTakeInputWithinTheirLimits)
{
    open();
    type(window->FachKuerzel(), "abcde");
    EXPECT_EQ(window->FachKuerzel()->text(), "abcd");
    type(window->Fach2(), "abcd");
    EXPECT_EQ(window->Fach2()->text(), "abc");
    // The letter is refused and the point is put in after the second digit, so x, 1, 3, 4, 5
    // become 13.45.
    type(window->Kurszeit(), "x1345");
    EXPECT_EQ(window->Kurszeit()->text(), "13.45");
    for (QLineEdit *readOnly : {window->Hjahr(), window->KursFach(), window->KursLehrername()})
        EXPECT_TRUE(readOnly->isReadOnly());
    for (QLineEdit *editable : {window->Kursart(), window->Tut1Lang()})
        EXPECT_FALSE(editable->isReadOnly());
}

// The code comes before the name in the form, but the message names them the other way round. Both
// saves stop at the check, so the table keeps its three teachers.
TEST_F(MasterDataWindowTest, TheRequiredFieldCheckListsTheEmptyFieldsLastFirst)
{
    open();
    window->LehrerEinfuegen_Action();
    window->LehrerSpeichern_Action();
    // A single blank counts as input for this check, so only the code is still reported as
    // missing.
    window->LehrerName()->setText(" ");
    window->LehrerSpeichern_Action();
    EXPECT_EQ(dialogs.messages(), QStringList({"Es fehlen notwendige Eingaben | Eine Eingabe ist erforderlich bei: "
                                               "\n     - Lehrername\n     - Lehrerkürzel",
                                               "Es fehlen notwendige Eingaben | Eine Eingabe ist erforderlich bei: "
                                               "\n     - Lehrerkürzel"}));
    EXPECT_EQ(rowCount("SELECT * FROM Lehrer"), 3);
}

TEST_F(MasterDataWindowTest, TheFocusRunsThroughTheShownTabInLayoutOrder)
{
    open(LeFaKlaKu::TeachersTab);
    window->activateWindow();
    QStringList order;
    QWidget *control = window->LehrerKuerzel();
    for (int step = 0; step < 15 && control; ++step) {
        order << control->objectName();
        // The focus chain also runs through hidden controls of the other tabs and through unnamed
        // inner widgets. Those are passed over, as are controls the Tab key does not reach. The
        // chain is a ring, so the outer loop is limited to fifteen steps: fourteen controls of the
        // tab and the first one below it.
        do
            control = control->nextInFocusChain();
        while (control && !(control->isVisibleTo(window) && control->focusPolicy() & Qt::TabFocus
                            && !control->objectName().isEmpty()));
    }
    EXPECT_EQ(order, QStringList({"LehrerKuerzel", "LehrerAnrede", "LehrerTitel", "LehrerName", "LehrerVorname",
                                  "LehrerEinfuegen", "LehrerList", "LehrerImport", "LehrerOrdnung", "LehrerAendern",
                                  "von", "nach", "Lehrerexport", "PopCode", "CheckPreviewL"}));
}

TEST_F(MasterDataWindowTest, WithoutADatabaseTheWindowStaysClosed)
{
    // The pointer is global, so it is put back at the end; code that runs afterwards would
    // otherwise find no database. The checks in between do not leave the test when they fail, so
    // that line is reached.
    platform::Database *open = g::KurseDB;
    g::KurseDB = nullptr;
    LeFaKlaKu::showOnTab(LeFaKlaKu::SubjectsTab);
    EXPECT_EQ(LeFaKlaKu::openWindow(), nullptr);
    g::KurseDB = open;
}
