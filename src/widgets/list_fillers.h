#pragma once

#include "core/student_rows.h"

#include <QHash>
#include <QList>

class QComboBox;

namespace platform {
class ListBox;
class RecordSet;
}

// Fills the controls through which windows choose students and subjects, with the rows of
// core/choice_list_rows.h.
// Student rows: column 0 the student number, then the names; column 0 is for the host's
// own use (hosts hide it).
namespace MenueListboxPopup {

// Fills the popup with the student-filter entries in place of what it held: an empty entry,
// "alle Schüler", the year group's year labels (sets `JgAnz`) and its classes (sets
// `AnzKlass`); each entry keeps which students it stands for. Selects entry 0.
void PopFuellSch(QComboBox &popup);

// Refills the list with the students the popup's chosen entry stands for (every student for
// the empty entry, "alle Schüler" and an entry the filler did not make; else those of the
// year label or class; none without a chosen entry), in name order: number, shortened
// surname, first name. The students are those of the current year group, or of the year
// group a window keeps as its own.
void PopSchAuswahl(QComboBox &popup, platform::ListBox &list);
void PopSchAuswahl(QComboBox &popup, platform::ListBox &list, const QString &yearGroup);

// Refills the list with every student of the year group in name order; answers their number.
int ListFuellSch(platform::ListBox &list);

// True when a row is selected; otherwise shows "Es sind keine Schüler ausgewählt".
bool SchVorwahl(platform::ListBox &list);

// Refills the list with the next students of the record set (number, Name, Vorname,
// Klasse) until the running index reaches `limit`; the record set stays where it stopped
// and `index` counts the students placed over several lists (it starts at -1).
void eintrag(int limit, platform::RecordSet &students, platform::ListBox &list, int &index);

// The same from a sorted array of student numbers, with the shortened surname.
void eintrag2(int limit, const QList<int> &numbers, platform::ListBox &list, int &index);
// The same with each number's row read beforehand beside it (by SortiereSchueler), for several
// lists filled from one array.
void eintrag2(int limit, const QList<int> &numbers, const QList<globalsModule::StudentRow> &students,
              platform::ListBox &list, int &index);

// Refills the list with the subjects in name order (number, code, name, kind): all of
// them for the popup's first row, the subjects of the working area for a later row.
void PopFachAuswahl(QComboBox &popup, platform::ListBox &list);

} // namespace MenueListboxPopup
