#pragma once

#include "new_course_rows.h"
#include "student_map.h"

#include <QString>
#include <QPair>
#include <QSet>
#include <QVector>

#include <memory>
#include <optional>

namespace platform {
class Database;
}

// The course-import window's import from Brenvik: the blocked courses of one choice area
// (and block) are added as elective courses of the target year group and half-year, with
// the students who chose them. Existing courses are never changed.
namespace coursechoice {

// One transfer: a choice-area kind ("WP12", "WP34", "WP14", "WPA1", "WPA2") and its block
// (1 to 6; 0 for the areas without blocks).
struct ChoiceBlock {
    QString kind;
    int block = 0;
    bool operator==(const ChoiceBlock &) const = default;
};

// The transfers of the window's button `index` (1 "Wahl 1/2", 2 "Wahl 3/4", 3 "Wahl 1-6",
// 4 "Wahl A1", 5 "Wahl A2"): for 1 and 2 the ticked blocks (`blockOne`, `blockTwo`).
QVector<ChoiceBlock> transfersOfButton(int index, bool blockOne, bool blockTwo);

// "Sollen die Kurse aus 'Brenvik' übernommen werden?" with "Richtig"/"Abbruch".
bool confirmChoiceImport();

struct ChoiceImport {
    ImportTarget target;
    QString sourceYearGroup;   // the year group's name in the source; empty: the target's own
};

// The source's choices of one run: which source student chose which source course.
class SourceChoices {
public:
    void add(qint64 student, qint64 course) { pairs_.insert({student, course}); }
    bool chose(qint64 student, qint64 course) const { return pairs_.contains({student, course}); }

private:
    QSet<QPair<qint64, qint64>> pairs_;
};

// What one transfer took: the courses made and the member rows given to them.
struct BlockTaken {
    int courses = 0;
    int assignments = 0;
};

// One transfer (kind and block) in its own transaction on `school`: each source course gets
// the next number above the highest `KursNummer`, and every mapped student who chose it one
// member row. A failed source read shows a message and writes nothing. What was taken when
// committed; nothing otherwise.
std::optional<BlockTaken> importChoiceBlock(platform::Database &school, platform::Database &source,
                                            const ChoiceImport &request, const ChoiceBlock &transfer,
                                            const QVector<MappedStudent> &students, const SourceChoices &choices);

// The whole button: asks, makes a backup copy, opens "BrenvikNeu.rbd" into `slot`, maps the
// students and their choices once, then runs each transfer and ends with the summary. A
// source whose students or choices cannot be read stops the run with a message before
// anything is written; a source that fails to be read in a transfer stops it after its report.
void runChoiceImport(platform::Database &school, std::unique_ptr<platform::Database> &slot,
                     const QVector<ChoiceBlock> &transfers, ChoiceImport request);

} // namespace coursechoice
