#include "app/program.h"

#include "app/app.h"
#include "widgets/utility_windows.h"
#include "windows/menu/menu.h"
#include "windows/start/startfenster.h"

namespace program {

bool start(App &app)
{
    installUtilityWindows();
    Menu::instance();
    app.addMenuHandlers();
    return app.Open();
}

void showStartWindow()
{
    Startfenster::showWindow();
}

void end(App &app)
{
    app.CancelClose();
    app.Close();
}

} // namespace program
