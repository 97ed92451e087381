#pragma once

class Menu;

// The edit items of the menu "Textbearbeitung" act on the focused text field or list of a
// window (undo, redo, cut, copy, paste, delete the selection, select all). The rich-text
// control binds its own commands while it has the focus, which take precedence.
void bindEditCommands(Menu &menu);
