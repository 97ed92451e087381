#include "student_rows.h"

#include "core/current_database.h"

namespace globalsModule {

namespace {

// Well below the smallest limit of bound values per statement (999).
constexpr int NumbersPerQuery = 500;

} // namespace

QHash<int, StudentRow> studentRowsByNumber(const QList<int> &numbers)
{
    QHash<int, StudentRow> students;
    students.reserve(numbers.size());
    for (qsizetype start = 0; start < numbers.size(); start += NumbersPerQuery) {
        const QList<int> chunk = numbers.mid(start, NumbersPerQuery);
        QVariantList params;
        params.reserve(chunk.size());
        for (int number : chunk)
            params.append(number);
        auto rows = selectCurrent(QStringLiteral("SELECT rowid, SchNummer, Name, Vorname, Klasse FROM Schueler WHERE SchNummer IN (")
                                      + placeholderList(int(chunk.size())) + QStringLiteral(") ORDER BY rowid"),
                                  params);
        for (; rows && !rows->eof(); rows->moveNext()) {
            const int number = int(rows->integer(QStringLiteral("SchNummer")));
            if (!students.contains(number))
                students.insert(number, {rows->text(QStringLiteral("Name")), rows->text(QStringLiteral("Vorname")),
                                         rows->text(QStringLiteral("Klasse"))});
        }
    }
    return students;
}

} // namespace globalsModule
