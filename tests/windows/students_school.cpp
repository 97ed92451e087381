/*
 * Fills a small school database for the student tests and reads back what the code under test has
 * stored. The constructor sets the global year group and half-year and adds the year group,
 * classes and subjects; each test then adds its own students, courses and assignments. Rows go in
 * through the row builder and come out through plain selects, so the checks do not depend on the
 * loading code being tested. The globals outlive a test, which is why the destructor resets them.
 */
#include "students_school.h"

#include "core/globals.h"

#include <QStringList>

StudentSchoolTest::StudentSchoolTest()
{
    globalsModule::Jhrg = QStringLiteral("9a");
    globalsModule::stufe = QStringLiteral("2016-1");
    globalsModule::Jahr = 2016;
    globalsModule::Hj = 1;
    add.yearGroup({.number = 1, .name = QStringLiteral("9a"), .startYear = QStringLiteral("2016")});
    int number = 1;
    for (const char *cls : {"9a", "9b"}) {
        // The letter follows the number: 1 gives "a" and 2 gives "b".
        add.schoolClass({.number = number,
                         .shortName = QString::fromLatin1(cls),
                         .letter = QString(QChar(u'a' + number - 1)),
                         .yearGroup = QStringLiteral("9a")});
        ++number;
    }
    const QList<QPair<QString, QString>> subjects{{"Deu", "Deutsch"}, {"Mat", "Mathematik"}, {"Eng", "Englisch"},
                                                  {"Mus", "Musik"},   {"Kun", "Kunst"}};
    number = 1;
    for (const auto &[code, name] : subjects)
        add.subject({.number = number++, .name = name, .code = code, .kind = QStringLiteral("N")});
}

StudentSchoolTest::~StudentSchoolTest()
{
    globalsModule::resetToDefaults();
}

void StudentSchoolTest::addStudent(const Student &student)
{
    add.student({.number = student.number,
                 .firstName = student.firstName,
                 .surname = student.name,
                 .gender = QStringLiteral("w"),
                 .birthDate = student.birthDate,
                 .yearLabel = student.yearLabel,
                 .yearGroup = student.yearGroup,
                 .schoolClass = student.schoolClass,
                 .telephone = QStringLiteral("0123"),
                 .notes = student.notes,
                 .email = QStringLiteral("a@b.de")});
}

int StudentSchoolTest::addCourse(const QString &kind, const QString &code, const QString &teacher,
                                 const QString &halfYearKey)
{
    // Numbers start at 1 in each test and go up by one per course. The number is also part of the
    // place, so the second course is in "Raum 2".
    const int number = nextCourse_++;
    add.course({.number = number,
                .yearGroup = QStringLiteral("9a"),
                .halfYear = halfYearKey,
                .kind = kind,
                .code = code,
                .label = QStringLiteral("1"),
                .teacher = teacher,
                .place = QStringLiteral("Raum ") + QString::number(number),
                .time = QStringLiteral("13:30"),
                .day = QStringLiteral("Mo")});
    return number;
}

void StudentSchoolTest::assign(int student, int course, const QString &kind, const QString &halfYearKey)
{
    // The course is not looked up first, so a test can assign a number that belongs to no course.
    add.assignment(student, course, kind, halfYearKey, QStringLiteral("9a"));
}

void StudentSchoolTest::addSupportSubject(int student, const QString &subject, const QString &teacher,
                                          const QString &halfYearKey)
{
    add.supportSubject({.student = student,
                        .yearGroup = QStringLiteral("9a"),
                        .halfYear = halfYearKey,
                        .subject = subject,
                        .teacher = teacher});
}

QString StudentSchoolTest::storedText(const QString &sql, const QVariantList &params)
{
    const auto rows = school.db().select(sql, params);
    // A failed select gives the same text as one without rows. Columns are counted from 1.
    if (!rows || rows->eof())
        return QStringLiteral("<keine Zeile>");
    return rows->text(1);
}

int StudentSchoolTest::rowCount(const QString &sql, const QVariantList &params)
{
    const auto rows = school.db().select(sql, params);
    // A failed select gives -1, so a check for 0 rows cannot pass because of a mistake in the SQL.
    return rows ? rows->rowCount() : -1;
}

QString StudentSchoolTest::supportSubjects(int student, const QString &halfYearKey)
{
    auto rows = school.db().select(
        QStringLiteral("SELECT Fach, Lehrer FROM Foerdern WHERE SchNummer = ? AND Stufe = ? ORDER BY rowid"),
        {student, halfYearKey});
    QStringList subjects;
    // The teacher is tested for NULL first, since its text alone would not tell NULL from an empty
    // entry. A failed select leaves the list empty, just like a student without support subjects.
    for (; rows && !rows->eof(); rows->moveNext())
        subjects << rows->text(1) + QLatin1Char('/') + (rows->value(2).isNull() ? QStringLiteral("-") : rows->text(2));
    return subjects.join(QLatin1Char(','));
}
