#include "course_lists.h"

#include "core/current_database.h"
#include "core/name_lookups.h"
#include "core/text_helpers.h"

#include <QHash>
#include <QList>
#include <QSet>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>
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

// The positions of the courses (in the order read) grouped by code, the groups in the order of a
// subject list: codes compared whole, letter case ignored.
class CoursesByCode {
public:
    // The next course read has this code.
    void add(const QString &code, bool codeAsBefore)
    {
        if (!codeAsBefore) {
            const auto [group, added] = groupOfCode_.try_emplace(caseFoldedKey(code), int(groupSizes_.size()));
            if (added)
                groupSizes_.push_back(0);
            group_ = group->second;
        }
        groupOfCourse_.push_back(group_);
        ++groupSizes_[size_t(group_)];
    }

    QList<qsizetype> inOrderOf(const QStringList &subjects) const
    {
        // The courses of each group one after another, in the order read.
        std::vector<qsizetype> start(groupSizes_.size() + 1, 0);
        for (size_t group = 0; group < groupSizes_.size(); ++group)
            start[group + 1] = start[group] + groupSizes_[group];
        std::vector<qsizetype> grouped(groupOfCourse_.size());
        std::vector<qsizetype> next(start.begin(), start.end() - 1);
        for (size_t course = 0; course < groupOfCourse_.size(); ++course)
            grouped[size_t(next[size_t(groupOfCourse_[course])]++)] = qsizetype(course);
        QList<qsizetype> order;
        order.reserve(qsizetype(groupOfCourse_.size()));
        for (const QString &subject : subjects) {
            const auto found = groupOfCode_.find(caseFoldedKey(subject));
            if (found == groupOfCode_.end())
                continue;
            const size_t group = size_t(found->second);
            for (qsizetype i = start[group]; i < start[group + 1]; ++i)
                order.append(grouped[size_t(i)]);
        }
        return order;
    }

private:
    std::unordered_map<std::u32string, int> groupOfCode_;
    std::vector<int> groupOfCourse_;
    std::vector<qsizetype> groupSizes_;
    int group_ = 0;
};

bool isAscii(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; });
}

// A field's text as the UTF-8 bytes of the text RecordSet::text makes: bytes other than plain
// ASCII go through a text and back, so two keys are equal exactly when their texts are.
std::string courseListFieldKey(const platform::RecordSet &rows, int position)
{
    const std::optional<QByteArrayView> bytes = rows.textBytes(position);
    if (bytes && isAscii(*bytes))
        return std::string(bytes->data(), size_t(bytes->size()));
    const QByteArray utf8 = rows.text(position).toUtf8();
    return std::string(utf8.constData(), size_t(utf8.size()));
}

// The subject table's names by code (the first row of a code, as SubjectNames has them), read
// once per list; a name is made into a text only when a course asks for its code.
class CourseListSubjects {
public:
    explicit CourseListSubjects(platform::Database &db)
        : rows_(db.select(QStringLiteral("SELECT FachKuerzel, FachName FROM Faecher ORDER BY rowid")))
    {
        if (!rows_)
            return;
        subjects_.reserve(size_t(rows_->rowCount()));
        for (; !rows_->eof(); rows_->moveNext()) {
            const std::optional<QByteArrayView> name = rows_->textBytes(2);
            subjects_.push_back({courseListFieldKey(*rows_, 1), name.value_or(QByteArrayView()),
                                 name ? QString() : rows_->text(2)});
        }
        std::stable_sort(subjects_.begin(), subjects_.end(),
                         [](const Subject &a, const Subject &b) { return a.code < b.code; });
        subjects_.erase(std::unique(subjects_.begin(), subjects_.end(),
                                    [](const Subject &a, const Subject &b) { return a.code == b.code; }),
                        subjects_.end());
    }
    // The names point into the rows read.
    CourseListSubjects(const CourseListSubjects &) = delete;
    CourseListSubjects &operator=(const CourseListSubjects &) = delete;

    // The name of the code in the course row's field; nothing for a code without a subject.
    std::optional<QString> name(const platform::RecordSet &courses, int position) const
    {
        const std::string code = courseListFieldKey(courses, position);
        const auto found = std::lower_bound(subjects_.begin(), subjects_.end(), code,
                                            [](const Subject &subject, const std::string &key) { return subject.code < key; });
        if (found == subjects_.end() || found->code != code)
            return std::nullopt;
        return found->otherName.isNull() ? QString::fromUtf8(found->nameBytes) : found->otherName;
    }

private:
    struct Subject {
        std::string code;
        QByteArrayView nameBytes;   // in rows_
        QString otherName;          // a name that is no text, as RecordSet::text makes it
    };
    std::optional<platform::RecordSet> rows_;
    std::vector<Subject> subjects_;
};

const QString CoursesOfYearGroup = QStringLiteral(
    "SELECT KursNummer, KursArt, FachKuerzel, KursNr, LehrerKuerzel FROM Kurse WHERE Jahrgang = ? AND Stufe = ? AND "
    "KursArt = ?");
enum CourseColumn { NumberColumn = 1, KindColumn, CodeColumn, LabelColumn, TeacherColumn };

// What a list wants of each course besides number, kind, code and teacher.
struct CourseTexts {
    std::optional<int> naming;   // the name by this naming mode
    bool parts = false;          // the label and the subject's name
};

// The name of a course: the subject part and a blank, then the label, made in one step.
QString courseListName(const QString &prefix, const platform::RecordSet &rows)
{
    const std::optional<QByteArrayView> label = rows.textBytes(LabelColumn);
    if (!label || !isAscii(*label))
        return prefix + rows.text(LabelColumn);
    QString name(prefix.size() + label->size(), Qt::Uninitialized);
    QChar *out = std::copy(prefix.cbegin(), prefix.cend(), name.data());
    for (char c : *label)
        *out++ = QLatin1Char(c);
    return name;
}

