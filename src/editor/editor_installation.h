#pragma once

// At start-up: the RTF and editor file types, and the change-log viewer behind the update
// check's change-log commands.
void installEditor();
