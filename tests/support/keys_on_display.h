#pragma once

#include "platform/dialogs.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

// Keys a user types on a real X display, and the messages they read there; for tests that run
// on an X server of their own.

// Runs xdotool with `arguments` on the display: keys and the mouse through the X test extension
// ("mousemove 40 20", "mousedown 1"); false when it failed.
bool xdotool(const QStringList &arguments);

// Presses keys on the display through the X test extension (xdotool's names: "a", "ctrl+v",
// "Return"), to whichever window has the keyboard; false when they could not be typed.
bool pressKeys(const QStringList &keys);
// Presses the key of each character of `characters` ("abc"), one after the other.
bool pressEachKey(const QString &characters);

// Messages shown as the program's own are: modal, the windows behind them blocked, until the
// user reads them and presses Return. Each is recorded as the scripted service does.
class MessagesReadOnTheDisplay : public platform::ScriptedDialogService {
public:
    void message(const QString &text, const QString &explanation) override;
    // Whether every message shown was closed by its Return.
    bool allRead() const { return allRead_; }

private:
    bool allRead_ = true;
};

// Calls `act` once, when the first key with the text `text` comes to `receiver` (before the
// receiver sees it).
class OnFirstKey : public QObject {
public:
    OnFirstKey(QObject *receiver, QString text, std::function<void()> act);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QObject *receiver_;
    QString text_;
    std::function<void()> act_;
};