// A course as read, in the database's order; the texts that repeat are shared.
struct CourseRead {
    const platform::RecordSet &row;
    qint64 number;
    const QString &kind;
    const QString &code;
    const QString &teacher;
    QString name;                         // by the naming mode, when one is given
    const std::optional<QString> &subject;   // the subject's name, when wanted and found
};

// Reads the courses of the year group, half-year and kind, hands each to `take` and answers
// their positions in the order of the subject list; nothing when the read fails.
// Every selected course is named by `naming` when one is given, also one that the subject list
// then leaves out, so a code without a subject is reported once per course, whatever the list
// holds.
std::optional<QList<qsizetype>> readCourses(platform::Database &db, const QString &yearGroup,
                                            const QString &halfYearKey, const QString &kind,
                                            const QStringList &subjectList, const CourseTexts &wanted,
                                            const std::function<void(CourseRead &&)> &take)
{
    auto rows = db.select(CoursesOfYearGroup, {yearGroup, halfYearKey, kind});
    if (!rows)
        return std::nullopt;
    const bool bySubject = wanted.naming && (*wanted.naming == 2 || *wanted.naming == 5);
    std::optional<CourseListSubjects> subjects;
    if (bySubject || wanted.parts)
        subjects.emplace(db);
    // Kind and code repeat from course to course, teacher codes recur: each text is made once.
    platform::RunOfTexts kindRun(KindColumn), codeRun(CodeColumn);
    platform::SharedTexts teachers(TeacherColumn);
    CoursesByCode byCode;
    // The courses of one subject mostly follow each other, so the key and subject of a code
    // are made once for such a run.
    bool first = true;
    QString code;
    std::optional<QString> subject;
    QString prefix;   // the name's subject part and a blank
    for (; !rows->eof(); rows->moveNext()) {
        const QString &kindText = kindRun.of(*rows);
        const QString &codeText = codeRun.of(*rows);
        const bool codeAsBefore = !first && codeText == code;
        first = false;
        if (!codeAsBefore) {
            code = codeText;
            // A course stored without a subject names none (and is reported as none).
            subject.reset();
            if (subjects && !code.isEmpty())
                subject = subjects->name(*rows, CodeColumn);
            if (bySubject)
                prefix = subject.value_or(code) + QLatin1Char(' ');
            else if (wanted.naming)
                prefix = (*wanted.naming == 4 ? code : FachKurz(code.trimmed())) + QLatin1Char(' ');
        }
        // A code without a subject is reported for every course; an empty code is not.
        if (bySubject && !subject)
            missingSubject(code);
        byCode.add(code, codeAsBefore);
        take({*rows, rows->integer(NumberColumn), kindText, code, teachers.of(*rows),
              wanted.naming ? courseListName(prefix, *rows) : QString(), subject});
    }
    return byCode.inOrderOf(subjectList);
}

// The courses read, in the list's order; most lists already hold them in that order.
template <typename Course>
QList<Course> inListOrder(QList<Course> &&read, const std::optional<QList<qsizetype>> &order)
{
    if (!order)
        return {};
    bool asRead = order->size() == read.size();
    for (qsizetype i = 0; asRead && i < order->size(); ++i)
        asRead = order->at(i) == i;
    if (asRead)
        return std::move(read);
    QList<Course> courses;
    courses.reserve(order->size());
    for (qsizetype i : *order)
        courses.append(read.at(i));
    return courses;
}

} // namespace

QList<QStringList> courseListRows(platform::Database &db, const QString &yearGroup, const QString &halfYearKey,
                                  const QString &kind, const QStringList &subjects, int naming)
{
    QList<QStringList> read;
    const auto order = readCourses(db, yearGroup, halfYearKey, kind, subjects, {naming, false},
                                   [&read](CourseRead &&course) {
                                       if (read.isEmpty())
                                           read.reserve(course.row.rowCount());
                                       QStringList row;
                                       row.reserve(4);
                                       row.append(decimalText(course.number));
                                       row.append(course.kind);
                                       row.append(std::move(course.name));
                                       row.append(course.teacher);
                                       read.append(std::move(row));
                                   });
    return inListOrder(std::move(read), order);
}

void OrdneKurse2(platform::Database &db, const QString &yearGroup, const QString &halfYearKey, const QString &kind,
                 const QStringList &subjects, int naming, QStringList &numbers, QStringList &kinds, QStringList &names,
                 QStringList &teachers)
{
    const QList<QStringList> rows = courseListRows(db, yearGroup, halfYearKey, kind, subjects, naming);
    for (QStringList *list : {&numbers, &kinds, &names, &teachers})
        list->reserve(list->size() + rows.size());
    for (const QStringList &row : rows) {
        numbers.append(row.at(0));
        kinds.append(row.at(1));
        names.append(row.at(2));
        teachers.append(row.at(3));
    }
}

QList<CourseOfList> coursesOfList(platform::Database &db, const QString &yearGroup, const QString &halfYearKey,
                                  const QString &kind, const QStringList &subjects)
{
    QList<CourseOfList> read;
    const auto order = readCourses(db, yearGroup, halfYearKey, kind, subjects, {std::nullopt, true},
                                   [&read](CourseRead &&course) {
                                       if (read.isEmpty())
                                           read.reserve(course.row.rowCount());
                                       read.append({course.number, course.kind, course.code,
                                                    course.row.text(LabelColumn), course.teacher, course.subject});
                                   });
    return inListOrder(std::move(read), order);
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
