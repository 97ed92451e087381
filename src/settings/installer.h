#pragma once

#include <functional>

namespace DateiverwaltungUa {

// Starts the installer "Lomar-InstallMac.App" that lies beside the program folder, closes
// the database and quits without the backup question. Before anything ends, `programMayEnd`
// asks what would be lost (the editor's changed text); when it answers false, or when the
// installer is missing (or does not start, which is said), the program stays as it was.
void Updateladen(const std::function<bool()> &programMayEnd);

} // namespace DateiverwaltungUa
