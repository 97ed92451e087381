#pragma once

#include <QString>

// Saving a year group's two subject-code lists from the start window.
namespace startwindow {

// Checks and stores the elective list (`JahrgFaecherN`) and the support list
// (`JahrgFaecherF`) of the year group with the number `yearGroupNumber`, in one transaction.
//
// The checks look at that year group in the half-year `halfYear` of its school year and
// compare each new text with the list stored in its row: a removed code that still has
// courses, or more codes than the program can load, refuses the change (a refused elective
// list refuses both lists, a refused support list only itself); grade rows of a removed
// code are deleted on the user's word. A refused support list does not take back the
// elective list written before it, nor the grade rows deleted for it.
// The texts are stored as typed. A database error rolls back everything the transaction
// did, grade deletions included, and shows "Datenbankfehler: " + the database's message.
//
// Nothing is written, and no transaction is begun, when the row cannot be found. Answers
// true when the transaction was committed; the write is then followed and announced
// (DateiverwaltungUa::followStoredSubjectLists). `gradeQuestion` is the message of the question
// about deleting grades.
bool saveSubjectLists(qint64 yearGroupNumber, const QString &electiveText, const QString &supportText, int halfYear,
                      const QString &gradeQuestion = QString());

} // namespace startwindow
