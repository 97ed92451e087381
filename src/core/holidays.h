#pragma once

#include <QString>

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
void LeseFerien();

} // namespace globalsModule
