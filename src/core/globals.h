#pragma once

#include <QPicture>
#include <QString>
#include <QStringList>
#include <QVector>

namespace platform {
class Database;
}

// The program-wide current context. Windows, lookups and printouts read and write these
// values directly; everything runs on the one user-interface thread. Values that belong
// together (year group and half-year key, working area and course kind) are set through
// core/context_rules.h.
namespace globalsModule {

// Database and files
inline platform::Database *KurseDB = nullptr;   // the one open database (owned by the start-up)
inline QString DBPfad;                          // absolute path of the database file
inline QString SicherungsPfad;                  // absolute path of the backup folder

// Start-up and shutdown flags
inline bool start = false;
inline bool UpdateSuchen = false;
inline bool ok_ende = false;       // the shutdown asks no backup question
inline bool abbruchende = false;   // the program ends before its database was opened
inline bool schuleOk = true;

// Year group and half-year
inline QString Jhrg;               // current year group; empty while none is chosen
inline int Jahr = 0;               // calendar year in which its school year began
inline int Hj = 0;                 // half-year, 1 or 2
inline QString stufe;              // half-year key "2016-1"
inline QString Schuljahr;          // school-year text "2016/2017"

// Working area: 1 with "N" (elective and project courses), 2 with "F" (support courses)
inline int ArbBer = 0;
inline QString KuA;

// Subject lists of the current year group
inline constexpr int MaxFaecherNgk = 140;
inline constexpr int MaxFaecherFoe = 60;
inline QString FachfolgeNgk;
inline QString FachfolgeFoe;
inline QStringList faechernamNgk = QStringList(MaxFaecherNgk + 1);   // elements 1..FachanzahlNgk
inline int FachanzahlNgk = 0;
inline QStringList faechernamFoe = QStringList(MaxFaecherFoe + 1);   // elements 1..FachanzahlFoe
inline int FachanzahlFoe = 0;
inline QStringList FachreiheNgK;   // the same codes counted from 0
inline QStringList FachreiheFoe;

// Classes and student year labels
inline constexpr int MaxKlassen = 26;
inline QStringList Klassen = QStringList(MaxKlassen + 2);   // elements 1..AnzKlass, KlasseID order
inline int AnzKlass = 0;
inline int JgAnz = 0;

// Print settings
inline QString FontName;
inline int FontSize = 0;
inline int RaOb = 0;
inline int RaLi = 0;
inline bool vorschau = false;
inline QString gThePrintSettings;
inline QString SeitenformatWin;
inline QString Codierung;

// Printout in progress
inline bool gPrintOkay = false;
inline QVector<QPicture> p = QVector<QPicture>(2);   // preview pages, recorded vector pages
inline int bild = 0;
inline int Seitenzahl = 0;
inline bool Prowo = false;

// Other lists
inline QStringList feriendat;      // every holiday date of the holiday file

// Intermediate values of single operations
inline int JgBeginn = 0;
inline int KursNumber = 0;

// Restores every value to its initial state (program start; tests).
void resetToDefaults();

// Empties the year group's part of the context: name, years, half-year, subject lists and
// classes. The working area and the print settings stay.
void clearYearGroup();

} // namespace globalsModule
