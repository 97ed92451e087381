#pragma once

#include <QString>

namespace DateiverwaltungUa {

// The absolute path of an item in the folder that holds the program folder (the default
// backup folder and the installer lie there).
QString besideProgramFolder(const QString &name);

} // namespace DateiverwaltungUa
