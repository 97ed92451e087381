#pragma once

class App;

// The program's run around the event loop, in plain steps that a test can take one by one.
namespace program {

// The menubar is built, the menu commands are bound and the start-up body runs. False when
// the start failed: the program then ends without its start window.
bool start(App &app);

// The late start-up step: the start window opens.
void showStartWindow();

// The quit: the application's cancel-close and close events, each running the shutdown.
void end(App &app);

} // namespace program
