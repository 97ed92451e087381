#include "app/app.h"
#include "app/application.h"
#include "app/open_windows.h"
#include "app/program.h"
#include "platform/carried_fonts.h"
#include "platform/display_check.h"
#include "platform/display_loss.h"
#include "platform/end_signals.h"
#include "platform/freed_memory.h"
#include "windows/menu/menu.h"

#include <QSessionManager>

#include <cstdio>

int main(int argc, char **argv)
{
    platform::keepFreedMemoryForReuse();
    // Without a display Qt would end the program with advice to reinstall it.
    const QString missingDisplay = platform::missingDisplay(platform::displayEnvironment(), QString::fromLocal8Bit(argv[0]));
    if (!missingDisplay.isEmpty()) {
        std::fprintf(stderr, "%s\n", missingDisplay.toLocal8Bit().constData());
        return 1;
    }
    VelorinApplication::useGermanDates();
    platform::prepareCarriedFonts();
    VelorinApplication application(argc, argv);
    int exitCode = 0;
    {
        App app;
        // A logout, a shutdown, a closed terminal or Ctrl+C ends the program through its own end.
        platform::EndSignals endSignals([&app] { app.endForTheSession(); });
        // A display that goes away ends the process from inside Qt, with exit(): the end for
        // the session runs before, without the event loop.
        platform::DisplayLoss displayLoss([&app] {
            app.endForTheSession();
            program::end(app);
        });
        QObject::connect(&application, &QGuiApplication::commitDataRequest, [&app](QSessionManager &manager) {
            const bool mayAsk = manager.allowsInteraction();
            const bool mayEnd = app.commitSession(mayAsk);
            if (mayAsk)
                manager.release();
            if (!mayEnd)
                manager.cancel();
        });
        if (program::start(app) && program::showStartWindow() && !app.endsForTheSession()) {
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
