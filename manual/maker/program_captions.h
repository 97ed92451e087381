#pragma once

#include <QStringList>

// Every caption a user can read in the program: the menus' titles and items, and the window
// titles, tab names, frame titles, labels, buttons and column headings of every window the
// start window opens and of the text editor, with the items of their popups. Accelerator
// marks ("&") are dropped, line breaks read as spaces.
namespace manual {

class ProgramSession;

QStringList programCaptions(ProgramSession &session);

} // namespace manual
