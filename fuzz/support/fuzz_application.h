#pragma once

#include "platform/carried_fonts.h"

#include <QGuiApplication>

// The GUI application of a rich-text fuzz program, made at its first input: offscreen, with the
// carried fonts. It is never destroyed: libFuzzer ends the program with exit(), and an
// application destroyed among the static objects outlives Qt's own thread data and crashes.
inline void ensureFuzzApplication(const char *programName)
{
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char *argv[] = {const_cast<char *>(programName), nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    platform::prepareCarriedFonts();
    static const QGuiApplication *application = new QGuiApplication(argc, argv);
    (void)application;
    platform::registerCarriedFonts();
}
