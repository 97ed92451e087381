/*
 * Rebuilds a table under the interim name Umbau and swaps it in, reporting a refused step both as
 * a test failure and as false.
 */
#include "support/without_rowid.h"

#include "platform/database.h"
#include "platform/sql_names.h"

#include <QStringList>

#include <gtest/gtest.h>

bool remakeWithoutRowid(platform::Database &db, const QString &table)
{
    const QString name = platform::quotedIdentifier(table);
    auto columns = db.select(QStringLiteral("PRAGMA table_info(%1)").arg(name));
    if (!columns) {
        ADD_FAILURE() << db.errorMessage().toStdString();
        return false;
    }
    QStringList definitions{QStringLiteral("Nr Integer PRIMARY KEY")};
    // Only the name and declared type are carried over; defaults and constraints of the old
    // columns are not.
    for (; !columns->eof(); columns->moveNext())
        definitions << platform::quotedIdentifier(columns->text(2)) + QLatin1Char(' ') + columns->text(3);
    // The order matters: rows are copied while the old table exists, and its name is free only
    // after the drop. `rowid, *` matches Nr followed by the old columns.
    for (const QString &statement :
         {QStringLiteral("CREATE TABLE Umbau (%1) WITHOUT ROWID").arg(definitions.join(QStringLiteral(", "))),
          QStringLiteral("INSERT INTO Umbau SELECT rowid, * FROM %1").arg(name), QStringLiteral("DROP TABLE %1").arg(name),
          QStringLiteral("ALTER TABLE Umbau RENAME TO %1").arg(name)}) {
        if (!db.execute(statement)) {
            ADD_FAILURE() << statement.toStdString() << ": " << db.errorMessage().toStdString();
            return false;
        }
    }
    return true;
}
