/*
 * Turns named values into table rows for tests. Each row struct has a method that pairs its fields
 * with the German column names and hands the pairs to insertSet(), which drops the unset ones and
 * passes the rest to the SchoolDatabase. The short forms build such a struct from plain arguments
 * and call the overload that takes it, so each table's column names stand in one place. No row is
 * checked against another here: a test has to use matching student, course and year group values
 * itself.
 */
#pragma once

#include "support/school_database.h"

#include <QString>
#include <QVariant>

// Short ways to put the rows of a small school into a test database: one form per table with
// its columns in the table's order (set them by name: `add.student({.number = 1, ...})`); a
// column left unset is not written and stays NULL. The short forms below fill the columns
// most tests need.
struct SchoolRows {
    // Only a reference, so the database must outlive this object. As the sole data member it is
    // set by aggregate initialisation, as in `SchoolRows add{school}`.
    SchoolDatabase &school;

    // Designated initialisers must follow the order of declaration, so moving a field breaks the
    // callers that name it. `yearLabel` goes to SchJahrgang ("9") and `yearGroup` to Jahrgang ("Jg
    // 9"); the two are easily confused.
    struct Student {
        QVariant number{}, firstName{}, surname{}, gender{}, birthDate{}, yearLabel{}, yearGroup{}, schoolClass{},
            telephone{}, notes{}, email{};
    };
    // `student` takes the student's number, the value that Student::number writes to SchNummer.
    struct SupportSubject {
        QVariant student{}, yearGroup{}, halfYear{}, subject{}, teacher{};
    };
    struct Subject {
        QVariant number{}, name{}, code{}, kind{}, addition{}, place{};
    };
    struct Teacher {
        QVariant number{}, code{}, salutation{}, title{}, surname{}, firstName{};
    };
    // The two code fields go to JahrgFaecherF and JahrgFaecherN. There is no short form for this
    // table, nor for teachers.
    struct YearGroup {
        QVariant number{}, name{}, startYear{}, supportCodes{}, electiveCodes{};
    };
    // For class "9a" the short name is "9a" and the letter "a"; students refer to the class by the
    // short name.
    struct SchoolClass {
        QVariant number{}, shortName{}, letter{}, yearGroup{}, tutor{};
    };
    // `number` is the KursNummer that assignments refer to, while `label` is the separate KursNr
    // column. `code` holds the subject's code, not one of the course's own.
    struct Course {
        QVariant number{}, yearGroup{}, halfYear{}, classMask{}, kind{}, code{}, label{}, teacher{}, place{}, addition{},
            time{}, day{};
    };
    // Joins a student to a course by their numbers and repeats year group, kind and half-year,
    // which also stand in the course's row. Nothing copies them over, so a test that wants them
    // equal has to give them twice.
    struct Assignment {
        QVariant yearGroup{}, student{}, course{}, kind{}, halfYear{};
    };

    // Shares its name with the short form below. A single braced argument can only mean this one,
    // because the short form needs at least four.
    void student(const Student &row)
    {
        insertSet(QStringLiteral("Schueler"), {{QStringLiteral("SchNummer"), row.number},
                                               {QStringLiteral("Vorname"), row.firstName},
                                               {QStringLiteral("Name"), row.surname},
                                               {QStringLiteral("Geschl"), row.gender},
                                               {QStringLiteral("Gebtag"), row.birthDate},
                                               {QStringLiteral("SchJahrgang"), row.yearLabel},
                                               {QStringLiteral("Jahrgang"), row.yearGroup},
                                               {QStringLiteral("Klasse"), row.schoolClass},
                                               {QStringLiteral("Telefon"), row.telephone},
                                               {QStringLiteral("Notiz"), row.notes},
                                               {QStringLiteral("email"), row.email}});
    }

    void supportSubject(const SupportSubject &row)
    {
        insertSet(QStringLiteral("Foerdern"), {{QStringLiteral("SchNummer"), row.student},
                                               {QStringLiteral("Jahrgang"), row.yearGroup},
                                               {QStringLiteral("Stufe"), row.halfYear},
                                               {QStringLiteral("Fach"), row.subject},
                                               {QStringLiteral("Lehrer"), row.teacher}});
    }

    void subject(const Subject &row)
    {
        insertSet(QStringLiteral("Faecher"), {{QStringLiteral("FachNummer"), row.number},
                                              {QStringLiteral("FachName"), row.name},
                                              {QStringLiteral("FachKuerzel"), row.code},
                                              {QStringLiteral("Fachart"), row.kind},
                                              {QStringLiteral("FachZusatz"), row.addition},
                                              {QStringLiteral("FachOrt"), row.place}});
    }

    void teacher(const Teacher &row)
    {
        insertSet(QStringLiteral("Lehrer"), {{QStringLiteral("LehrerNummer"), row.number},
                                             {QStringLiteral("LehrerKuerzel"), row.code},
                                             {QStringLiteral("LehrerAnrede"), row.salutation},
                                             {QStringLiteral("LehrerTitel"), row.title},
                                             {QStringLiteral("LehrerName"), row.surname},
                                             {QStringLiteral("LehrerVorName"), row.firstName}});
    }

