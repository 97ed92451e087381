#pragma once

#include "platform/carried_fonts.h"
#include "richtext/rtf/document_rtf.h"

#include <QGuiApplication>

#include <memory>

// What every fuzz program runs in, made the same way by the fuzzing run and by the replay of
// its corpus (support/replay_main.cpp): an offscreen GUI application with the carried fonts
// and the RTF conversion.
inline std::unique_ptr<QGuiApplication> makeFuzzApplication(int &argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    platform::prepareCarriedFonts();
    auto application = std::make_unique<QGuiApplication>(argc, argv);
    platform::registerCarriedFonts();
    registerRtfConversion();
    return application;
}

// The fuzzing run's application, made at its first input, when the replay has not made it. It
// is never destroyed: libFuzzer ends the program with exit(), and an application destroyed
// among the static objects outlives Qt's own thread data and crashes.
inline void ensureFuzzApplication(const char *programName)
{
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char *argv[] = {const_cast<char *>(programName), nullptr};
    (void)makeFuzzApplication(argc, argv).release();
}
