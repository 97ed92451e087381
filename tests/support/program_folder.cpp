/*
 * Creates two sibling folders inside one temporary folder and points the platform's program and
 * home folders at them for as long as the object lives.
 */
#include "program_folder.h"

#include "platform/files.h"

#include <QDir>

TemporaryProgramFolder::TemporaryProgramFolder()
    : path_(dir_.filePath(QStringLiteral("Programm"))), home_(dir_.filePath(QStringLiteral("Benutzer")))
{
    QDir().mkpath(path_);
    QDir().mkpath(home_);
    platform::setProgramFolderForTests(path_);
    platform::setHomeFolderForTests(home_);
}

TemporaryProgramFolder::~TemporaryProgramFolder()
{
    platform::setProgramFolderForTests(QString());
    platform::setHomeFolderForTests(QString());
}
