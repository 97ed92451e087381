/*
 * Copies chosen year groups out of an open SQLite database into a new file. The source's CREATE
 * TABLE statements are read first and run on the new file through a connection of its own. The
 * file is then attached to the source connection, so that a table moves with a single INSERT ...
 * SELECT. Fixed lists of names decide whether a table goes over whole, by year group, by student
 * or not at all; the filtered ones share one condition and one bound pattern.
 */
#include "year_group_copy.h"

#include "platform/database.h"
#include "platform/dialogs.h"

#include <QStringList>

namespace yeargroups {

namespace {

const QString Alias = QStringLiteral("diskdb");

// How a table's rows are chosen. A table in none of the lists gets Nothing: it is created but
// stays empty.
enum class Rule { Nothing, AllRows, YearGroupRows, StudentRows };

Rule ruleOf(const QString &table)
{
    static const QStringList allRows{"Schule", "Faecher", "Lehrer"};
    static const QStringList yearGroupRows{"Jahrgaenge", "Klassen", "Kurse", "KurseSch", "Schueler"};
    static const QStringList studentRows{"NotenSch",   "NiveauSch",   "Fremdsprachen", "FehlzSch",
                                         "Prognosen",  "Kompetenzen", "Pruefungen"};
    if (allRows.contains(table, Qt::CaseInsensitive))
        return Rule::AllRows;
    if (yearGroupRows.contains(table, Qt::CaseInsensitive))
        return Rule::YearGroupRows;
    if (studentRows.contains(table, Qt::CaseInsensitive))
        return Rule::StudentRows;
    return Rule::Nothing;
}

QString quotedIdentifier(const QString &name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// The LIKE pattern of the year-group names, its wildcards in the name escaped.
QString namePattern(const QString &yearGroup, CopySelection selection)
{
    if (selection == CopySelection::AllButXXX)
        return QStringLiteral("XXX%");
    // The backslash is escaped first, or the ones added for % and _ would be doubled in turn.
    // "Jg_9" becomes "Jg\_9%", which matches "Jg_9b" but not "JgX9".
    QString escaped = yearGroup;
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('%'), QStringLiteral("\\%"))
        .replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return escaped + QLatin1Char('%');
}

// The source's tables with their creation statements, in the schema's order.
struct TableDefinition {
    QString name;
    QString sql;
};

QList<TableDefinition> tableDefinitions(platform::Database &source)
{
    QList<TableDefinition> tables;
    auto rows = source.select(QStringLiteral("SELECT tbl_name, sql FROM sqlite_master WHERE type = 'table' "
                                             "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid"));
    for (; rows && !rows->eof(); rows->moveNext()) {
        const QString sql = rows->text(QStringLiteral("sql")).trimmed();
        // Only a table's own creation statement is run on the new file.
        if (sql.startsWith(QLatin1String("CREATE TABLE"), Qt::CaseInsensitive))
            tables.append({rows->text(QStringLiteral("tbl_name")), sql});
    }
    return tables;
}

bool createTables(const QString &target, const QList<TableDefinition> &tables)
{
    platform::Database copy;
    if (!copy.create(target))
        return false;
    copy.begin();
    for (const TableDefinition &table : tables)
        copy.execute(table.sql);
    return !copy.error() && copy.commit();
}

// A table without a rule counts as copied, so it does not stop the run. SELECT * fits because the
// target table was made from the source table's own statement and has its columns in the same
// order.
bool copyTable(platform::Database &source, const QString &table, const QString &condition, const QString &pattern)
{
    const QString name = quotedIdentifier(table);
    const Rule rule = ruleOf(table);
    if (rule == Rule::Nothing)
        return true;
    QString sql = QStringLiteral("INSERT INTO ") + Alias + QLatin1Char('.') + name + QStringLiteral(" SELECT * FROM main.")
                  + name;
    QVariantList params;
    if (rule == Rule::YearGroupRows) {
        sql += QStringLiteral(" WHERE Jahrgang") + condition;
        params << pattern;
    } else if (rule == Rule::StudentRows) {
        // The year group is looked up in the source's Schueler, so the result does not depend on
        // whether the students were copied before this table.
        sql += QStringLiteral(" WHERE SchNummer IN (SELECT SchNummer FROM main.Schueler WHERE Jahrgang") + condition
               + QLatin1Char(')');
        params << pattern;
    }
    source.begin();
    source.execute(sql, params);
    if (source.error()) {
        source.rollback();
        return false;
    }
    return source.commit();
}

} // namespace

bool CopyToDisk(platform::Database &source, const QString &target, const QString &yearGroup, CopySelection selection)
{
    // SQLite does not nest transactions and copyTable begins one per copied table, so the caller
    // must have none open.
    if (!source.isOpen() || source.inTransaction())
        return false;
    const QString pattern = namePattern(yearGroup, selection);
    // For "Jg 9", YearGroup gives LIKE 'Jg 9%' and OtherYearGroups gives NOT LIKE 'Jg 9%'. A row
    // whose Jahrgang is NULL meets neither.
    const QString negation = selection == CopySelection::YearGroup ? QString() : QStringLiteral(" NOT");
    const QString condition = negation + QStringLiteral(" LIKE ? ESCAPE '\\'");

    const QList<TableDefinition> tables = tableDefinitions(source);
    if (!createTables(target, tables))
        return false;
    if (!source.execute(QStringLiteral("ATTACH DATABASE ? AS ") + Alias, {target})) {
        platform::dialogs().message(QStringLiteral("Fehler"));
        return false;
    }
    bool copied = true;
    for (const TableDefinition &table : tables) {
        if (!copyTable(source, table.name, condition, pattern)) {
            copied = false;
            break;
        }
    }
    // Reached after a failed table too, so that the alias is free for the next copy.
    source.execute(QStringLiteral("DETACH DATABASE ") + Alias);
    return copied;
}

} // namespace yeargroups
