#pragma once

namespace DateiverwaltungUa {

// Starts the installer "Lomar-InstallMac.App" that lies beside the program folder, closes
// the database and quits without the backup question. When the installer is missing (or
// does not start) it says so and the program stays open.
void Updateladen();

} // namespace DateiverwaltungUa
