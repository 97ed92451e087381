#pragma once

#include "core/working_context.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace platform {
class Database;
class ListBox;
}

// The subjects tab of the master-data window: the subject catalogue (`Faecher`, shared by all
// year groups), the year group's subject list and duplicate codes. Every writing action is one
// transaction that shows "Datenbankfehler: " with the database's message and rolls back on
// failure; false then.
namespace masterdata {

// "Das Fachkürzel … ist ungültig; es muss 3-stellig sein."
QString invalidSubjectCodeMessage(const QString &code);

// The subject kind of a working area: "N" for 1, "F" for 2, empty (every kind) otherwise.
QString subjectKindOfArea(int area);
// The kind button's caption for a kind letter; empty for any other letter.
QString subjectKindCaption(const QString &kind);

// Refills the list with the subjects of the kind (every subject for an empty kind), ordered
// by name: number, code, name, kind.
void fillSubjectList(platform::Database &db, platform::ListBox &list, const QString &kind);

struct StoredSubject {
    int number = 0;
    QString name;
    QString code;
    QString kind;
    QString addition;
    QString place;
};
std::optional<StoredSubject> loadSubject(platform::Database &db, int number);

// What the subject form holds when it is saved.
struct SubjectForm {
    QString number;   // empty: a new subject
    QString name;
    QString code;     // as typed, not trimmed
    QString kindCaption;
    QString addition;
    QString place;
};

// Checks the code ("/" refused, exactly three characters), the kind and, for a new subject,
// that no code of `listedCodes` (the list as shown) matches it ignoring case; then inserts
// under the next number or changes the stored subject. Every refusal is reported.
bool saveSubject(platform::Database &db, const SubjectForm &form, const QStringList &listedCodes);

bool deleteSubjects(platform::Database &db, const QList<int> &numbers);

// Appends the codes that the year group's list of the kind ("N": `JahrgFaecherN`, "F":
// `JahrgFaecherF`) does not hold yet (substring test, case ignored) with ", " and stores the
// list; the shared list check reports codes that are not three characters long.
bool appendToYearGroupList(platform::Database &db, const WorkingContext &context, const QString &kind,
                           const QStringList &codes);

// Keeps, for each of the codes, the subject stored first with that code (codes compared
// exactly) and deletes the others, then deletes every subject without a code.
bool removeDuplicateCodes(platform::Database &db, const QSet<QString> &codes);

} // namespace masterdata
