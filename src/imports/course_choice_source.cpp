/*
 * Finds, opens and checks the database of a course-choice program, and supplies the select and the
 * failure message that go with it. `connectSource` has to succeed before an import reads; it
 * leaves the open connection in the caller's slot, from which the later selects run. When one of
 * those fails, `reportUnreadableSource` shows the error kept by that same connection.
 */
#include "course_choice_source.h"

#include "core/sibling_files.h"
#include "platform/database.h"
#include "platform/dialogs.h"
#include "platform/sql_names.h"

namespace coursechoice {

namespace {

const QString AbandonedImport = QStringLiteral("Der Import wurde abgebrochen; es wurde nichts geändert.");

QString folderOf(Program program)
{
    return program == Program::Brenvik ? QStringLiteral("Brenvik") : QStringLiteral("Morsand");
}

} // namespace

QString sourceFileName(Program program)
{
    return program == Program::Brenvik ? QStringLiteral("BrenvikNeu.rbd") : QStringLiteral("Morsand.rbd");
}

bool connectSource(std::unique_ptr<platform::Database> &slot, Program program, const QString &noConnectionMessage)
{
    // Assigning here destroys the previous connection at once, so even a failed attempt leaves a
    // new, unopened one in the slot and not the old source.
    slot = std::make_unique<platform::Database>();
    const QString file = sourceFileName(program);
    const QString path = siblingfiles::locate(folderOf(program), file);
    if (path.isEmpty()) {
        platform::dialogs().message(QStringLiteral("Konnte Datenbank ") + file + QStringLiteral(" nicht öffnen."));
        return false;
    }
    if (!slot->open(path, platform::Database::Mode::ReadOnly)) {
        platform::dialogs().message(noConnectionMessage);
        return false;
    }
    // Set before the first query, so that the table check below already runs under the limits for
    // outside data.
    slot->readAsOutsideData();
    const QString refused = siblingfiles::notATable(
        *slot, {QStringLiteral("Jahrgaenge"), QStringLiteral("Schueler"), QStringLiteral("Kurse"), QStringLiteral("SchKurse")});
    if (!refused.isEmpty()) {
        slot->close();
        platform::dialogs().message(refused, AbandonedImport);
        return false;
    }
    return true;
}

QString sourceCoursesSql(const QString &condition)
{
    // Local to the function because constants in other files call it while they are being
    // initialised, when a list at namespace scope here might not exist yet.
    static const QStringList taken{QStringLiteral("KursNummer"), QStringLiteral("Fachkuerzel"), QStringLiteral("KursNr"),
                                   QStringLiteral("LehrerKuerzel")};
    return platform::selectColumns(QStringLiteral("Kurse"), taken, condition);
}

void reportUnreadableSource(const platform::Database &source, Program program)
{
    // The two-argument `arg` fills both places in one pass, so a percent sign with a digit inside
    // the error text is not taken for a placeholder.
    platform::dialogs().message(
        QStringLiteral("Die Datenbank '%1' enthält nicht die erwarteten Daten: %2")
            .arg(sourceFileName(program), source.errorMessage()),
        AbandonedImport);
}

} // namespace coursechoice