    void yearGroup(const YearGroup &row)
    {
        insertSet(QStringLiteral("Jahrgaenge"), {{QStringLiteral("JahrgNummer"), row.number},
                                                 {QStringLiteral("Jahrgang"), row.name},
                                                 {QStringLiteral("Jahr"), row.startYear},
                                                 {QStringLiteral("JahrgFaecherF"), row.supportCodes},
                                                 {QStringLiteral("JahrgFaecherN"), row.electiveCodes}});
    }

    void schoolClass(const SchoolClass &row)
    {
        insertSet(QStringLiteral("Klassen"), {{QStringLiteral("KlassNummer"), row.number},
                                              {QStringLiteral("KlasseKurz"), row.shortName},
                                              {QStringLiteral("KlasseID"), row.letter},
                                              {QStringLiteral("Jahrgang"), row.yearGroup},
                                              {QStringLiteral("Tutor"), row.tutor}});
    }

    void course(const Course &row)
    {
        insertSet(QStringLiteral("Kurse"), {{QStringLiteral("KursNummer"), row.number},
                                            {QStringLiteral("Jahrgang"), row.yearGroup},
                                            {QStringLiteral("Stufe"), row.halfYear},
                                            {QStringLiteral("KursKlass"), row.classMask},
                                            {QStringLiteral("KursArt"), row.kind},
                                            {QStringLiteral("FachKuerzel"), row.code},
                                            {QStringLiteral("KursNr"), row.label},
                                            {QStringLiteral("LehrerKuerzel"), row.teacher},
                                            {QStringLiteral("KursOrt"), row.place},
                                            {QStringLiteral("KursZusatz"), row.addition},
                                            {QStringLiteral("KursZeit"), row.time},
                                            {QStringLiteral("KursTag"), row.day}});
    }

    void assignment(const Assignment &row)
    {
        // The kind's column is written Kursart in this table and KursArt in Kurse.
        insertSet(QStringLiteral("KurseSch"), {{QStringLiteral("Jahrgang"), row.yearGroup},
                                               {QStringLiteral("SchNummer"), row.student},
                                               {QStringLiteral("KursNummer"), row.course},
                                               {QStringLiteral("Kursart"), row.kind},
                                               {QStringLiteral("Stufe"), row.halfYear}});
    }

    // The short forms.

    void student(int number, const QString &surname, const QString &firstName, const QString &schoolClass,
                 const QString &yearGroup = QStringLiteral("Jg 9"), const QString &yearLabel = QStringLiteral("9"),
                 const QString &telephone = QString())
    {
        // The short form takes the surname before the first name, the reverse of the struct, and
        // naming the fields keeps them from being swapped. A telephone left at its default still
        // counts as set, because a QVariant holding a null QString is valid; gender, birth date,
        // notes and email are left out of the insert.
        student({.number = number,
                 .firstName = firstName,
                 .surname = surname,
                 .yearLabel = yearLabel,
                 .yearGroup = yearGroup,
                 .schoolClass = schoolClass,
                 .telephone = telephone});
    }

    void schoolClass(const QString &shortName, const QString &letter, const QString &yearGroup = QStringLiteral("Jg 9"))
    {
        // The class number and the tutor stay unset, so KlassNummer is not part of the insert.
        schoolClass({.shortName = shortName, .letter = letter, .yearGroup = yearGroup});
    }

    void subject(int number, const QString &code, const QString &name, const QString &kind)
    {
        // Code comes before name in the arguments but after it in the struct.
        subject({.number = number, .name = name, .code = code, .kind = kind});
    }

    // The defaults for kind, half-year and year group are the same as those of the short
    // assignment() below, so a course and an assignment made without them agree. Change them
    // together.
    void course(int number, const QString &code, const QString &label, const QString &kind = QStringLiteral("N"),
                const QString &teacher = QString(), const QString &halfYear = QStringLiteral("2016-1"),
                const QString &yearGroup = QStringLiteral("Jg 9"), const QString &mask = QString(26, QLatin1Char('0')))
    {
        // Place, addition, time and day stay unset. The teacher is written even when left at its
        // default, like the telephone of a student.
        course({.number = number,
                .yearGroup = yearGroup,
                .halfYear = halfYear,
                .classMask = mask,
                .kind = kind,
                .code = code,
                .label = label,
                .teacher = teacher});
    }

    // Both numbers are plain ints, so swapping student and course compiles without complaint.
    // Inside the body these parameters hide the methods of the same names.
    void assignment(int student, int course, const QString &kind = QStringLiteral("N"),
                    const QString &halfYear = QStringLiteral("2016-1"), const QString &yearGroup = QStringLiteral("Jg 9"))
    {
        assignment({.yearGroup = yearGroup, .student = student, .course = course, .kind = kind, .halfYear = halfYear});
    }

private:
    // Inserts the columns whose value is set.
    void insertSet(const QString &table, const platform::Columns &columns)
    {
        platform::Columns set;
        for (const auto &column : columns) {
            // Only a default-constructed QVariant is invalid; 0, false and an empty string are
            // values and get written. `student({.number = 5})` arrives here with eleven pairs and
            // leaves with one. To write an empty text on purpose, pass an empty QString.
            if (column.second.isValid())
                set.append(column);
        }
        // The remaining columns keep their order. A row with nothing set is still passed on, with
        // an empty list.
        school.insert(table, set);
    }
};
