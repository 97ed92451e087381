#include "course_lists.h"

#include "core/current_database.h"
#include "core/name_lookups.h"
#include "core/text_helpers.h"

#include <QHash>
#include <QList>
#include <QSet>

#include <optional>
#include <unordered_map>

namespace globalsModule {

namespace {

struct Course {
    QString number;
    QString kind;
    QString code;
    QString label;
    QString teacher;
    QString name;   // by the naming mode of the list being built
    qint64 id = 0;  // the number as stored
};

// The positions of a course row's columns, found once per record set.
struct CourseColumns {
    explicit CourseColumns(const platform::RecordSet &rows)
        : number(rows.columnIndex(QStringLiteral("KursNummer"))), kind(rows.columnIndex(QStringLiteral("KursArt"))),
          code(rows.columnIndex(QStringLiteral("FachKuerzel"))), label(rows.columnIndex(QStringLiteral("KursNr"))),
          teacher(rows.columnIndex(QStringLiteral("LehrerKuerzel")))
    {
    }
    int number, kind, code, label, teacher;
};

Course courseOfRow(const platform::RecordSet &row, const CourseColumns &columns)
{
    const qint64 number = row.integer(columns.number);
    return {QString::number(number), row.text(columns.kind), row.text(columns.code), row.text(columns.label),
            row.text(columns.teacher), QString(), number};
}

// The subject part of a course's name.
QString subjectOfCourse(int naming, const SubjectNames &subjectNames, const QString &code)
{
    if (naming == 2 || naming == 5)
        return subjectNames.name(code);
    if (naming == 4)
        return code;
    return FachKurz(code.trimmed());
}

QString courseName(int naming, const SubjectNames &subjectNames, const QString &code, const QString &label)
{
    return subjectOfCourse(naming, subjectNames, code) + QLatin1Char(' ') + label;
}

// The first row of each course number, by number.
QHash<qint64, Course> coursesByNumber(const QList<qint64> &numbers)
{
    QHash<qint64, Course> courses;
    forEachRowIn(QStringLiteral("SELECT rowid, KursNummer, KursArt, FachKuerzel, KursNr, LehrerKuerzel FROM Kurse "
                                "WHERE KursNummer IN "),
                 QVariantList(numbers.cbegin(), numbers.cend()), [&courses](const platform::RecordSet &row) {
                     const CourseColumns columns(row);
                     const qint64 number = row.integer(columns.number);
                     if (!courses.contains(number))
                         courses.insert(number, courseOfRow(row, columns));
                 });
    return courses;
}

} // namespace

void OrdneKurse2(int naming, QStringList &numbers, QStringList &kinds, QStringList &names, QStringList &teachers,
                 const QString &kind, const QStringList &subjects, const QString &yearGroup, const QString &halfYearKey)
{
    if (KurseDB)
        OrdneKurse2(*KurseDB, yearGroup, halfYearKey, kind, subjects, naming, numbers, kinds, names, teachers);
}

namespace {

// The courses of a year group, half-year and kind as read, and the courses of each code (letter
// case ignored) in the database's order.
struct SelectedCourses {
    QList<Course> courses;
    std::unordered_map<std::u32string, QList<qsizetype>> coursesOfCode;

