#pragma once

class QWidget;

// Where a window shows itself: centred on the main screen, or in front of the program's
// other windows.
namespace globalsModule {

// Moves the window to the middle of the main screen's available area at the size it opens
// with (a size its layout has still to apply counts), never partly outside that area: a
// window larger than the area keeps to its top left (whole pixels; the window's frame counts
// once the window has been shown).
void WindowToCenter(QWidget &window);

// Shows the window above the program's other windows, with the keyboard focus.
void bringToFront(QWidget &window);

} // namespace globalsModule
