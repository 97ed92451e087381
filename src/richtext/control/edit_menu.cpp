/*
 * Keeps one pointer for the whole process; a later install replaces it, and nullptr removes it.
 */
#include "richtext/control/edit_menu.h"

namespace {

EditMenu *theEditMenu = nullptr;

} // namespace

EditMenu::~EditMenu() = default;

EditMenu *installedEditMenu()
{
    return theEditMenu;
}

void installEditMenu(EditMenu *menu)
{
    theEditMenu = menu;
}
