// The start window's two subject-list areas follow every change of a stored list made in another
// window, so that its save button writes back only lists it has shown.

#include "yeargroups_school.h"

#include "core/context_rules.h"
#include "core/globals.h"
#include "platform/list_box.h"
#include "widgets/auto_button.h"
#include "widgets/autolistbox.h"
#include "windows/masterdata/lefaklaku.h"
#include "windows/menu/menu.h"
#include "windows/start/start_button.h"
#include "windows/start/startfenster.h"
#include "windows/yeargroups/jahrgladen.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

namespace g = globalsModule;

namespace {

void chooseRow(platform::ListBox *list, int column, const QString &text)
{
    for (int row = 0; row < list->listCount(); ++row) {
        if (list->cell(row, column) == text) {
            list->setListIndex(row);
            return;
        }
    }
    ADD_FAILURE() << "no row " << text.toStdString();
}

} // namespace

class StartStoredListsTest : public YearGroupSchoolTest {
protected:
    StartStoredListsTest()
    {
        add.subject({.number = 1, .name = QStringLiteral("Chemie"), .code = QStringLiteral("Che"), .kind = QStringLiteral("N")});
        add.subject({.number = 2, .name = QStringLiteral("Lesen"), .code = QStringLiteral("Les"), .kind = QStringLiteral("F")});
    }

