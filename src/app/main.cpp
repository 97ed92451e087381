#include "app/app.h"
#include "app/application.h"
#include "app/open_windows.h"
#include "app/program.h"
#include "platform/carried_fonts.h"
#include "windows/menu/menu.h"

int main(int argc, char **argv)
{
    VelorinApplication::useGermanDates();
    platform::prepareCarriedFonts();
    VelorinApplication application(argc, argv);
    int exitCode = 0;
    {
        App app;
        if (program::start(app) && program::showStartWindow()) {
            // The program ends when the start window closes or an end command runs, not
            // when the last window closes: then the start window comes back.
            application.setQuitOnLastWindowClosed(false);
            OpenWindows openWindows([] { QCoreApplication::quit(); });
            QObject::connect(&application, &QCoreApplication::aboutToQuit, [&app, &openWindows] {
                openWindows.stop();
                program::end(app);
            });
            exitCode = application.exec();
        } else {
            program::end(app);
        }
    }
    Menu::releaseInstance();
    return exitCode;
}
