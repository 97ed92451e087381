/*
 * Builds the data and drives the input shared by the course windows' tests. The constructor sets
 * the working area and the subject lists before a test opens a window, and the helpers then write
 * courses and students to the school's database or read members back from it. Windows are reached
 * through their single instances, so TearDown has to delete them before the base class takes the
 * school down. The free functions at the end act on a control as the user would.
 */
#include "courses_school.h"

#include "core/context_rules.h"
#include "core/globals.h"
#include "platform/list_box.h"
#include "platform/single_window.h"
#include "windows/courses/kurseeinr1.h"
#include "windows/courses/kurseschueler.h"
#include "windows/courses/schuelerkurse.h"
#include "windows/menu/menu.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>

CourseSchoolTest::CourseSchoolTest()
{
    globalsModule::selectWorkingArea(1);
    setSubjectLists({"Deu", "Mat", "Mus"}, {"Deu", "Eng"});
}

void CourseSchoolTest::TearDown()
{
    delete SingleWindow<KurseEinr1>::current();
    delete SingleWindow<KurseSchueler>::current();
    delete SingleWindow<SchuelerKurse>::current();
    Menu::releaseInstance();
    StudentSchoolTest::TearDown();
}

void CourseSchoolTest::setSubjectLists(const QStringList &electives, const QStringList &support)
{
    using namespace globalsModule;
    FachfolgeNgk = electives.join(QLatin1Char(','));
    FachfolgeFoe = support.join(QLatin1Char(','));
    FachreiheNgK = electives;
    FachreiheFoe = support;
    FachanzahlNgk = int(electives.size());
    FachanzahlFoe = int(support.size());
    // The name arrays count from 1: electives[0] goes to faechernamNgk[1]. Entries above the new
    // count keep their old text, so FachanzahlNgk marks the end.
    for (int i = 0; i < electives.size(); ++i)
        faechernamNgk[i + 1] = electives[i];
    for (int i = 0; i < support.size(); ++i)
        faechernamFoe[i + 1] = support[i];
}

int CourseSchoolTest::course(const QString &code, const QString &kind, const QString &label, const QString &halfYearKey,
                             const QString &yearGroup)
{
    const int number = nextCourse_++;
    add.course({.number = number,
                .yearGroup = yearGroup,
                .halfYear = halfYearKey,
                .kind = kind,
                .code = code,
                .label = label,
                .teacher = QStringLiteral("L") + QString::number(number)});
    return number;
}

void CourseSchoolTest::addStudents(int count, int firstNumber)
{
    school.db().begin();   // one commit for all: the fixture stays fast
    for (int i = 0; i < count; ++i) {
        // Three padded digits let names sort by number: "Name002" comes before "Name010".
        const QString n = QStringLiteral("%1").arg(firstNumber + i, 3, 10, QLatin1Char('0'));
        addStudent({.number = firstNumber + i, .name = QStringLiteral("Name") + n, .firstName = QStringLiteral("Vorname") + n,
                    .schoolClass = i % 2 ? QStringLiteral("9b") : QStringLiteral("9a")});
    }
    ASSERT_TRUE(school.db().commit());
}

QString CourseSchoolTest::members(int course)
{
    // There is no filter on the half-year, so a student assigned in two half-years appears twice,
    // as "1,1".
    auto rows = school.db().select(QStringLiteral("SELECT SchNummer FROM KurseSch WHERE KursNummer = ? ORDER BY SchNummer"),
                                   {course});
    QStringList numbers;
    for (; rows && !rows->eof(); rows->moveNext())
        numbers << rows->text(1);
    return numbers.join(QLatin1Char(','));
}

void CourseSchoolTest::failInserts(const QString &table)
{
    // ABORT undoes the failing statement and hands its text to the caller. Deletes and updates
    // still work, so a test can see whether a save takes back what it did before the insert.
    ASSERT_TRUE(school.db().execute(QStringLiteral("CREATE TRIGGER fail_%1 BEFORE INSERT ON %1 BEGIN "
                                                   "SELECT RAISE(ABORT, 'Schreibfehler'); END")
                                        .arg(table)));
}

void sendKeyPress(QWidget *target, int key)
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

void sendKeyRelease(QWidget *target, int key)
{
    QKeyEvent event(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

void chooseRow(platform::ListBox &list, int number)
{
    for (int row = 0; row < list.listCount(); ++row) {
        if (list.cell(row, 0) == QString::number(number)) {
            list.setListIndex(row);
            return;
        }
    }
    ADD_FAILURE() << "no row " << number;
}
