#include "app/application.h"
#include "platform/dialogs.h"
#include "windows/menu/menu.h"

#include <QAction>
#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace {

// The program's own application object, with the guard in its `notify`, in place of the
// test program's plain one: a menu command and a timer's handler throw while the event
// loop runs, and a last event shows that the loop went on. Writes the messages shown to
// stderr and ends the process, with 0 when the loop went on.
[[noreturn]] void runEventsThatThrow()
{
    // A process has one application object: the test program's is taken down first. The
    // process ends below, so it is never taken down a second time.
    QCoreApplication::instance()->~QCoreApplication();
    int argc = 1;
    char name[] = "velorin";
    char *argv[] = {name, nullptr};
    VelorinApplication application(argc, argv);
    platform::ScriptedDialogService dialogs;

    Menu *menu = Menu::instance();
    menu->bind(QStringLiteral("PrefsSpeichern"), []() -> bool { throw std::runtime_error("Menübefehl"); });
    menu->setEnabled(QStringLiteral("PrefsSpeichern"), true);
    QMetaObject::invokeMethod(menu->item(QStringLiteral("PrefsSpeichern")), &QAction::trigger, Qt::QueuedConnection);
    QTimer::singleShot(0, &application, [] { throw std::out_of_range("Ereignis"); });
    bool wentOn = false;
    QTimer::singleShot(0, &application, [&wentOn] {
        wentOn = true;
        QCoreApplication::quit();
    });
    application.exec();

    std::fprintf(stderr, "%s\n", qPrintable(dialogs.messages().join(QLatin1Char('|'))));
    std::fflush(stderr);
    std::_Exit(wentOn ? 0 : 1);
}

// An exception that escapes a menu command or an event handler is shown as its type name +
// " in Hauptprogramm", and the event loop goes on with the next event.
TEST(ExceptionGuardTest, AnExceptionInAnEventIsReportedAndTheProgramGoesOn)
{
    // The child process starts this test program afresh and runs only this test.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(runEventsThatThrow(), ::testing::ExitedWithCode(0),
                "std::runtime_error in Hauptprogramm\\|std::out_of_range in Hauptprogramm");
}

} // namespace
