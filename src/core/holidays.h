#pragma once

#include <QDate>
#include <QSet>
#include <QString>
#include <QStringList>

// The school's holidays from the optional file "Ferien.txt": in the program folder, or
// else in a folder "Termine" beside the program folder.
namespace globalsModule {

// The holiday file found, or empty when there is none.
QString holidayFilePath();

// Refills `feriendat` with every holiday date of the file: per line (";"-separated,
// fields 3 and 4 the first and last day) the first day as written and each following day
// (dd.MM.yyyy) up to the last day by date, at most 60 of them; both days are read as any date
// the program reads ("3.1.2025" too). A last day that is no date, lies before the first day or
// is missing gives the first day alone, and no day past the year 9999 is made. A line with
// fewer than 3 fields is skipped. Without a file `feriendat` keeps what it held.
// The file is read once per change (of its size, time or inode); while it stays as it was,
// the dates read last are taken again. A file larger than the holiday-file limit or no text is
// refused with a message (once per change) and gives no dates.
void LeseFerien();

// The dates of holiday texts ("dd.MM.yyyy" and the other forms the program reads, ending in
// the date's four year digits); other texts are left out.
QSet<QDate> schoolHolidayDates(const QStringList &texts);

// The dates of the holiday file as a set, made once per change of the file (LeseFerien).
const QSet<QDate> &holidayDates();

} // namespace globalsModule
