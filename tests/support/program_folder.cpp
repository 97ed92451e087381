#include "program_folder.h"

#include "platform/files.h"

TemporaryProgramFolder::TemporaryProgramFolder()
{
    platform::setProgramFolderForTests(dir_.path());
}

TemporaryProgramFolder::~TemporaryProgramFolder()
{
    platform::setProgramFolderForTests(QString());
}
