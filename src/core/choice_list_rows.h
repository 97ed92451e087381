#pragma once

#include "core/globals.h"
#include "core/student_rows.h"

#include <QHash>
#include <QList>
#include <QStringList>

namespace platform {
class RecordSet;
}

// The rows of the controls through which windows choose students and subjects;
// widgets/list_fillers.h puts them into the popups and list boxes.
// Student rows: cell 0 the student number, then the names; cell 0 is for the host's own use
// (hosts hide it).
namespace MenueListboxPopup {

using ListRows = QList<QStringList>;

// Which of the year group's students a list shows: all, those whose `SchJahrgang` or
// `Klasse` is a given text (letter case ignored), or none. `All` is 0.
struct StudentFilter {
    enum class Kind { All, YearLabel, SchoolClass, None } kind = Kind::All;
    QString text;
};

// The entries of the student-filter popup, each with the students it stands for: an empty
// entry and "alle Schüler" (every student), the year group's year labels (sets `JgAnz`) and
// its classes (sets `AnzKlass`).
QList<StudentFilter> studentPopupEntries();

// The year group's students that pass the filter, in the order of their sort names
// ("Heide, v.d., Anna"), with umlauts sorted as their two-letter spellings: number,
// shortened surname, first name.
ListRows sortedStudentRows(const StudentFilter &filter, const QString &yearGroup = globalsModule::Jhrg);

// The next students of the record set (number, Name, Vorname, Klasse) until the running
// index reaches `limit`; the record set stays where it stopped and `index` counts the
// students placed over several lists (it starts at -1).
ListRows nextStudentRows(int limit, platform::RecordSet &students, int &index);

// The same from a sorted array of student numbers, with the shortened surname.
ListRows nextStudentRows(int limit, const QList<int> &numbers, int &index);
// The same with each number's row read beforehand beside it (by SortiereSchueler), for several
// lists filled from one array; a number past the rows shows no names.
ListRows nextStudentRows(int limit, const QList<int> &numbers, const QList<globalsModule::StudentRow> &students,
                         int &index);

// The subjects in name order (number, code, name, kind) for the subject popup's row
// `popupRow`: all of them for the first row, the subjects of the working area for a later
// row, none without a selected row (-1).
ListRows subjectRows(int popupRow);

} // namespace MenueListboxPopup
