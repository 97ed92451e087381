/*
 * Builds one German sentence per student about the courses taken and writes it to a text file of
 * its own. exportRemarks drives the work: for each student it reads the names, then the course
 * assignments, and turns the assigned courses that are also selected into subject names.
 * remarkSentence joins these names into the sentence, and fileName supplies the name of the file.
 * A lookup table of courses and the set of file names given out are shared by the students of one
 * call.
 */
#include "report_remarks.h"

#include "core/name_lookups.h"
#include "platform/database.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/safe_file_names.h"
#include "platform/text_files.h"

#include <QHash>
#include <QSet>

#include <optional>

namespace reportremarks {

namespace {

// Ignores letter case, so "fk:Chemie" counts too. A name shorter than three characters is compared
// as it is and does not match.
bool isResearchCourse(const QString &name)
{
    return name.left(3).compare(QLatin1String("Fk:"), Qt::CaseInsensitive) == 0;
}

// Expects a name that isResearchCourse accepts, as the first three characters are cut without a
// test: "Fk: Chemie" gives "Chemie".
QString researchName(const QString &name)
{
    return name.mid(3).trimmed();
}

// Leaves the sentence open after the closing quote; remarkSentence adds the ending and any further
// names. The order of the tests matters: an area other than 1 wins over the project week, and the
// project week wins over the "Fk:" prefix, which then stays in the name.
QString opening(const QString &firstName, const QString &name, int area, const Options &options)
{
    if (area != 1)
        return firstName + QStringLiteral(" hat am Förderkurs '") + name + QLatin1Char('\'');
    if (options.projectWeek)
        return firstName + QStringLiteral(" hat in der Projektwoche am Projekt '") + name + QLatin1Char('\'');
    if (isResearchCourse(name))
        return firstName + QStringLiteral(" hat am Forscherkurs '") + researchName(name) + QLatin1Char('\'');
    return firstName + QStringLiteral(" hat am Neigungskurs '") + name + QLatin1Char('\'');
}

// Changes nothing when the text is absent, so the caller can try all three course phrases without
// knowing which one the opening holds. Only the first hit is replaced because the fixed phrase
// stands before the quoted course names.
void replaceFirst(QString &text, const QString &from, const QString &to)
{
    const qsizetype at = text.indexOf(from);
    if (at >= 0)
        text.replace(at, from.size(), to);
}

} // namespace

// Keeps a complete sentence after each name and reopens it for the next one. With area 1, no
// options and the names "Theater" and "Chor", the first round gives "Anna hat am Neigungskurs
// 'Theater' teilgenommen.", the second "Anna hat an den Neigungskursen 'Theater' und 'Chor'
// teilgenommen."
QString remarkSentence(const QString &firstName, const QStringList &subjectNames, int area, const Options &options)
{
    QString sentence;
    int counted = 0;
    for (const QString &name : subjectNames) {
        if (name.isEmpty())
            continue;
        // Counts the names used, not the list position, so an empty name at the front does not
        // cost the sentence its opening.
        if (counted == 0) {
            sentence = opening(firstName, name, area, options);
        } else {
            replaceFirst(sentence, QStringLiteral("am Neigungskurs"), QStringLiteral("an den Neigungskursen"));
            replaceFirst(sentence, QStringLiteral("am Förderkurs"), QStringLiteral("an den Förderkursen"));
            replaceFirst(sentence, QStringLiteral("am Forscherkurs"), QStringLiteral("an den Forscherkursen"));
            // The search cannot miss here, because the round of the previous name has ended the
            // sentence with this text.
            sentence.truncate(sentence.indexOf(QStringLiteral(" teilgenommen.")));
            // Repeats the conditions of opening, so a later name loses its "Fk:" prefix only where
            // a first name would.
            const bool research = area == 1 && !options.projectWeek && isResearchCourse(name);
            sentence += QStringLiteral(" und '") + (research ? researchName(name) : name) + QLatin1Char('\'');
        }
        sentence += options.commitment ? QStringLiteral(" mit Engagement teilgenommen.") : QStringLiteral(" teilgenommen.");
        ++counted;
    }
    return sentence;
}

QString fileName(const QString &surname, const QString &firstName, int area, const Options &options)
{
    const QString prefix = area != 1 ? QStringLiteral("Foerd ")
                           : options.projectWeek ? QStringLiteral("Prowo ")
                                                 : QStringLiteral("Neig ");
    QString name = surname + firstName;
    // Blanks and dots go before prefix and extension are added, so the blank in "Neig " and the
    // dot of ".txt" survive.
    name.remove(QLatin1Char(' '));
    name.remove(QLatin1Char('.'));
    return platform::safeFileName(prefix + name + QStringLiteral(".txt"));
}

QStringList exportRemarks(platform::Database &db, const WorkingContext &context, const QList<int> &students,
                          const QList<int> &selectedCourses, const QString &folder, const Options &options)
{
    QStringList written;
    QSet<QString> used;
    const globalsModule::SubjectNames subjects;
    // Remembers courses that were not found as well, so a course is looked up once per call,
    // however many students take it.
    QHash<int, std::optional<QString>> subjectOfCourse;   // none: no such course
    for (int student : students) {
        const auto person = db.select(
            QStringLiteral("SELECT rowid, Name, Vorname FROM Schueler WHERE SchNummer = ? ORDER BY rowid"), {student});
        const QString surname = person && !person->eof() ? person->text(QStringLiteral("Name")) : QString();
        const QString firstName = person && !person->eof() ? person->text(QStringLiteral("Vorname")) : QString();
        // The rowid order of the assignments becomes the order of the courses in the sentence.
        auto assignments = db.select(QStringLiteral("SELECT rowid, KursNummer FROM KurseSch WHERE SchNummer = ? AND "
                                                    "Jahrgang = ? AND Stufe = ? AND Kursart = ? ORDER BY rowid"),
                                     {student, context.yearGroup, context.halfYearKey, context.kind});
        QStringList names;
        for (; assignments && !assignments->eof(); assignments->moveNext()) {
            const int course = int(assignments->integer(QStringLiteral("KursNummer")));
            // Goes on after a match: with the selected courses 7, 8, 7 an assignment to course 7
            // adds its name twice.
            for (int selected : selectedCourses) {
                if (selected != course)
                    continue;
                if (!subjectOfCourse.contains(course)) {
                    const auto row = db.select(QStringLiteral("SELECT rowid, FachKuerzel FROM Kurse WHERE KursNummer = ? "
                                                              "ORDER BY rowid"),
                                               {course});
                    subjectOfCourse.insert(course, row && !row->eof() ? std::optional(row->text(QStringLiteral("FachKuerzel")))
                                                                      : std::nullopt);
                }
                const std::optional<QString> code = subjectOfCourse.value(course);
                // An unknown course adds an empty name, which remarkSentence passes over.
                names << (code ? subjects.name(*code) : QString());
            }
        }
        const QString sentence = remarkSentence(firstName, names, context.area, options);
        // Leaves before a file name is taken, so a student without a counted course uses up no
        // name and gets no file.
        if (sentence.isEmpty())
            continue;
        const QString path =
            platform::childPath(folder, platform::unusedFileName(fileName(surname, firstName, context.area, options), used));
        if (!platform::writeTextFile(path, sentence + QLatin1Char('\r'))) {
            platform::dialogs().message(
                QStringLiteral("Speichern nicht möglich: Fehlerhafter Dateiname, Speicherplatz reicht nicht bzw. ist "
                               "schreibgeschützt?"));
            // Files written before the failure stay in the folder and in the answer; the students
            // after it are not tried.
            break;
        }
        written.append(path);
    }
    return written;
}

} // namespace reportremarks
