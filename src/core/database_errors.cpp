/*
 * Ends a writing block by commit or rollback and shows the database's message when it fails. The
 * form for a transaction object first checks that the block began, then releases the guard and
 * leaves the outcome to the database form.
 */
#include "database_errors.h"

#include "platform/database.h"
#include "platform/dialogs.h"
#include "platform/transaction.h"

namespace {

QString failureText(const platform::Database &db)
{
    return QStringLiteral("Datenbankfehler: ") + db.errorMessage();
}

} // namespace

void reportDatabaseError(const platform::Database &db)
{
    platform::dialogs().message(failureText(db));
}

bool commitOrReport(platform::Database &db)
{
    if (db.error()) {
        // The text is taken before the rollback, which could otherwise replace the error it
        // describes.
        const QString message = failureText(db);
        db.rollback();
        platform::dialogs().message(message);
        return false;
    }
    if (!db.commit()) {
        const QString message = failureText(db);
        db.rollback();
        platform::dialogs().message(message);
        return false;
    }
    return true;
}

bool commitOrReport(platform::Transaction &block)
{
    platform::Database &db = block.database();
    if (!block.begun()) {
        // The transaction never started (a locked file, a closed connection).
        platform::dialogs().message(failureText(db));
        return false;
    }
    block.release();
    return commitOrReport(db);
}
