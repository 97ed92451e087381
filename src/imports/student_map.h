#pragma once

#include <QString>
#include <QVector>

#include <optional>

namespace platform {
class Database;
}

// The students of a course-choice source matched with the program's own students of the
// year group by surname and first name.
namespace coursechoice {

struct MappedStudent {
    qint64 source = 0;   // the source's `SchNummer`
    qint64 own = 0;      // the program's `SchNummer`; 0 when no own student has that name
};

// The surname and first-name columns of a source's `Schueler` table.
enum class NameColumns { SchName, Name };

// One entry per source student of `sourceYearGroup`, in the order the source returns them.
// Each is matched with the first own student of `yearGroup` (in stored order) whose `Name`
// and `Vorname` are exactly the source's. The own students are read once. No value when
// the source's student selection fails.
std::optional<QVector<MappedStudent>> mapStudents(platform::Database &school, const QString &yearGroup,
                                                  platform::Database &source, const QString &sourceYearGroup,
                                                  NameColumns columns);

} // namespace coursechoice