    void TearDown() override
    {
        for (QWidget *window : {static_cast<QWidget *>(LeFaKlaKu::openWindow()), static_cast<QWidget *>(yearGroups.data()),
                                static_cast<QWidget *>(start.data())}) {
            if (window)
                window->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Menu::releaseInstance();
        YearGroupSchoolTest::TearDown();
    }

    QString stored(const QString &yearGroup)
    {
        return rows("SELECT JahrgFaecherN, JahrgFaecherF FROM Jahrgaenge WHERE Jahrgang = ?", {yearGroup});
    }

    // What the start window's two areas show, as the stored row is read by `stored`.
    QString shown() const { return start->Ng1()->toPlainText() + "|" + start->Foe1()->toPlainText(); }

    // The start window's group button of the area opens the master-data window, where the
    // subject is chosen and appended with "--> in die Jahrgangskürzelliste".
    void appendInMasterData(int area, const QString &code)
    {
        start->faecherDef(area)->click();
        LeFaKlaKu *masterData = LeFaKlaKu::openWindow();
        ASSERT_NE(masterData, nullptr);
        chooseRow(masterData->FaecherList(), 1, code);
        masterData->BevelButton1()->click();
        masterData->close();
    }

    QPointer<Startfenster> start;
    QPointer<JahrgLaden> yearGroups;
};

// Master data: the appended code is in the start window's area at once, and its save keeps it,
// in a year group that had a list and in one just made with none.
TEST_F(StartStoredListsTest, CodesAppendedInTheMasterDataWindowAreShownAndKeptBySaving)
{
    const struct {
        const char *yearGroup;
        int area;
        const char *code;
        const char *after;   // JahrgFaecherN|JahrgFaecherF
    } cases[] = {
        {"Jg 9", 1, "Che", "Deu,Mat, Che|Eng"},
        {"Jg 9", 2, "Les", "Deu,Mat|Eng, Les"},
        {"Jg 5", 1, "Che", "Che|"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        ASSERT_TRUE(school.db().execute("UPDATE Jahrgaenge SET JahrgFaecherN = 'Deu,Mat', JahrgFaecherF = 'Eng' "
                                        "WHERE Jahrgang = 'Jg 9'"));
        start = Startfenster::instance();
        const QString yearGroup = QString::fromLatin1(c.yearGroup);
        if (yearGroup == "Jg 9") {
            chooseRow(start->JgList(), 1, yearGroup);
        } else {
            // Made in the year-group window, which makes it current and shows it in the start window.
            yearGroups = JahrgLaden::instance();
            yearGroups->JgBezeichnung()->setText(yearGroup);
            yearGroups->JgBegin()->setText("2016");
            yearGroups->JgSpeichern()->Action();
            yearGroups->close();
        }
        ASSERT_EQ(start->JgBezeichnung()->text(), yearGroup);

        appendInMasterData(c.area, QString::fromLatin1(c.code));
        EXPECT_EQ(stored(yearGroup), c.after);
        EXPECT_EQ(shown(), c.after);

        start->FaecherSpeichern()->Action();
        EXPECT_EQ(stored(yearGroup), c.after);
        EXPECT_EQ(shown(), c.after);
        start->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The year-group window: a list stored there (by either of its buttons) is in the start window's
// area at once, and the start window's save keeps it.
TEST_F(StartStoredListsTest, ListsStoredInTheYearGroupWindowAreShownAndKeptBySaving)
{
    const struct {
        const char *button;
        AutoButton *(JahrgLaden::*store)() const;
    } cases[] = {
        {"Fächer speichern", &JahrgLaden::FaecherSpeichern1},
        {"Jahrgang speichern", &JahrgLaden::JgSpeichern},
    };
    g::selectWorkingArea(1);   // the year group's own button stores the elective list in area 1
    for (const auto &c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(school.db().execute("UPDATE Jahrgaenge SET JahrgFaecherN = 'Deu,Mat' WHERE Jahrgang = 'Jg 9'"));
        start = Startfenster::instance();
        chooseRow(start->JgList(), 1, "Jg 9");
        yearGroups = JahrgLaden::instance();
        chooseRow(yearGroups->JgList(), 1, "Jg 9");
        yearGroups->Ng1()->setPlainText("Deu,Mat,Che");

        (yearGroups->*c.store)()->Action();
        EXPECT_EQ(stored("Jg 9"), "Deu,Mat,Che|Eng");
        EXPECT_EQ(shown(), "Deu,Mat,Che|Eng");

        start->FaecherSpeichern()->Action();
        EXPECT_EQ(stored("Jg 9"), "Deu,Mat,Che|Eng");
        yearGroups->close();
        start->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A list stored for another year group than the one the start window shows leaves its areas alone.
TEST_F(StartStoredListsTest, AnotherYearGroupsListLeavesTheAreasAlone)
{
    start = Startfenster::instance();
    chooseRow(start->JgList(), 1, "Jg 9");
    start->Ng1()->setPlainText("Deu,Mat,Bio");   // typed, not yet saved
    yearGroups = JahrgLaden::instance();
    chooseRow(yearGroups->JgList(), 1, "Jg 10");
    yearGroups->Ng1()->setPlainText("Che");
    yearGroups->FaecherSpeichern1()->Action();
    EXPECT_EQ(stored("Jg 10"), "Che|");
    EXPECT_EQ(shown(), "Deu,Mat,Bio|Eng");
}

// An area with typing not yet saved keeps it when another window stores the year group's list:
// it takes in the codes stored there that it lacks (in stored order, the typed ones after them)
// and still leaves out a code the user took out; an area as it was loaded shows the stored list.
TEST_F(StartStoredListsTest, TypedCodesAreKeptWhenAnotherWindowStoresTheList)
{
    const struct {
        const char *what;
        const char *typed;   // empty: the area is left as loaded
        const char *shown;   // the elective area after "Che" is appended in the master data
    } cases[] = {
        {"codes added", "Deu,Mat,Eng,Phy,Inf", "Deu,Mat,Eng,Che,Phy,Inf"},
        {"a code taken out, one added", "Deu,Eng, Phy", "Deu,Eng,Che,Phy"},
        {"not edited", "", "Deu,Mat,Eng, Che"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(school.db().execute("UPDATE Jahrgaenge SET JahrgFaecherN = 'Deu,Mat,Eng' WHERE Jahrgang = 'Jg 9'"));
        start = Startfenster::instance();
        chooseRow(start->JgList(), 1, "Jg 9");
        if (*c.typed)
            start->Ng1()->setPlainText(QString::fromLatin1(c.typed));

        appendInMasterData(1, "Che");

        EXPECT_EQ(stored("Jg 9"), "Deu,Mat,Eng, Che|Eng");
        EXPECT_EQ(start->Ng1()->toPlainText(), c.shown);
        EXPECT_EQ(start->Foe1()->toPlainText(), "Eng");
        start->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
