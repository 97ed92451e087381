#pragma once

#include <QString>
#include <QStringList>

#include <memory>

namespace platform {
class Database;
}

// The support needs marked in the database of the sibling program Lomar ("Lomar.rbd"),
// taken over as the support subjects of the half-year of every student of the year group.
namespace studentrecords {

// The grade codes a Lomar course is kept under ("051" … "102"); the first entry is empty.
const QStringList &lomarGradeCodes();

// A Lomar subject code as the program stores it: "D", "M", "E" (any letter case) become
// "Deu", "Mat", "Eng"; every other code stays.
QString lomarSubjectCode(const QString &code);

// "Lomar/Lomar.rbd" in the folder that holds the program folder; empty when the program
// folder has no parent.
QString defaultLomarPath();

// Opens the file read-only: as a plain database first, then with the key of the settings
// (`#LomarKey`).
bool connectLomar(platform::Database &lomar, const QString &path);

struct SupportImport {
    QString gradeCode;        // the Lomar grade code whose courses give the teachers
    QString lomarYearGroup;   // the year group's name in Lomar, compared as typed
    QString yearGroup;        // the program's current year group
    QString halfYearKey;      // the program's current half-year key
};

// The import on an open Lomar database, in one transaction on `school`: for every student
// of the year group the support subjects of the half-year are replaced by the needs of the
// Lomar student with the same name and first name, each with the teacher of the matching
// Lomar course when the student attends it. A Lomar query that fails aborts the import with
// a message and a rollback. Answers true when the import was committed.
bool importSupportNeeds(platform::Database &school, platform::Database &lomar, const SupportImport &request);

// The whole "laden" button: nothing without a grade code; asks for confirmation, finds the
// Lomar file (the default place, else an open dialog), connects it into `lomar` (which
// replaces the previous connection) and imports. Answers true when the import was committed.
bool runSupportImport(platform::Database &school, std::unique_ptr<platform::Database> &lomar,
                      const SupportImport &request);

} // namespace studentrecords
