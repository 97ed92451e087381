#pragma once

#include <QString>
#include <QStringList>

// The program draws every window, preview, printout, PDF and document with font files it
// carries itself (resources/fonts), so what it shows and prints is the same on every machine.
namespace platform {

// Before the application object is made: the font lookup sees the machine's fonts, except
// those of the carried families and of the names that stand for them, and resolves those
// names ("Arial", "Helvetica", "Times New Roman", "Courier New", the generic families and any
// family the machine lacks) to the carried files.
void prepareCarriedFonts();

// After the application object is made: registers the carried files and makes the carried
// sans family the windows' font.
void registerCarriedFonts();

// The carried family every window and printout uses.
QString carriedSansFamily();
// The carried families, each in its four styles.
QStringList carriedFamilies();

} // namespace platform
