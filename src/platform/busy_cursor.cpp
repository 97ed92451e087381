/*
 * Each instance pushes one wait cursor onto Qt's override stack and its destructor pops one, so
 * nested instances balance.
 */
#include "platform/busy_cursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace platform {

BusyCursor::BusyCursor(After after)
{
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    if (after == After::Dialog)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

BusyCursor::~BusyCursor()
{
    QGuiApplication::restoreOverrideCursor();
}

} // namespace platform
