/*
 * Hands two callbacks to the shared helpers; each fetches its window only when called.
 */
#include "utility_windows.h"

#include "calendar.h"
#include "core/date_helpers.h"
#include "core/window_helpers.h"
#include "show_msg.h"

void installUtilityWindows()
{
    globalsModule::setMessagePresenter([](const QString &text) { ShowMSG::instance()->showText(text); });
    globalsModule::setDatePicker([](const QDate &shownMonth) {
        // An empty result becomes a null date.
        return Calendar::instance()->GetDate(shownMonth).value_or(QDate());
    });
}
