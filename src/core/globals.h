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

inline constexpr int MaxFaecherNgk = 140;
inline constexpr int MaxFaecherFoe = 60;
inline constexpr int MaxKlassen = 26;

// Every value with its starting value, written once: X(type, name, starting value). The lists
// make the definitions below, and resetToDefaults() and clearYearGroup() set the values back
// from them.

// The year group's part of the context.
#define VELORIN_YEAR_GROUP_GLOBALS(X)                                                            \
    X(QString, Jhrg, )                 /* current year group; empty while none is chosen */      \
    X(int, Jahr, 0)                    /* calendar year in which its school year began */        \
    X(int, Hj, 0)                      /* half-year, 1 or 2 */                                   \
    X(QString, stufe, )                /* half-year key "2016-1" */                              \
    X(QString, Schuljahr, )            /* school-year text "2016/2017" */                        \
    X(QString, FachfolgeNgk, )         /* subject lists of the current year group */             \
    X(QString, FachfolgeFoe, )                                                                   \
    X(QStringList, faechernamNgk, QStringList(MaxFaecherNgk + 1)) /* elements 1..FachanzahlNgk */ \
    X(int, FachanzahlNgk, 0)                                                                     \
    X(QStringList, faechernamFoe, QStringList(MaxFaecherFoe + 1)) /* elements 1..FachanzahlFoe */ \
    X(int, FachanzahlFoe, 0)                                                                     \
    X(QStringList, FachreiheNgK, )     /* the same codes counted from 0 */                       \
    X(QStringList, FachreiheFoe, )                                                               \
    X(QStringList, Klassen, QStringList(MaxKlassen + 2)) /* elements 1..AnzKlass, KlasseID order */ \
    X(int, AnzKlass, 0)

// Everything else.
#define VELORIN_OTHER_GLOBALS(X)                                                                 \
    X(platform::Database *, KurseDB, nullptr) /* the one open database (owned by the start-up) */ \
    X(QString, DBPfad, )               /* absolute path of the database file */                  \
    X(QString, SicherungsPfad, )       /* absolute path of the backup folder */                  \
    X(bool, start, false)              /* start-up and shutdown flags */                         \
    X(bool, UpdateSuchen, false)                                                                 \
    X(bool, ok_ende, false)            /* the shutdown asks no backup question */                \
    X(bool, abbruchende, false)        /* the program ends before its database was opened */     \
    X(bool, schuleOk, true)                                                                      \
    X(int, ArbBer, 0)                  /* working area: 1 with "N" (elective and project */      \
    X(QString, KuA, )                  /* courses), 2 with "F" (support courses) */              \
    X(int, JgAnz, 0)                   /* student year labels of the year group */               \
    X(QString, FontName, )             /* print settings */                                      \
    X(int, FontSize, 0)                                                                          \
    X(int, RaOb, 0)                                                                              \
    X(int, RaLi, 0)                                                                              \
    X(bool, vorschau, false)                                                                     \
    X(QString, gThePrintSettings, )                                                              \
    X(QString, SeitenformatWin, )                                                                \
    X(QString, Codierung, )                                                                      \
    X(bool, gPrintOkay, false)         /* printout in progress */                                \
    X(QVector<QPicture>, p, QVector<QPicture>(2)) /* preview pages, recorded vector pages */      \
    X(int, bild, 0)                                                                              \
    X(int, Seitenzahl, 0)                                                                        \
    X(bool, Prowo, false)                                                                        \
    X(QStringList, feriendat, )        /* every holiday date of the holiday file */              \
    X(int, JgBeginn, 0)                /* intermediate values of single operations */            \
    X(int, KursNumber, 0)

#define VELORIN_DEFINE_GLOBAL(type, name, ...) inline type name{__VA_ARGS__};
VELORIN_YEAR_GROUP_GLOBALS(VELORIN_DEFINE_GLOBAL)
VELORIN_OTHER_GLOBALS(VELORIN_DEFINE_GLOBAL)
#undef VELORIN_DEFINE_GLOBAL

// Restores every value to its initial state (program start; tests).
void resetToDefaults();

// Empties the year group's part of the context: name, years, half-year, subject lists and
// classes. The working area and the print settings stay.
void clearYearGroup();

} // namespace globalsModule
