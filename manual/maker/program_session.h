#pragma once

#include "app/app.h"
#include "platform/dialogs.h"
#include "windows/start/start_targets.h"

#include <QList>
#include <QTemporaryDir>

class QWidget;

// The real program started on the sample school in a program folder of its own: its
// preferences name the sample database, the year group "Jg 9" is chosen in the start window
// and working area 1 (the elective courses) is current. Questions are answered by a script
// that shows nothing, so no dialog waits for a user.
namespace manual {

class ProgramSession {
public:
    ProgramSession();
    ~ProgramSession();
    ProgramSession(const ProgramSession &) = delete;
    ProgramSession &operator=(const ProgramSession &) = delete;

    // False when the program could not start on the sample school.
    bool started() const { return started_; }

    QWidget *startWindow() const;
    // Opens a window as the start window's buttons open it (on the tab `tab` when not
    // negative) and answers the windows that came up, the new one first.
    QList<QWidget *> open(startwindow::Target target, int tab = -1);
    // The text editor as its menu item opens it, with its menubar and a short letter in it.
    QWidget *openEditor();
    // Closes every window but the start window.
    void closeOthers();

    // The script that answers the program's questions and records what it showed.
    platform::ScriptedDialogService &dialogs() { return dialogs_; }
    // The running program's application object.
    App &app() { return app_; }
    // How often the program asked the platform to end its event loop.
    int quits() const { return quits_; }

private:
    QTemporaryDir folder_;
    platform::ScriptedDialogService dialogs_;
    App app_;
    bool started_ = false;
    int quits_ = 0;
};

} // namespace manual
