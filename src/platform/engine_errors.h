#pragma once

#include <QString>

namespace platform {

// What an error of the database engine or of its file means, in German, and what to do
// about it: for a busy or locked file, a full disk, a read-only file, a value too large, a
// file that cannot be opened, is damaged or is no database, a failing disk, too little memory
// and a refused access. Empty for the other codes (the engine's own text names the statement's
// fault then).
QString engineErrorText(int code);

// The same with the engine's own message in hand, which names the object of a schema the engine
// cannot read: a table made by a newer engine (with a generated column, say) is reported as
// such, not as a damaged file.
QString engineErrorText(int code, const QString &engineMessage);

} // namespace platform
