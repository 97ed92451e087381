/*
 * Turns SQLite result codes into German sentences for the user. The form with a code alone chooses
 * the text; the form with the engine's message first looks for a table definition SQLite could not
 * parse and hands everything else to the other. Neither keeps state or touches a database.
 */
#include "engine_errors.h"

#include <sqlite3.h>

namespace platform {

QString engineErrorText(int code)
{
    // The low byte holds the primary code: 266, a failed read, gives 266 & 0xFF = 10,
    // SQLITE_IOERR, so extended codes need no cases of their own.
    switch (code & 0xFF) {   // the primary code of an extended one
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("Die Datenbank ist gerade von einem anderen Programm gesperrt. Bitte das andere Programm "
                              "beenden und es erneut versuchen.");
    case SQLITE_FULL:
        return QStringLiteral("Der Datenträger ist voll. Bitte Platz auf dem Datenträger schaffen und es erneut versuchen.");
    case SQLITE_READONLY:
        return QStringLiteral("Die Datenbank ist schreibgeschützt. Bitte den Schreibschutz der Datei und ihres Ordners "
                              "entfernen.");
    case SQLITE_TOOBIG:
        return QStringLiteral("Ein Text oder Wert ist zu groß für die Datenbank. Bitte eine kürzere Eingabe verwenden.");
    case SQLITE_CANTOPEN:
        return QStringLiteral("Die Datenbankdatei kann nicht geöffnet werden. Bitte prüfen, ob es die Datei und ihren "
                              "Ordner gibt und ob das Programm sie lesen und schreiben darf.");
    case SQLITE_CORRUPT:
        return QStringLiteral("Die Datenbankdatei ist beschädigt. Bitte eine Sicherungskopie zurückholen.");
    case SQLITE_NOTADB:
        return QStringLiteral("Die Datei ist keine Datenbank, oder ihr Schlüssel ist falsch. Bitte die richtige Datei wählen.");
    case SQLITE_IOERR:
        return QStringLiteral("Beim Lesen oder Schreiben der Datenbankdatei hat der Datenträger einen Fehler gemeldet. "
                              "Bitte den Datenträger prüfen (ein getrenntes Netzlaufwerk oder ein abgezogener "
                              "USB-Stick?) und es erneut versuchen.");
    case SQLITE_NOMEM:
        return QStringLiteral("Der Arbeitsspeicher reicht nicht aus. Bitte andere Programme beenden und es erneut "
                              "versuchen.");
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return QStringLiteral("Der Zugriff auf die Datenbankdatei wird verweigert. Bitte die Zugriffsrechte der Datei "
                              "prüfen.");
    case SQLITE_NOLFS:
        return QStringLiteral("Die Datenbankdatei ist zu groß für das Dateisystem des Datenträgers.");
    case SQLITE_PROTOCOL:
        return QStringLiteral("Die Sperre der Datenbankdatei ist gestört. Bitte es erneut versuchen.");
    // SQLITE_OK and SQLITE_ERROR both end here, so an empty text does not mean success.
    default:
        return QString();
    }
}

QString engineErrorText(int code, const QString &engineMessage)
{
    static const QLatin1String unreadableSchema("malformed database schema (");
    // A damaged file has the same primary code; only the beginning of the message tells the two
    // apart.
    if ((code & 0xFF) != SQLITE_CORRUPT || !engineMessage.startsWith(unreadableSchema))
        return engineErrorText(code);
    // "malformed database schema (Schueler) - near "AS": syntax error"
    const qsizetype nameEnd = engineMessage.indexOf(QLatin1Char(')'), unreadableSchema.size());
    // In the example the prefix is 27 characters long and the bracket stands at 35, which leaves
    // the 8 characters of "Schueler". The " - " is found at 36, so the detail starts at 39.
    const QString name = engineMessage.mid(unreadableSchema.size(), nameEnd - unreadableSchema.size());
    const qsizetype detail = engineMessage.indexOf(QLatin1String(" - "), nameEnd);
    // One arg call fills both places in a single pass, so a "%2" inside a table name is not
    // replaced. Without a detail the second place stays empty.
    return QStringLiteral("Die Tabelle '%1' ist in einer Form angelegt, die dieses Programm nicht lesen kann (etwa mit "
                          "einer berechneten Spalte, die erst neuere Datenbankversionen kennen)%2.")
        .arg(name, detail < 0 ? QString() : QStringLiteral(": ") + engineMessage.mid(detail + 3));
}

} // namespace platform
