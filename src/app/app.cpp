#include "app/app.h"

#include "app/window_print.h"
#include "core/globals.h"
#include "editor/test_window.h"
#include "platform/database.h"
#include "platform/database_lock.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "settings/backup.h"
#include "settings/print_setup.h"
#include "windows/print/print_cycle.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QPageLayout>

namespace {

App *registered = nullptr;

} // namespace

App::App()
{
    platform_.quit = [] { QCoreApplication::quit(); };
    platform_.pageSetup = printcycle::pageSetupDialog;
    printcycle::installPlatformDialogs();
    platform_.printWindow = printWindowPicture;
    platform_.fontFamilies = [] { return QFontDatabase::families(); };
    platform_.openDocument = platform::openDocument;
    registered = this;
}

App::~App()
{
    if (database_ && globalsModule::KurseDB == database_.get())
        globalsModule::KurseDB = nullptr;
    if (registered == this)
        registered = nullptr;
}

App *App::instance()
{
    return registered;
}

// Both quit events run the shutdown; it asks its backup question only on its first run.
bool App::CancelClose()
{
    if (endsForTheSession_) {
        TestWindow::keepTextForNextStart();   // also what changed since the session's end began
        globalsModule::ok_ende = true;        // nobody is there to answer the backup question
    }
    DateiverwaltungUa::ProgrEnde();
    return false;
}

void App::Close()
{
    DateiverwaltungUa::ProgrEnde();
    databaseLock_.reset();   // the program ends: another copy may work on the database now
}

void App::endForTheSession()
{
    endsForTheSession_ = true;
    TestWindow::keepTextForNextStart();
    QCoreApplication::exit(0);   // not quit(): that would close the windows, and the editor would ask
}

bool App::commitSession(bool mayAsk)
{
    if (mayAsk)
        return TestWindow::mayProgramEnd();
    TestWindow::keepTextForNextStart();
    return true;
}

void App::DisplayDatabaseError()
{
    const platform::Database *db = globalsModule::KurseDB;
    platform::dialogs().message(QStringLiteral("Datenbankfehler: ") + QString::number(db ? db->errorCode() : 0)
                                + QStringLiteral("\n\n") + (db ? db->errorMessage() : QString()));
}
