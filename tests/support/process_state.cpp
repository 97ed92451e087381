#include "process_state.h"

#include "core/globals.h"
#include "platform/dates.h"
#include "platform/files.h"
#include "settings/directives.h"
#include "settings/preferences.h"
#include "settings/update_check.h"

#include <QDate>

void resetProcessState()
{
    globalsModule::resetToDefaults();
    globalsModule::clearDirectives();
    DateiverwaltungUa::resetOptionalSettings();
    cAutoUpdate::setChangeLogViewer({});
    cAutoUpdate::setAfterCheck({});
    platform::setTodayForTests(QDate());
    platform::setProgramFolderForTests(QString());
}
