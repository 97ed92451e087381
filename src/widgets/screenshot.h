#pragma once

#include <QList>

class QWidget;

namespace DateiverwaltungUa {

// The program's open windows: the active window first, then the other visible ones.
QList<QWidget *> openWindowsFrontToBack();

// Saves the picture of the open window at that position (0: the front window) as a JPEG
// file chosen in a save dialog that proposes the window's title as the name. Does nothing
// when there is no such window or the dialog is cancelled.
void Screenshot(int index);

} // namespace DateiverwaltungUa