    // The positions of the courses of the subject list's codes, in its order.
    QList<qsizetype> inOrderOf(const QStringList &subjects) const
    {
        QList<qsizetype> order;
        order.reserve(courses.size());
        for (const QString &subject : subjects) {
            const auto found = coursesOfCode.find(caseFoldedKey(subject));
            if (found != coursesOfCode.end())
                order.append(found->second);
        }
        return order;
    }
};

// Every selected course is named by `naming` when one is given, also one that the subject list
// then leaves out, so a code without a subject is reported once per course, whatever the list
// holds. Without a naming the courses have neither name nor number text.
std::optional<SelectedCourses> selectCourses(platform::Database &db, const QString &yearGroup,
                                             const QString &halfYearKey, const QString &kind,
                                             std::optional<int> naming)
{
    auto rows = db.select(QStringLiteral("SELECT KursNummer, KursArt, FachKuerzel, KursNr, LehrerKuerzel FROM Kurse "
                                         "WHERE Jahrgang = ? AND Stufe = ? AND KursArt = ?"),
                          {yearGroup, halfYearKey, kind});
    if (!rows)
        return std::nullopt;
    const SubjectNames subjectNames;
    const CourseColumns columns(*rows);
    // Kind, code and teacher repeat from course to course: each is made once per run.
    platform::RunOfTexts kindRun(columns.kind), codeRun(columns.code), teacherRun(columns.teacher);
    SelectedCourses selected;
    QList<Course> &courses = selected.courses;
    courses.reserve(rows->rowCount());
    // The courses of one subject mostly follow each other, so the key and subject of a code
    // are made once for such a run.
    QList<qsizetype> *sameCode = nullptr;
    QString subject;
    QString prefix;   // the subject and a blank: each name is made in one step
    for (; !rows->eof(); rows->moveNext()) {
        const qint64 number = rows->integer(columns.number);
        Course course{naming ? QString::number(number) : QString(), kindRun.of(*rows), codeRun.of(*rows),
                      rows->text(columns.label), teacherRun.of(*rows), QString(), number};
        const bool codeAsBefore = sameCode && course.code == courses.constLast().code;
        // A code without a subject is looked up (and reported) again for every course.
        if (naming && (!codeAsBefore || subject == course.code)) {
            subject = subjectOfCourse(*naming, subjectNames, course.code);
            prefix = subject + QLatin1Char(' ');
        }
        if (naming)
            course.name = prefix + course.label;
        if (!codeAsBefore)
            sameCode = &selected.coursesOfCode[caseFoldedKey(course.code)];
        sameCode->append(courses.size());
        courses.append(std::move(course));
    }
    return selected;
}

} // namespace

void OrdneKurse2(platform::Database &db, const QString &yearGroup, const QString &halfYearKey, const QString &kind,
                 const QStringList &subjects, int naming, QStringList &numbers, QStringList &kinds, QStringList &names,
                 QStringList &teachers)
{
    const auto selected = selectCourses(db, yearGroup, halfYearKey, kind, naming);
    if (!selected)
        return;
    const QList<qsizetype> order = selected->inOrderOf(subjects);
    for (QStringList *list : {&numbers, &kinds, &names, &teachers})
        list->reserve(list->size() + order.size());
    for (qsizetype i : order) {
        const Course &course = selected->courses[i];
        numbers.append(course.number);
        kinds.append(course.kind);
        names.append(course.name);
        teachers.append(course.teacher);
    }
}

QList<CourseOfList> coursesOfList(platform::Database &db, const QString &yearGroup, const QString &halfYearKey,
                                  const QString &kind, const QStringList &subjects)
{
    QList<CourseOfList> answer;
    const auto selected = selectCourses(db, yearGroup, halfYearKey, kind, std::nullopt);
    if (!selected)
        return answer;
    const QList<qsizetype> order = selected->inOrderOf(subjects);
    answer.reserve(order.size());
    for (qsizetype i : order) {
        const Course &course = selected->courses[i];
        answer.append({course.id, course.kind, course.code, course.label, course.teacher});
    }
    return answer;
}

QHash<int, StudentCourses> coursesOfStudents(const QList<int> &studentNumbers, const QString &kind)
{
    // Each student's assigned course numbers, in stored order.
    // Each number once: a number asked twice must not have its rows read twice.
    QHash<int, QList<qint64>> assigned;
    QVariantList asked;
    for (int student : studentNumbers) {
        if (!assigned.contains(student)) {
            assigned.insert(student, {});
            asked.append(student);
        }
    }
    forEachRowIn(QStringLiteral("SELECT rowid, SchNummer, KursNummer FROM KurseSch WHERE Jahrgang = ? AND Stufe = ? "
                                "AND SchNummer IN "),
                 asked,
                 [&assigned](const platform::RecordSet &row) { assigned[int(row.integer(2))].append(row.integer(3)); },
                 {Jhrg, stufe});
    QSet<qint64> distinctCourses;
    for (const QList<qint64> &numbers : std::as_const(assigned))
        distinctCourses.unite(QSet<qint64>(numbers.cbegin(), numbers.cend()));
    const QList<qint64> courseNumbers(distinctCourses.cbegin(), distinctCourses.cend());
    const QHash<qint64, Course> courses = coursesByNumber(courseNumbers);
    const SubjectNames subjectNames;
    QHash<int, StudentCourses> answer;
    for (int student : studentNumbers) {
        StudentCourses &lists = answer[student];
        if (!lists.numbers.isEmpty())
            continue;   // a number asked twice
        // Each assigned course is named before its kind is compared, so a code without a
        // subject is reported for the courses of either kind.
        for (qint64 number : assigned.value(student)) {
            // An assignment whose course is gone contributes nothing.
            const auto course = courses.constFind(number);
            if (course == courses.constEnd())
                continue;
            const QString name = courseName(2, subjectNames, course->code, course->label);
            if (course->kind.compare(kind, Qt::CaseInsensitive) != 0)
                continue;
            lists.numbers.append(course->number);
            lists.kinds.append(course->kind);
            lists.names.append(name);
            lists.teachers.append(course->teacher);
        }
        if (lists.numbers.isEmpty()) {
            lists.numbers.append(QString());
            lists.kinds.append(kind);
            lists.names.append(QString());
            lists.teachers.append(QString());
        }
    }
    return answer;
}

void KurseSch(int studentNumber, QStringList &numbers, QStringList &kinds, QStringList &names, QStringList &teachers,
              QStringList &unused, const QString &kind)
{
    const StudentCourses lists = coursesOfStudents({studentNumber}, kind).value(studentNumber);
    numbers = lists.numbers;
    kinds = lists.kinds;
    names = lists.names;
    teachers = lists.teachers;
    unused.clear();
}

int schuelerZahl(int courseNumber)
{
    auto rows = selectCurrent(QStringLiteral("SELECT COUNT(*) FROM KurseSch WHERE KursNummer = ? AND Stufe = ?"),
                              {courseNumber, stufe});
    return (rows && !rows->eof()) ? int(rows->integer(1)) : 0;
}

QHash<int, int> schuelerZahlen()
{
    QHash<int, int> counts;
    auto rows = selectCurrent(
        QStringLiteral("SELECT KursNummer, COUNT(*) FROM KurseSch WHERE Stufe = ? GROUP BY KursNummer"), {stufe});
    for (; rows && !rows->eof(); rows->moveNext())
        counts.insert(int(rows->integer(1)), int(rows->integer(2)));
    return counts;
}

} // namespace globalsModule
