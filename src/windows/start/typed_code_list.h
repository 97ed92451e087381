#pragma once

#include <QString>

namespace startwindow {

// What a subject-code area shows once another window has stored its year group's list
// `stored`. An area that still shows the list it was given (`given`) shows the stored list. An
// area with typing of the user's (`typed`) keeps it and takes in the stored codes it lacks: the
// stored codes in their order, less those the user took out of the given list, then the typed
// codes the stored list lacks, joined with ",".
QString codeListAfterStore(const QString &given, const QString &typed, const QString &stored);

} // namespace startwindow
