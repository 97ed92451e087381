#include "database_errors.h"

#include "platform/database.h"
#include "platform/dialogs.h"

bool commitOrReport(platform::Database &db)
{
    if (db.error()) {
        const QString message = QStringLiteral("Datenbankfehler: ") + db.errorMessage();
        db.rollback();
        platform::dialogs().message(message);
        return false;
    }
    if (!db.commit()) {
        const QString message = QStringLiteral("Datenbankfehler: ") + db.errorMessage();
        db.rollback();
        platform::dialogs().message(message);
        return false;
    }
    return true;
}
