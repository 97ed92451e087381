#pragma once

class App;

// The program's run around the event loop, in plain steps that a test can take one by one.
namespace program {

// The menubar is built, the menu commands are bound and the start-up body runs. False when
// the start failed: the program then ends without its start window. An exception that
// breaks the start off is reported (exception_guard.h); the program then goes on when its
// database is connected, and otherwise ends as after a fatal start-up failure.
bool start(App &app);

// The late start-up step: the start window opens, and a text the editor kept from an earlier
// session is offered. False when an exception broke the opening off (it has been reported):
// the program cannot go on without its start window and ends.
bool showStartWindow();

// The quit: the application's cancel-close and close events, each running the shutdown
// inside the exception guard, so the second still runs when the first broke off.
void end(App &app);

} // namespace program
