#pragma once

#include <QObject>

// Whether an arrow key is held down at this moment. Key presses and
// releases are watched application-wide from the first call on, whichever widget has the
// focus, so a field can ask about the keyboard's state instead of the key of its event.
namespace platform::arrowkeys {

bool upIsDown();
bool downIsDown();
bool leftIsDown();
bool rightIsDown();

// Starts watching (the first call of the two questions does the same).
void watch();

} // namespace platform::arrowkeys
