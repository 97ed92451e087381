// Filling the course and student lists of one year group at realistic scale: a database
// of 2,000 students in five year groups and 20,000 course assignments; the year group
// measured has 400 students in 10 classes and 300 courses in the current half-year.

#include "core/class_mask.h"
#include "core/context_rules.h"
#include "core/course_lists.h"
#include "core/current_database.h"
#include "core/globals.h"
#include "core/list_fillers.h"
#include "core/schema.h"
#include "core/student_sorting.h"
#include "platform/database.h"
#include "platform/list_box.h"

#include <QApplication>
#include <QComboBox>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

constexpr int YearGroups = 5;
constexpr int StudentsPerYearGroup = 400;
constexpr int ClassesPerYearGroup = 10;
constexpr int SubjectCount = 60;
constexpr int CoursesPerSubject = 5;   // 300 courses per year group and half-year
constexpr int CoursesPerStudent = 10;  // 20,000 assignments

const QString Surnames[] = {QStringLiteral("Müller"), QStringLiteral("Öztürk"), QStringLiteral("von der Heide"),
                            QStringLiteral("Schmidt"), QStringLiteral("Weiß"),   QStringLiteral("Becker"),
                            QStringLiteral("von Berg"), QStringLiteral("Olsen")};

QString yearGroupName(int g) { return QStringLiteral("Jg %1").arg(5 + g); }
QString subjectCode(int s) { return QStringLiteral("S%1").arg(s, 2, 10, QLatin1Char('0')); }

class School {
public:
    School()
    {
        path_ = dir_.filePath(QStringLiteral("Velorin.rbd"));
        if (!db_.create(path_) || !schema::createSchema(db_))
            std::abort();
        fill();
        globalsModule::resetToDefaults();
        globalsModule::KurseDB = &db_;
        globalsModule::selectYearGroup(yearGroupName(4), 2016, 1);
        globalsModule::selectWorkingArea(1);
        for (int s = 0; s < SubjectCount; ++s)
            globalsModule::faechernamNgk[s + 1] = subjectCode(s);
        globalsModule::FachanzahlNgk = SubjectCount;
    }

private:
    void fill()
    {
        db_.begin();
        for (int s = 0; s < SubjectCount; ++s)
            db_.insertRecord(QStringLiteral("Faecher"), {{QStringLiteral("FachNummer"), s + 1},
                                                         {QStringLiteral("FachKuerzel"), subjectCode(s)},
                                                         {QStringLiteral("FachName"), QStringLiteral("Fach %1").arg(s)},
                                                         {QStringLiteral("Fachart"), QStringLiteral("N")}});
        int studentNumber = 0;
        int courseNumber = 0;
        for (int g = 0; g < YearGroups; ++g) {
            const QString yearGroup = yearGroupName(g);
            for (int c = 0; c < ClassesPerYearGroup; ++c)
                db_.insertRecord(QStringLiteral("Klassen"), {{QStringLiteral("KlasseKurz"), QStringLiteral("%1%2").arg(5 + g).arg(QChar('a' + c))},
                                                             {QStringLiteral("KlasseID"), QString(QChar('a' + c))},
                                                             {QStringLiteral("Jahrgang"), yearGroup}});
            const int firstCourse = courseNumber + 1;
            for (int s = 0; s < SubjectCount; ++s) {
                for (int k = 0; k < CoursesPerSubject; ++k)
                    db_.insertRecord(QStringLiteral("Kurse"), {{QStringLiteral("KursNummer"), ++courseNumber},
                                                               {QStringLiteral("Jahrgang"), yearGroup},
                                                               {QStringLiteral("Stufe"), QStringLiteral("2016-1")},
                                                               {QStringLiteral("KursKlass"), QString(26, QLatin1Char('0'))},
                                                               {QStringLiteral("KursArt"), QStringLiteral("N")},
                                                               {QStringLiteral("FachKuerzel"), subjectCode(s)},
                                                               {QStringLiteral("KursNr"), QString::number(k + 1)},
                                                               {QStringLiteral("LehrerKuerzel"), QStringLiteral("L%1").arg(k)}});
            }
            for (int i = 0; i < StudentsPerYearGroup; ++i) {
                ++studentNumber;
                const QString schoolClass = QStringLiteral("%1%2").arg(5 + g).arg(QChar('a' + i % ClassesPerYearGroup));
                db_.insertRecord(QStringLiteral("Schueler"), {{QStringLiteral("SchNummer"), studentNumber},
                                                              {QStringLiteral("Name"), Surnames[i % 8] + QString::number(i)},
                                                              {QStringLiteral("Vorname"), QStringLiteral("Vorname%1").arg(i)},
                                                              {QStringLiteral("Jahrgang"), yearGroup},
                                                              {QStringLiteral("SchJahrgang"), QString::number(5 + g)},
                                                              {QStringLiteral("Klasse"), schoolClass}});
                for (int a = 0; a < CoursesPerStudent; ++a)
                    db_.insertRecord(QStringLiteral("KurseSch"), {{QStringLiteral("Jahrgang"), yearGroup},
                                                                  {QStringLiteral("SchNummer"), studentNumber},
                                                                  {QStringLiteral("KursNummer"), firstCourse + (i * 7 + a * 31) % 300},
                                                                  {QStringLiteral("Kursart"), QStringLiteral("N")},
                                                                  {QStringLiteral("Stufe"), QStringLiteral("2016-1")}});
            }
        }
        if (!db_.commit())
            std::abort();
    }

