#pragma once

#include "core/working_context.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace platform {
class Database;
}

// The report-remark files for the sibling programs: one file per student holding one sentence
// naming the student's courses among the selected ones ("Anna hat am Neigungskurs 'Theater'
// teilgenommen.").
namespace reportremarks {

struct Options {
    bool projectWeek = false;   // "Projektwoche" (working area 1 only)
    bool commitment = false;    // "mit Engagement"
};

// The sentence for the subject names of the student's courses, in order; an empty name adds
// nothing. Empty when no name counts.
QString remarkSentence(const QString &firstName, const QStringList &subjectNames, int area, const Options &options);

// "Neig vonderHeideAnnaM.txt": "Prowo ", "Neig " or "Foerd ", then surname and first name
// without blanks and dots; made safe as a file name.
QString fileName(const QString &surname, const QString &firstName, int area, const Options &options);

// Writes one file per listed student who takes one of the selected courses (a course counts
// once for every time it is listed) in the context's year group, half-year and kind. Two
// students with the same file name get two files (" (2)"). Answers the paths written; a file
// that cannot be written ends the export with a message.
QStringList exportRemarks(platform::Database &db, const WorkingContext &context, const QList<int> &students,
                          const QList<int> &selectedCourses, const QString &folder, const Options &options);

} // namespace reportremarks
