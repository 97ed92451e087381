#pragma once

#include <QSet>
#include <QString>

namespace platform {

// A file or folder name made from data (codes, names) that stays one name inside the folder
// it is meant for: path separators, characters that file systems refuse, control characters
// and the controls of the writing direction (U+202A to U+202E, U+2066 to U+2069) become "_", and a name that is empty or made of dots and blanks only becomes "_".
QString safeFileName(const QString &name);

// The name itself the first time a run uses it; later uses get " (2)", " (3)", ... before the
// extension (the part from the last "."), so one run never replaces its own files. Names are
// compared without regard to case, as some file systems do.
QString unusedFileName(const QString &name, QSet<QString> &used);

} // namespace platform
