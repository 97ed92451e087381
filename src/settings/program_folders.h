#pragma once

#include <QString>

namespace DateiverwaltungUa {

// The absolute path of an item in the folder that holds the program folder (the default
// backup folder and the installer lie there).
QString besideProgramFolder(const QString &name);

// True when a path chosen in a dialog can be kept; a path holding a line break or another
// control character cannot be written into the preferences file and is refused with a message.
bool usableChosenPath(const QString &path);

} // namespace DateiverwaltungUa
