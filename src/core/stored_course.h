#pragma once

#include <QString>

namespace platform {
class RecordSet;
}

// One stored course row (`Kurse`) as the master-data form shows it and the printouts print it.
struct StoredCourse {
    int number = 0;
    QString yearGroup;  // `Jahrgang`
    QString kind;       // `KursArt`
    QString subject;    // `FachKuerzel`
    QString label;      // `KursNr`
    QString teacher;    // `LehrerKuerzel`
    QString place;      // `KursOrt`
    QString time;       // `KursZeit`
    QString day;        // `KursTag`
    QString extra;      // `KursZusatz`
    QString classMask;  // `KursKlass`
};

// The course at the current row of a record set that holds all of the course's columns.
StoredCourse storedCourseOf(const platform::RecordSet &row);
