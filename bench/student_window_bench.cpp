// The student window at school scale: 2,000 students in five year groups, 300 courses per
// year group and half-year, 10 course assignments and 2 support subjects per student. The
// window works on a year group of 400 students.

#include "core/context_rules.h"
#include "core/globals.h"
#include "core/schema.h"
#include "platform/database.h"
#include "widgets/autolistbox.h"
#include "windows/menu/menu.h"
#include "windows/students/schuelerdaten.h"

#include <QApplication>
#include <QComboBox>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

constexpr int YearGroups = 5;
constexpr int StudentsPerYearGroup = 400;
constexpr int ClassesPerYearGroup = 10;
constexpr int SubjectCount = 60;
constexpr int CoursesPerSubject = 5;    // 300 courses per year group and half-year
constexpr int CoursesPerStudent = 10;   // 20,000 assignments
const QString HalfYear = QStringLiteral("2016-1");

const QString Surnames[] = {QStringLiteral("Müller"), QStringLiteral("Öztürk"), QStringLiteral("von der Heide"),
                            QStringLiteral("Schmidt"), QStringLiteral("O'Brien"), QStringLiteral("Becker"),
                            QStringLiteral("von Berg"), QStringLiteral("Olsen")};

QString yearGroupName(int g) { return QStringLiteral("Jg %1").arg(5 + g); }
QString subjectCode(int s) { return QStringLiteral("S%1").arg(s, 2, 10, QLatin1Char('0')); }

class School {
public:
    School()
    {
        if (!db_.create(dir_.filePath(QStringLiteral("Velorin.rbd"))) || !schema::createSchema(db_))
            std::abort();
        fill();
        globalsModule::resetToDefaults();
        globalsModule::KurseDB = &db_;
        globalsModule::selectYearGroup(yearGroupName(4), 2016, 1);
    }

private:
    void insert(const char *table, const platform::Columns &columns)
    {
        db_.insertRecord(QLatin1String(table), columns);
    }

    void fill()
    {
        db_.begin();
        for (int s = 0; s < SubjectCount; ++s)
            insert("Faecher", {{"FachNummer", s + 1}, {"FachKuerzel", subjectCode(s)},
                               {"FachName", QStringLiteral("Fach %1").arg(s)}, {"Fachart", "N"}});
        int studentNumber = 0;
        int courseNumber = 0;
        for (int g = 0; g < YearGroups; ++g) {
            const QString yearGroup = yearGroupName(g);
            for (int c = 0; c < ClassesPerYearGroup; ++c)
                insert("Klassen", {{"KlasseKurz", QStringLiteral("%1%2").arg(5 + g).arg(QChar('a' + c))},
                                   {"KlasseID", QString(QChar('a' + c))}, {"Jahrgang", yearGroup}});
            const int firstCourse = courseNumber + 1;
            for (int s = 0; s < SubjectCount; ++s) {
                for (int k = 0; k < CoursesPerSubject; ++k)
                    insert("Kurse", {{"KursNummer", ++courseNumber}, {"Jahrgang", yearGroup}, {"Stufe", HalfYear},
                                     {"KursArt", s < 50 ? "N" : "F"}, {"FachKuerzel", subjectCode(s)},
                                     {"KursNr", QString::number(k + 1)}, {"LehrerKuerzel", QStringLiteral("L%1").arg(k)},
                                     {"KursOrt", "Raum 1"}, {"KursZeit", "13:30"}, {"KursTag", "Mo"}});
            }
            for (int i = 0; i < StudentsPerYearGroup; ++i) {
                ++studentNumber;
                insert("Schueler", {{"SchNummer", studentNumber}, {"Name", Surnames[i % 8] + QString::number(i)},
                                    {"Vorname", QStringLiteral("Vorname%1").arg(i)}, {"Jahrgang", yearGroup},
                                    {"SchJahrgang", QString::number(5 + g)},
                                    {"Klasse", QStringLiteral("%1%2").arg(5 + g).arg(QChar('a' + i % ClassesPerYearGroup))},
                                    {"Gebtag", "14.03.2005"}, {"Notiz", "Notiz"}});
                for (int a = 0; a < CoursesPerStudent; ++a) {
                    const int course = firstCourse + (i * 7 + a * 31) % 300;
                    insert("KurseSch", {{"Jahrgang", yearGroup}, {"SchNummer", studentNumber}, {"KursNummer", course},
                                        {"Kursart", course - firstCourse < 250 ? "N" : "F"}, {"Stufe", HalfYear}});
                }
                for (const char *subject : {"Deu", "Mat"})
                    insert("Foerdern", {{"SchNummer", studentNumber}, {"Jahrgang", yearGroup}, {"Stufe", HalfYear},
                                        {"Fach", subject}, {"Lehrer", "MEI"}});
            }
        }
        if (!db_.commit())
            std::abort();
    }

    QTemporaryDir dir_;
    platform::Database db_;
};

School &school()
{
    static School instance;
    return instance;
}

// Creating the window fills the student list twice (the list's and the popup's opening),
// the filter popup and the letter grid.
void BM_OpenStudentWindow(benchmark::State &state)
{
    school();
    for (auto _ : state) {
        Schuelerdaten *window = Schuelerdaten::instance();
        if (window->SchuelerList()->listCount() != StudentsPerYearGroup)
            state.SkipWithError("the list does not hold the year group");
        state.PauseTiming();
        delete window;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenStudentWindow)->Unit(benchmark::kMillisecond);

// Choosing a class in the filter popup and back to every student.
void BM_FilterStudentList(benchmark::State &state)
{
    school();
    Schuelerdaten *window = Schuelerdaten::instance();
    QComboBox *popup = window->PopupWahl();
    for (auto _ : state) {
        popup->setCurrentIndex(popup->count() - 1);
        popup->setCurrentIndex(1);
    }
    delete window;
}
BENCHMARK(BM_FilterStudentList)->Unit(benchmark::kMillisecond);

// Choosing a row: the student with ten course assignments and two support subjects is read
// into the three tabs.
void BM_ShowStudent(benchmark::State &state)
{
    school();
    Schuelerdaten *window = Schuelerdaten::instance();
    Autolistbox *list = window->SchuelerList();
    int row = 0;
    for (auto _ : state) {
        list->setListIndex(row);
        row = (row + 37) % list->listCount();
    }
    delete window;
}
BENCHMARK(BM_ShowStudent)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Menu::releaseInstance();
    return 0;
}
