#include "program_folder.h"

#include "platform/files.h"

#include <QDir>

TemporaryProgramFolder::TemporaryProgramFolder()
    : path_(dir_.filePath(QStringLiteral("Programm")))
{
    QDir().mkpath(path_);
    platform::setProgramFolderForTests(path_);
}

TemporaryProgramFolder::~TemporaryProgramFolder()
{
    platform::setProgramFolderForTests(QString());
}
