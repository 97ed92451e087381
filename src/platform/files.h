#pragma once

#include "platform/text_files.h"

#include <QString>
#include <QStringList>
#include <QUrl>

namespace platform {

// The folder in which the program lies (the executable's folder).
QString programFolder();
// Tests point the program folder at a temporary folder; an empty path restores the default.
void setProgramFolderForTests(const QString &folder);
// The user's home folder.
QString homeFolder();
// Tests point the home folder at a temporary folder; an empty path restores the default.
void setHomeFolderForTests(const QString &folder);

// A child path inside a folder.
QString childPath(const QString &folder, const QString &name);

// True when the text holds a control character (a line break, a tab, ...). Such a path cannot
// be kept in a line of a settings file and is refused wherever a path is chosen.
bool hasControlCharacter(const QString &text);

bool fileExists(const QString &path);
// True when something other than an ordinary file is at the path: a folder, a device, a named
// pipe (whose opening waits for a writer, maybe for ever). Such a path is refused before it is
// opened, with `noOrdinaryFileMessage`.
bool isNoOrdinaryFile(const QString &path);
QString noOrdinaryFileMessage(const QString &path);
bool folderExists(const QString &path);
bool isWritable(const QString &path);
bool createFolder(const QString &path);            // also creates missing parents
// Copies a file; never overwrites an existing target. The copy takes the target's name only
// when it is complete: one cut short leaves nothing. On failure its reason is in `failure`.
bool copyFile(const QString &from, const QString &to, WriteFailure *failure = nullptr);
bool renameFile(const QString &from, const QString &to);
bool deleteFile(const QString &path);

// Opens a document with the system's application for it.
bool openDocument(const QString &path);
// Opens an http, https or mailto address in the browser or mail program; other schemes are refused.
bool openUrl(const QUrl &url);
// Starts a program (or an application bundle folder) detached.
bool launchProgram(const QString &path, const QStringList &arguments = {});

} // namespace platform
