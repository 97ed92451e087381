/*
 * Creates the tables and indexes of a new database and brings an existing one up to date.
 * createSchema runs the fixed statements and then the added indexes; addMissingIndexes gives older
 * databases the same indexes, and runStartupCleanup tidies stored rows. Each of the three works in
 * one transaction and takes its result from commitOrReport, not from the single statements.
 */
#include "schema.h"

#include "core/database_errors.h"
#include "platform/database.h"
#include "core/renamed_subject_codes.h"
#include "platform/transaction.h"

namespace schema {

const QStringList &creationStatements()
{
    // The order matters: an index can be created only after its table.
    static const QStringList statements = {
        QStringLiteral("CREATE TABLE Schule (SchuleNummer Integer,Schule VarChar,SchuleKurz VarChar, SchuleStrasse VarChar, SchuleOrt VarChar,SchuleTelefon VarChar,SchuleLtng1 VarChar, SchuleLtngGeschl1 VarChar, LtngVon1 VarChar, LtngBis1 VarChar,  LtngVon2 VarChar, LtngBis2 VarChar, SchuleLtng2 VarChar, SchuleLtngGeschl2 VarChar)"),
        QStringLiteral("CREATE TABLE Schueler (SchNummer Integer,Vorname VarChar,Name VarChar,Geschl VarChar,Gebtag Date, SchJahrgang VarChar, Jahrgang VarChar, Klasse VarChar,Telefon VarChar, Notiz VarChar, email VarChar)"),
        QStringLiteral("CREATE TABLE Foerdern(SchNummer Integer, Jahrgang VarChar, Stufe VarChar, Fach VarChar, Lehrer VarChar)"),
        QStringLiteral("CREATE TABLE Faecher (FachNummer Integer, FachName VarChar, FachKuerzel VarChar, Fachart VarChar, FachZusatz VarChar, FachOrt VarChar)"),
        QStringLiteral("CREATE TABLE Lehrer (LehrerNummer Integer,LehrerKuerzel VarChar, LehrerAnrede VarChar, LehrerTitel VarChar, LehrerName VarChar, LehrerVorName VarChar)"),
        QStringLiteral("CREATE TABLE Jahrgaenge (JahrgNummer Integer, Jahrgang VarChar, Jahr VarChar, JahrgFaecherF VarChar, JahrgFaecherN VarChar)"),
        QStringLiteral("CREATE TABLE Klassen (KlassNummer Integer, KlasseKurz VarChar,KlasseID VarChar, Jahrgang VarChar,Tutor VarChar)"),
        QStringLiteral("CREATE TABLE Kurse (KursNummer Integer,Jahrgang VarChar, Stufe VarChar, KursKlass VarChar, KursArt VarChar,FachKuerzel VarChar,KursNr VarChar,LehrerKuerzel VarChar,KursOrt VarChar, KursZusatz VarChar, KursZeit VarChar, KursTag VarChar)"),
        QStringLiteral("CREATE TABLE KurseSch (Jahrgang VarChar, SchNummer Integer,KursNummer Integer, Kursart VarChar, Stufe VarChar)"),
        QStringLiteral("CREATE  INDEX Schuelerindex ON Schueler(SchNummer)"),
        QStringLiteral("CREATE  INDEX Kurseindex ON Kurse(KursNummer,Jahrgang)"),
        QStringLiteral("CREATE  INDEX KurseSchindex ON KurseSch(SchNummer)"),
    };
    return statements;
}

const QList<AddedIndex> &addedIndexes()
{
    // Course number first, the student number beside it: a look-up of a course's students reads
    // the index alone.
    static const QList<AddedIndex> indexes = {
        {QStringLiteral("KurseSchKursindex"),
         QStringLiteral("CREATE INDEX KurseSchKursindex ON KurseSch(KursNummer, SchNummer)")},
    };
    return indexes;
}

bool addMissingIndexes(platform::Database &db)
{
    // A read-only database cannot take an index, and this counts as success because the indexes
    // only speed up look-ups.
    if (db.readOnly())
        return true;
    platform::Transaction block(db);
    for (const AddedIndex &index : addedIndexes()) {
        auto stored = db.select(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' AND name = ?"),
                                {index.name});
        // Ends the loop without trying further indexes; commitOrReport settles the result.
        if (!stored)
            break;
        if (!stored->eof() && stored->text(1) == index.definition)
            continue;
        // An index of that name made otherwise (an earlier form of ours) gives way to this one.
        if (!stored->eof())
            db.execute(QStringLiteral("DROP INDEX ") + index.name);
        // Reached when the index is missing or was just dropped. The drop has to come first, since
        // the name would otherwise still be taken.
        db.execute(index.definition);
    }
    return commitOrReport(block);
}

bool createSchema(platform::Database &db)
{
    platform::Transaction block(db);
    for (const QString &statement : creationStatements())
        db.execute(statement);
    // Made here as well, so addMissingIndexes finds matching definitions in a new database and
    // leaves them alone.
    for (const AddedIndex &index : addedIndexes())
        db.execute(index.definition);
    return commitOrReport(block);
}

bool runStartupCleanup(platform::Database &db)
{
    platform::Transaction block(db);
    db.execute(QStringLiteral("DELETE FROM KurseSch WHERE Kursart = ?"), {QString()});
    // NULL needs its own statement, because `=` in SQL does not match it.
    db.execute(QStringLiteral("DELETE FROM KurseSch WHERE Kursart is NULL"));
    for (const auto &[oldCode, newCode] : globalsModule::renamedSubjectCodes()) {
        // Rows with Fach "D" become "Deu", and likewise for the other pairs. The new codes are not
        // themselves old codes, so running this at every start changes nothing further.
        auto rows = db.select(QStringLiteral("SELECT rowid, * FROM Foerdern WHERE Fach = ?"), {oldCode});
        // A failing select skips only this code; the remaining pairs are still tried.
        if (!rows)
            continue;
        // Each row is addressed by its rowid, as Foerdern has no key column of its own.
        for (; !rows->eof(); rows->moveNext())
            db.updateRecord(QStringLiteral("Foerdern"), rows->rowid(), {{QStringLiteral("Fach"), newCode}});
    }
    return commitOrReport(block);
}

} // namespace schema
