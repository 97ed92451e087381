#pragma once

#include <QString>

// The school's holidays from the optional file "Ferien.txt": in the program folder, or
// else in a folder "Termine" beside the program folder.
namespace globalsModule {

// The holiday file found, or empty when there is none.
QString holidayFilePath();

// Refills `feriendat` with every holiday date of the file: per line (";"-separated,
// fields 3 and 4 the first and last day, dd.MM.yyyy) the first day as written and each
// following day up to the last, at most 60 of them. A line with fewer than 3 fields is
// skipped; a first day that is no date is taken alone. Without a file `feriendat` keeps
// what it held.
void LeseFerien();

} // namespace globalsModule
