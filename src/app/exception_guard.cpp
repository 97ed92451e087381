/*
 * Reports the exception being handled under the main program's name.
 */
#include "app/exception_guard.h"

#include "settings/confirmations.h"

#include <QString>

namespace program {

void reportEscapedException()
{
    DateiverwaltungUa::HandleCurrentException(QStringLiteral("Hauptprogramm"));
}

} // namespace program
