#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// Another program holding a file's bytes on the system's clipboard under a type (as a photo
// copied in an image viewer), serving them until this object ends. It runs on the X display
// named, or on this program's own when none is; `how` tells it to serve as a careless or slow
// program does ("increments", announced bytes, part bytes, pause in ms; or "silent", pause in
// ms: see tests/helpers/clipboard_owner.cpp).
class OutsideClipboard {
public:
    OutsideClipboard(const QString &type, const QString &path, const QString &display = QString(),
                     const QStringList &how = {});
    ~OutsideClipboard();
    OutsideClipboard(const OutsideClipboard &) = delete;
    OutsideClipboard &operator=(const OutsideClipboard &) = delete;

    // Whether it owns the clipboard now.
    bool isServing() const { return serving_; }
    // It stops answering, as a program that hangs, until it is let go on or this object ends.
    void hang();
    void goOn();
    // Waits up to `limitMs` until one served "silent" has been asked for its flavour; false if
    // it was not.
    bool waitUntilAsked(int limitMs);

private:
    QProcess process_;
    QByteArray said_;   // what it said since it was ready
    bool serving_ = false;
};

// Another program holding `bytes` as `type` on the clipboard of this program's display.
struct OutsidePhoto {
    QTemporaryDir folder;
    QString type;
    std::unique_ptr<OutsideClipboard> owner;

    OutsidePhoto(const QString &type, const QByteArray &bytes, const QStringList &how = {});
    // Whether it serves them and this program's clipboard knows it (waits for that).
    bool isKnown() const;
};

// The PNG of a photo of grain, large enough to come over the clipboard in parts.
QByteArray grainPng();
