#pragma once

// The one reset of the process-wide state the program keeps outside its windows: the current
// context, the preferences' optional settings, the parsed preferences lines, the fixed "today"
// and program folder of the tests, and the hooks the update check calls. The test main runs it
// after every test, so no test sees what another left behind.
void resetProcessState();
