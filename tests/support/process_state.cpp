#include "process_state.h"

#include "core/date_helpers.h"
#include "core/globals.h"
#include "platform/dates.h"
#include "platform/files.h"
#include "printing/page_layer.h"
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
    // No real page-setup dialog or beep stays installed after a test that started the program.
    Drucken1::setPageSetupDialog(nullptr);
    Drucken1::setBeep(nullptr);
    globalsModule::setDatePicker({});
}
