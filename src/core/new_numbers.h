#pragma once

#include <QString>

#include <optional>

namespace platform {
class Database;
}

// Numbers for new rows, made as the highest stored number of a column plus one (`SchNummer`
// for a new student, and the same for every number the program makes this way). The program
// holds these numbers as 32-bit integers, so a stored number at the top of that range (or a
// larger one) leaves no next number: that is reported in German and the caller writes nothing.
// A failing select is reported as a database error. `table` and `column` are the caller's
// fixed names. `refusal`, when given, heads the report in the caller's own words (the reason
// follows as its detail). Answers the new number, or nothing after a report.
std::optional<int> nextNumber(platform::Database &db, const QString &table, const QString &column,
                              const QString &refusal = QString());

// The first of `count` consecutive new numbers (highest stored number plus one), by the same
// rule: the last of them must still fit the range, otherwise the same report and nothing. A
// `count` below 1 is checked as 1.
std::optional<qint64> firstOfNumbers(platform::Database &db, const QString &table, const QString &column, qint64 count,
                                     const QString &refusal = QString());
