/*
 * Builds the German texts for confirmations, missing input and exceptions and shows them through
 * the shared dialogs. The confirmations pass on the user's answer, while both exception handlers
 * end in one report function.
 */
#include "settings/confirmations.h"

#include "core/questions.h"
#include "platform/dialogs.h"
#include "platform/exception_name.h"

namespace DateiverwaltungUa {

namespace {

bool showExceptionReport(const QString &typeName, const QString &where)
{
    platform::dialogs().message(typeName + QStringLiteral(" in ") + where);
    return true;
}

} // namespace

bool ConfirmDelete(const QString &s)
{
    // No blank is added after "Soll", so `s` must begin with one.
    return confirmDeletion(QStringLiteral("Soll") + s + QStringLiteral(" wirklich gelöscht werden?"));
}

bool ConfirmImport(const QString &s)
{
    // "daten" is joined directly to `s`: "Schüler" gives "Sollen Schülerdaten wirklich importiert
    // werden?".
    return confirmAction(QStringLiteral("Sollen ") + s + QStringLiteral("daten wirklich importiert werden?"), irreversibleExplanation(),
                   QStringLiteral("Import"));
}

bool ConfirmImportBlocken(const QString &s)
{
    return confirmAction(QStringLiteral("Soll die Blockung wirklich importiert werden?"),
                   QStringLiteral("Die Kurse geblockter Fächer der Klassenstufe ") + s + QStringLiteral(" werden dabei ersetzt. "),
                   QStringLiteral("Import"));
}

bool checkRequiredInput(const QList<bool> &empty, const QStringList &labels)
{
    QString explanation = QStringLiteral("Eine Eingabe ist erforderlich bei: ");
    bool missing = false;
    // Runs backwards, so with the first and third of three inputs empty the third label is listed
    // first. `value` gives an empty label if `labels` is shorter than `empty`.
    for (qsizetype k = empty.size() - 1; k >= 0; --k) {
        if (empty[k]) {
            explanation += QStringLiteral("\n     - ") + labels.value(k);
            missing = true;
        }
    }
    if (!missing)
        return true;
    platform::dialogs().message(QStringLiteral("Es fehlen notwendige Eingaben"), explanation);
    return false;
}

bool HandleException(const std::exception &error, const QString &where)
{
    return showExceptionReport(platform::exceptionTypeName(error), where);
}

bool HandleCurrentException(const QString &where)
{
    return showExceptionReport(platform::currentExceptionTypeName(), where);
}

} // namespace DateiverwaltungUa
