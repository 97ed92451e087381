#include "questions.h"

#include "platform/dialogs.h"

namespace masterdata {

bool confirmAction(const QString &message, const QString &explanation, const QString &action)
{
    platform::Question question;
    question.message = message;
    question.explanation = explanation;
    question.actionCaption = action;
    question.cancelCaption = QStringLiteral("Abbruch");
    return platform::dialogs().confirm(question);
}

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
