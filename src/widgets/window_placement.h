#pragma once

class QWidget;

// Where a window shows itself: centred on the main screen, or in front of the program's
// other windows.
namespace globalsModule {

// Moves the window to the middle of the main screen (whole pixels; the menu bar and
// the window's title bar are not taken into account).
void WindowToCenter(QWidget &window);

// Shows the window above the program's other windows, with the keyboard focus.
void bringToFront(QWidget &window);

} // namespace globalsModule
