/*
 * Runs the real program on a sample database inside a temporary folder. The constructor writes
 * database and preferences before it starts the program, and sets started_ only when all steps
 * have worked. Windows are then opened and closed through the program's own openers and menu, with
 * pending events worked off after each step. The destructor takes back the global state while the
 * folder still exists.
 */
#include "program_session.h"

#include "sample_school.h"

#include "app/program.h"
#include "core/globals.h"
#include "core/schema.h"
#include "editor/test_window.h"
#include "platform/database.h"
#include "platform/files.h"
#include "platform/list_box.h"
#include "platform/text_files.h"
#include "richtext/control/vezevozad_ezid.h"
#include "windows/menu/menu.h"
#include "windows/start/startfenster.h"

#include <QApplication>
#include <QDir>

namespace manual {

namespace {

bool writeSampleDatabase(const QString &path)
{
    platform::Database db;
    // The schema must stand before the rows go in; the first failing step ends the chain.
    return db.create(path) && schema::createSchema(db) && writeSampleSchool(db);
}

// Handling one event can post others, so the queue is worked off several times.
void settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

} // namespace

ProgramSession::ProgramSession()
{
    const QString programFolder = folder_.filePath(QStringLiteral("Velorin"));
    const QString database = QDir(programFolder).filePath(QStringLiteral("Velorin.rbd"));
    if (!QDir().mkpath(programFolder) || !writeSampleDatabase(database))
        return;
    platform::setProgramFolderForTests(programFolder);
    const QString prefs = QStringLiteral("#DB %1\n#Font Arial\n#Size 10\n#SeitenformatMac Width=595;Height=842;Orientation=Portrait\n")
                              .arg(database);
    if (!platform::writeTextFile(QDir(programFolder).filePath(QStringLiteral("Velorin.pref")), prefs,
                                 platform::Encoding::Utf8))
        return;
    // A request to quit is only counted, so the caller's work goes on.
    app_.platformHooks().quit = [this] { ++quits_; };
    if (!program::start(app_) || !program::showStartWindow())
        return;
    Startfenster *start = Startfenster::instance();
    platform::ListBox *yearGroups = start->JgList();
    // The text must equal the sample school's year group; without a match the selection stays as
    // it was.
    for (int row = 0; row < yearGroups->listCount(); ++row)
        if (yearGroups->cell(row, 1) == u"Jg 9")
            yearGroups->setListIndex(row);
    start->Basis(1);
    settle();
    started_ = true;
}

ProgramSession::~ProgramSession()
{
    if (TestWindow *editor = TestWindow::openWindow())
        editor->markDirty(false);   // the session's text goes with it
    closeOthers();
    if (started_)
        startWindow()->close();
    program::end(app_);
    // Qt leaves deleteLater() objects to an event loop, and none runs here, so their deletion is
    // delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Menu::releaseInstance();
    globalsModule::resetToDefaults();
    platform::setProgramFolderForTests(QString());
}

QWidget *ProgramSession::startWindow() const
{
    return Startfenster::instance();
}

QList<QWidget *> ProgramSession::open(startwindow::Target target, int tab)
{
    // The list holds hidden windows too, so a window that already existed is not reported as
    // opened.
    const QWidgetList before = QApplication::topLevelWidgets();
    startwindow::openerFor(target)(tab);
    settle();
    QList<QWidget *> opened;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->isVisible() && !before.contains(window))
            opened << window;
    // When the active window is not a new one, Qt's order stays.
    if (QWidget *front = QApplication::activeWindow(); front && opened.contains(front))
        opened.move(opened.indexOf(front), 0);
    return opened;
}

QWidget *ProgramSession::openEditor()
{
    Menu::instance()->choose(QStringLiteral("Textbearb"));
    TestWindow *editor = TestWindow::openWindow();
    editor->TestDisplay()->setRTF(QByteArrayLiteral(
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs28\\b Elternbrief Wahlpflichtkurse\\b0\\par\\fs22\\par "
        "Liebe Eltern,\\par im zweiten Halbjahr w\\'e4hlt Ihr Kind einen der Kurse \\i Informatik\\i0 , "
        "\\i Kunst\\i0 , \\i Musik\\i0  oder \\i Theater\\i0 .\\par}"));
    // Comes after setRTF, so the letter does not count as an unsaved change.
    editor->markDirty(false);
    settle();
    return editor;
}

void ProgramSession::closeOthers()
{
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->isVisible() && window != Startfenster::instance())
            window->close();
    settle();
}

} // namespace manual
