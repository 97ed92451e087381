/*
 * Runs both file type initialisers, then gives the update check the function that shows the change
 * log.
 */
#include "editor/editor_installation.h"

#include "editor/editor_file_types.h"
#include "editor/textwindow1.h"

#include "settings/update_check.h"

void installEditor()
{
    RTFParserFileTypes::_Initialize();
    DemoFiletypes::_Initialize();
    cAutoUpdate::setChangeLogViewer(&Textwindow1::showChangeLog);
}
