/*
 * Fills a file request with either a proposed name or a text-file filter and returns the path the
 * dialog service answers.
 */
#include "questions.h"

#include "platform/dialogs.h"

namespace masterdata {

QString fileToWrite(const QString &suggestedName)
{
    platform::FileRequest request;
    request.suggestedName = suggestedName;
    return platform::dialogs().saveFile(request);
}

QString textFileToRead()
{
    platform::FileRequest request;
    request.filter = QStringLiteral("Text (*.txt *.text)");
    return platform::dialogs().openFile(request);
}

} // namespace masterdata
