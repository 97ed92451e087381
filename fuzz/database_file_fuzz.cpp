// Opening a database file that is not what it claims: any bytes as "Velorin.rbd", opened as
// the program opens a file, then read. (A key-protected open is left out: its key derivation
// takes a large part of a second per input, and what it decrypts goes through the same reading.)

#include "support/fuzz_files.h"

#include "platform/database.h"
#include "support/fuzz_application.h"

namespace {

void readEverything(platform::Database &db)
{
    auto tables = db.select(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
    for (int n = 0; tables && !tables->eof() && n < 8; tables->moveNext(), ++n) {
        QString name = tables->text(1);
        name.replace(QLatin1Char('"'), QLatin1String("\"\""));
        auto rows = db.select(QStringLiteral("SELECT rowid, * FROM \"%1\" LIMIT 50").arg(name));
        for (; rows && !rows->eof(); rows->moveNext()) {
            for (int column = 1; column <= rows->fieldCount(); ++column) {
                rows->text(column);
                rows->integer(column);
            }
        }
    }
    db.select(QStringLiteral("SELECT MAX(CAST(SchNummer AS INTEGER)) FROM Schueler"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ensureFuzzApplication("database_file_fuzz");
    const QString path = fuzzing::placeInput(QStringLiteral("Velorin.rbd"), data, size);
    platform::Database db;
    if (db.open(path, platform::Database::Mode::ReadOnly))
        readEverything(db);
    return 0;
}
