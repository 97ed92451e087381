#pragma once

class Menu;

// The edit items of the menu "Textbearbeitung" act on the focused text field or list of a
// window (undo, redo, cut, copy, paste, delete the selection, select all); while a rich-text
// control has the focus they run the control's own Edit handlers.
void bindEditCommands(Menu &menu);
// While a rich-text control has the focus: its Edit items enabled as the control allows.
void enableEditCommands(Menu &menu);
