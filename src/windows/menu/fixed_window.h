#pragma once

class QMainWindow;
class QSize;
class QString;
class QWidget;

// Makes the window a fixed-size document window with the shared menubar: a title bar with
// minimise and close (no maximise, no full screen) above a content area of exactly that size,
// on which the window places its controls; where the menubar needs more room to show every
// menu, the area is as much wider. Answers the content area.
QWidget *setUpFixedWindow(QMainWindow *window, const QString &title, const QSize &contentSize);

// The same frame for a window the user may resize (not maximise): the content area starts at
// that size and follows the window; `minimum` is the least size of the content area.
QWidget *setUpResizableWindow(QMainWindow *window, const QString &title, const QSize &contentSize, const QSize &minimum);
