#pragma once

#include "new_course_rows.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace platform {
class Database;
}

// The year-group window's four import buttons: the courses that a course-choice program has
// blocked for a year group, with the students assigned to them, replace the elective courses
// of the same subjects in the current half-year.
namespace coursechoice {

// One per button: "Import" (Brenvik, area "WP14"), "gr. Bereich" (Morsand, "K"),
// "Bereich 1/2" (Morsand, "WP12"), "Bereich 3/4" (Morsand, "WP34").
enum class BlockedArea { BrenvikWP14, MorsandK, MorsandWP12, MorsandWP34 };

struct BlockedImport {
    ImportTarget target;
    QStringList electiveCodes;   // the year group's elective subject list, in list order
    QString sourceYearGroup;     // the year group's name in the source; empty: the target's own
};

// "Soll die WP-Blockung wirklich importiert werden?" with "Import"/"Abbruch".
bool confirmBlockedImport(const QString &halfYearKey);

// The import on an open source, in one transaction on `school`. For every subject code of the
// source year group's list (each once, letter case ignored) that has source courses, the
// target's elective courses of that subject (letter case ignored) are deleted with all their
// members, and the source courses with a positive `KursNr` are created with numbers above the
// highest `KursNummer`; then the mapped students' choices of those courses become members.
// "Die Kurse wurden übernommen." follows a successful commit. Answers true when committed.
bool importBlockedCourses(platform::Database &school, platform::Database &source, BlockedArea area,
                          const BlockedImport &request);

// The whole button: asks, makes a backup copy, opens the source into `slot` and imports.
bool runBlockedCourseImport(platform::Database &school, std::unique_ptr<platform::Database> &slot, BlockedArea area,
                            BlockedImport request);

} // namespace coursechoice
