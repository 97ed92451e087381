#include "app/program.h"

#include "app/app.h"
#include "app/exception_guard.h"
#include "core/globals.h"
#include "editor/editor_installation.h"
#include "editor/test_window.h"
#include "platform/database.h"
#include "widgets/utility_windows.h"
#include "windows/menu/menu.h"
#include "windows/start/startfenster.h"

namespace program {

bool start(App &app)
{
    bool started = false;
    const bool ranToItsEnd = runGuarded([&] {
        installUtilityWindows();
        installEditor();
        Menu::instance();
        app.addMenuHandlers();
        started = app.Open();
    });
    if (ranToItsEnd)
        return started;
    // As after an event whose handler failed, the program goes on with what is done, as long
    // as that includes the database; without it there is nothing to work on.
    if (globalsModule::KurseDB && globalsModule::KurseDB->isOpen())
        return true;
    app.fatalFailure();
    return false;
}

bool showStartWindow()
{
    if (!runGuarded([] { Startfenster::showWindow(); }))
        return false;
    runGuarded([] { TestWindow::offerKeptText(); });
    return true;
}

void end(App &app)
{
    runGuarded([&app] { app.CancelClose(); });
    runGuarded([&app] { app.Close(); });
}

} // namespace program
