#pragma once

#include <functional>

// The alert that the editor and its dialogs sound: a search that finds nothing, a refused
// entry, a question or an error message. Qt's only sound without its multimedia module (which
// the build does not have) is the system beep, so the alert and the beep are one sound. Tests
// put a counter in its place.
namespace alertsound {

void play();

// Replaces what play() does and returns the previous player; an empty player restores the beep.
std::function<void()> setPlayer(std::function<void()> player);

} // namespace alertsound
