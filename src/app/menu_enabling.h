#pragma once

#include <QStringList>

class Menu;

// The application's enabling rules, run at every refresh of the menu states.
namespace menuenabling {

// The data commands are enabled when a year group is chosen (`Jhrg` not blank) in a usable
// database (`schuleOk`), disabled otherwise; "Text bearbeiten" is enabled. No other item is
// touched.
void enableYearGroupCommands(Menu &menu);

// Items whose window is not part of the program yet: they stay in the menubar, disabled.
QStringList itemsAwaitingWindows();
void disableItemsAwaitingWindows(Menu &menu);

} // namespace menuenabling
