#pragma once

class Menu;

// The edit items of the menu "Textbearbeitung" act on the focused text field or list of a
// window (undo, redo, cut, copy, paste, delete the selection, select all). They are the Edit
// menu of the rich-text controls too: a control made from now on binds its own handlers and
// enabling to the six items from undo to delete while it has the focus; select all selects
// the focused control's whole text.
void bindEditCommands(Menu &menu);
