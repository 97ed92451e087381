/*
 * Sounds the alert through one replaceable function that play() and setPlayer() share; while it is
 * empty, the application's beep is used instead.
 */
#include "editor/alert_sound.h"

#include <QApplication>

namespace alertsound {

namespace {

std::function<void()> &installedPlayer()
{
    static std::function<void()> player;
    return player;
}

} // namespace

void play()
{
    if (installedPlayer())
        installedPlayer()();
    else
        QApplication::beep();
}

std::function<void()> setPlayer(std::function<void()> player)
{
    return std::exchange(installedPlayer(), std::move(player));
}

} // namespace alertsound
