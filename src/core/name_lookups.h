#pragma once

#include <QHash>
#include <QString>

#include <optional>

namespace platform {
class Database;
}

// Names for the keys the database stores: subjects, teachers, students and courses.
// Each lookup reads the current database; none changes it.
namespace globalsModule {

// The subject's name for its code. A code without a subject shows "Datenfehler" with
// the code and answers the code itself. An empty code (a course stored without a subject)
// names no subject: nothing is looked up or shown, and the answer is empty.
QString Fachname(const QString &code);
QString Fachname(platform::Database &db, const QString &code);
// What a lookup answers for a code without a subject: the same message, and the code itself;
// for an empty code no message.
QString missingSubject(const QString &code);
// The subject names of the whole table, read once at the first name asked, for lists
// that name many courses. `name` answers as Fachname does, with the same message for a
// code without a subject.
class SubjectNames {
public:
    // Reads the current database, or the given one.
    SubjectNames() = default;
    explicit SubjectNames(platform::Database &db) : db_(&db) {}

    QString name(const QString &code) const;

private:
    platform::Database *db_ = nullptr;
    mutable std::optional<QHash<QString, QString>> names_;
};

// The same lookup for the course set-up window.
QString FachnameN(const QString &code);

// "Herr Dr. Meyer" (salutation, blank, title and surname) or, without a salutation,
// "Hans Meyer"; the code itself when no teacher has it.
QString lehrername(const QString &code);
QString lehrername(platform::Database &db, const QString &code);
// The teachers' names of the whole table, read once at the first name asked, for lists that
// name many teachers; `name` answers as lehrername does.
class TeacherNames {
public:
    TeacherNames() = default;
    explicit TeacherNames(platform::Database &db) : db_(&db) {}

    QString name(const QString &code) const;

private:
    platform::Database *db_ = nullptr;
    mutable std::optional<QHash<QString, QString>> names_;
};

// The short form of a subject text in course lists: "Dar..." -> "Darst.Spiel",
// "Bilden..." -> "Kunst", any other text unchanged.
QString FachKurz(const QString &text);

// A student's name by number, in the forms of core/name_forms.h; empty name parts for a
// number without a student.
QString SchuelerName(int number);    // "v.d.Heide, A."
QString SchuelerName2(int number);   // "v.d.Heide, Anna (9b)"
QString SchuelerName3(int number);   // "v.d.Heide, Anna"
QString SchuelerName4(int number);   // "Heide, v.d., Anna"

// The course's subject name, a blank and its trimmed label ("Musik 2"); empty when no
// course has the number.
QString Kursname2(int courseNumber);

} // namespace globalsModule