    QTemporaryDir dir_;
    QString path_;
    platform::Database db_;
};

School &school()
{
    static School instance;
    return instance;
}

void BM_CourseListWithSubjectNames(benchmark::State &state)
{
    school();
    platform::ListBox list;
    for (auto _ : state)
        globalsModule::OrdneKurse(list, 2);
    state.counters["courses"] = list.listCount();
}
BENCHMARK(BM_CourseListWithSubjectNames)->Unit(benchmark::kMillisecond);

void BM_CourseListWithCodes(benchmark::State &state)
{
    school();
    platform::ListBox list;
    for (auto _ : state)
        globalsModule::OrdneKurse(list, 4);
    state.counters["courses"] = list.listCount();
}
BENCHMARK(BM_CourseListWithCodes)->Unit(benchmark::kMillisecond);

void BM_MemberCountPerCourse(benchmark::State &state)
{
    school();
    QStringList numbers, kinds, names, teachers;
    globalsModule::OrdneKurse2(4, numbers, kinds, names, teachers);
    for (auto _ : state) {
        int total = 0;
        for (const QString &number : numbers)
            total += globalsModule::schuelerZahl(number.toInt());
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_MemberCountPerCourse)->Unit(benchmark::kMillisecond);

void BM_MemberCountsInOneQuery(benchmark::State &state)
{
    school();
    for (auto _ : state)
        benchmark::DoNotOptimize(globalsModule::schuelerZahlen());
}
BENCHMARK(BM_MemberCountsInOneQuery)->Unit(benchmark::kMillisecond);

void BM_StudentFilterPopupAndList(benchmark::State &state)
{
    school();
    platform::ListBox list;
    for (auto _ : state) {
        QComboBox popup;
        MenueListboxPopup::PopFuellSch(popup);
        MenueListboxPopup::PopSchAuswahl(popup, list);
    }
    state.counters["students"] = list.listCount();
}
BENCHMARK(BM_StudentFilterPopupAndList)->Unit(benchmark::kMillisecond);

void BM_FullStudentList(benchmark::State &state)
{
    school();
    platform::ListBox list;
    for (auto _ : state)
        MenueListboxPopup::ListFuellSch(list);
    state.counters["students"] = list.listCount();
}
BENCHMARK(BM_FullStudentList)->Unit(benchmark::kMillisecond);

void BM_FourColumnsByName(benchmark::State &state)
{
    school();
    platform::ListBox lists[4];
    for (auto _ : state) {
        QStringList names;
        QList<int> numbers;
        globalsModule::SortiereSchueler(QStringLiteral("SELECT SchNummer FROM Schueler WHERE Jahrgang = ?"),
                                        {globalsModule::Jhrg}, names, numbers);
        int index = -1;
        int column = 0;
        for (int limit : {34, 69, 104, 400})
            MenueListboxPopup::eintrag2(limit, numbers, lists[column++], index);
    }
}
BENCHMARK(BM_FourColumnsByName)->Unit(benchmark::kMillisecond);

void BM_FourColumnsByClass(benchmark::State &state)
{
    school();
    platform::ListBox lists[4];
    for (auto _ : state) {
        auto students = globalsModule::selectCurrent(
            QStringLiteral("SELECT rowid, * FROM Schueler WHERE Jahrgang = ? ORDER BY Klasse, Name, Vorname"),
            {globalsModule::Jhrg});
        int index = -1;
        int column = 0;
        for (int limit : {34, 69, 104, 400})
            MenueListboxPopup::eintrag(limit, *students, lists[column++], index);
    }
}
BENCHMARK(BM_FourColumnsByClass)->Unit(benchmark::kMillisecond);

void BM_SubjectList(benchmark::State &state)
{
    school();
    QComboBox popup;
    popup.addItem(QStringLiteral("alle"));
    platform::ListBox list;
    for (auto _ : state)
        MenueListboxPopup::PopFachAuswahl(popup, list);
}
BENCHMARK(BM_SubjectList)->Unit(benchmark::kMillisecond);

void BM_CoursesOfEveryStudent(benchmark::State &state)
{
    school();
    auto students = globalsModule::selectCurrent(QStringLiteral("SELECT SchNummer FROM Schueler WHERE Jahrgang = ?"),
                                                 {globalsModule::Jhrg});
    for (auto _ : state) {
        QStringList numbers, kinds, names, teachers, unused;
        for (students->moveFirst(); !students->eof(); students->moveNext())
            globalsModule::KurseSch(int(students->integer(1)), numbers, kinds, names, teachers, unused);
    }
}
BENCHMARK(BM_CoursesOfEveryStudent)->Unit(benchmark::kMillisecond);

void BM_ClassMaskOfEveryCourse(benchmark::State &state)
{
    school();
    QStringList numbers, kinds, names, teachers;
    globalsModule::OrdneKurse2(4, numbers, kinds, names, teachers);
    for (auto _ : state) {
        for (const QString &number : numbers)
            globalsModule::KlassEintragen(number.toInt());
    }
}
BENCHMARK(BM_ClassMaskOfEveryCourse)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
