#include "app/app.h"
#include "app/application.h"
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
            QObject::connect(&application, &QCoreApplication::aboutToQuit, [&app] { program::end(app); });
            exitCode = application.exec();
        } else {
            program::end(app);
        }
    }
    Menu::releaseInstance();
    return exitCode;
}
