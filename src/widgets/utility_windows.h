#pragma once

// Connects the shared helpers of the current context to the utility windows: the message
// helper `globalsModule::ShowMessage` shows the message window, and the date helper
// `globalsModule::datum` opens the date picker. The program calls this once at start-up.
void installUtilityWindows();
