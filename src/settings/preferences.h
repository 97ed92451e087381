#pragma once

#include <QString>

#include <optional>

// The preferences file "Velorin.pref" in the program folder: one "#Key value" line per
// setting, read into the current context at start-up and written back from it.
namespace DateiverwaltungUa {

inline const QString kPrefsFileName = QStringLiteral("Velorin.pref");

// Menu captions that follow from the loaded settings. The menubar lives above this layer:
// the caller puts each caption that is set on the item of that name.
struct PrefsMenuCaptions {
    std::optional<QString> VorschauMenu;     // "Druck mit Voransicht" / "Druck ohne Voransicht"
    std::optional<QString> SchriftFonts;     // the print font
    std::optional<QString> Fontgroesse;      // "Größe " + the size
    std::optional<QString> DruckPageSetup;   // "DIN A4", "DIN A3, quer", ... or "Seitenformat"
};

// Reads the file into the current context, fills missing defaults (database path, backup
// folder), writes a file it read again (a first start writes none) and answers the menu
// captions it implies.
PrefsMenuCaptions loadPrefs();

// Writes the file from the current context, replacing the old one as a whole.
void prefspeichern();

// Settings kept only in the file's optional lines, written when they differ from the default.
QString updateHost();       // "#UpdateHost": host[:port] or a base address; empty: no update server
QString lomarKey();         // "#LomarKey": key of the sibling program's database, default "qimbo"
QString exportKey();        // "#ExportKey": key of the course export, default "K7pw"
// Back to the defaults of the optional settings (no update host, the default keys).
void resetOptionalSettings();
void setUpdateHost(const QString &host);
void setLomarKey(const QString &key);
void setExportKey(const QString &key);

} // namespace DateiverwaltungUa
