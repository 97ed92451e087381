#pragma once

namespace platform {
class RecordSet;
}

namespace DateiverwaltungUa {

// Loads the year group's two subject lists from its `Jahrgaenge` row (selected with its
// rowid) into the current context: `FachfolgeNgk`/`faechernamNgk`/`FachanzahlNgk` from
// `JahrgFaecherN` and `FachfolgeFoe`/`faechernamFoe`/`FachanzahlFoe` from `JahrgFaecherF`.
// A stored list that ends in "," loses that one comma, in the context and in the row; the
// write-back runs in one transaction on `KurseDB` ("Datenbankfehler: " and rollback on failure).
void Fachfolgen(const platform::RecordSet &rs);

} // namespace DateiverwaltungUa
