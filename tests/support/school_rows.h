#pragma once

#include "support/school_database.h"

#include <QString>

// Short ways to put the rows of a small school into a test database.
struct SchoolRows {
    SchoolDatabase &school;

    void student(int number, const QString &surname, const QString &firstName, const QString &schoolClass,
                 const QString &yearGroup = QStringLiteral("Jg 9"), const QString &yearLabel = QStringLiteral("9"),
                 const QString &telephone = QString())
    {
        school.insert(QStringLiteral("Schueler"), {{QStringLiteral("SchNummer"), number},
                                                   {QStringLiteral("Name"), surname},
                                                   {QStringLiteral("Vorname"), firstName},
                                                   {QStringLiteral("Klasse"), schoolClass},
                                                   {QStringLiteral("Jahrgang"), yearGroup},
                                                   {QStringLiteral("SchJahrgang"), yearLabel},
                                                   {QStringLiteral("Telefon"), telephone}});
    }

    void schoolClass(const QString &shortName, const QString &letter, const QString &yearGroup = QStringLiteral("Jg 9"))
    {
        school.insert(QStringLiteral("Klassen"), {{QStringLiteral("KlasseKurz"), shortName},
                                                  {QStringLiteral("KlasseID"), letter},
                                                  {QStringLiteral("Jahrgang"), yearGroup}});
    }

    void subject(int number, const QString &code, const QString &name, const QString &kind)
    {
        school.insert(QStringLiteral("Faecher"), {{QStringLiteral("FachNummer"), number},
                                                  {QStringLiteral("FachKuerzel"), code},
                                                  {QStringLiteral("FachName"), name},
                                                  {QStringLiteral("Fachart"), kind}});
    }

    void course(int number, const QString &code, const QString &label, const QString &kind = QStringLiteral("N"),
                const QString &teacher = QString(), const QString &halfYear = QStringLiteral("2016-1"),
                const QString &yearGroup = QStringLiteral("Jg 9"), const QString &mask = QString(26, QLatin1Char('0')))
    {
        school.insert(QStringLiteral("Kurse"), {{QStringLiteral("KursNummer"), number},
                                                {QStringLiteral("Jahrgang"), yearGroup},
                                                {QStringLiteral("Stufe"), halfYear},
                                                {QStringLiteral("KursKlass"), mask},
                                                {QStringLiteral("KursArt"), kind},
                                                {QStringLiteral("FachKuerzel"), code},
                                                {QStringLiteral("KursNr"), label},
                                                {QStringLiteral("LehrerKuerzel"), teacher}});
    }

    void assignment(int student, int course, const QString &kind = QStringLiteral("N"),
                    const QString &halfYear = QStringLiteral("2016-1"), const QString &yearGroup = QStringLiteral("Jg 9"))
    {
        school.insert(QStringLiteral("KurseSch"), {{QStringLiteral("Jahrgang"), yearGroup},
                                                   {QStringLiteral("SchNummer"), student},
                                                   {QStringLiteral("KursNummer"), course},
                                                   {QStringLiteral("Kursart"), kind},
                                                   {QStringLiteral("Stufe"), halfYear}});
    }
};
