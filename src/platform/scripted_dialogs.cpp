#include "platform/dialogs.h"

namespace platform {

ScriptedDialogService::ScriptedDialogService()
    : previous_(installDialogService(this))
{
}

ScriptedDialogService::~ScriptedDialogService()
{
    installDialogService(previous_);
}

QString ScriptedDialogService::next(const QString &what, const QString &fallback)
{
    if (answers_.empty()) {
        unexpected_ << what;
        return fallback;
    }
    QString answer = answers_.front();
    answers_.pop_front();
    return answer;
}

void ScriptedDialogService::message(const QString &text, const QString &explanation)
{
    messages_ << (explanation.isEmpty() ? text : text + QLatin1String(" | ") + explanation);
}

QString ScriptedDialogService::ask(const Question &question)
{
    questions_ << question.message;
    explanations_ << question.explanation;
    const QString answer = next(QLatin1String("question: ") + question.message, question.cancelCaption);

    // An answer that fits no button means the script and the program disagree about which
    // question comes next.
    for (const QString &caption : {question.actionCaption, question.cancelCaption, question.alternateCaption}) {
        if (!caption.isEmpty() && caption.compare(answer, Qt::CaseInsensitive) == 0)
            return caption;
    }
    if (answer != question.cancelCaption)
        unexpected_ << QLatin1String("answer \"") + answer + QLatin1String("\" to question: ") + question.message;
    return question.cancelCaption;
}

QString ScriptedDialogService::fileAnswer(const QString &kind, const FileRequest &request)
{
    fileDialogs_ << request.title;
    return next(kind + QLatin1String(": ") + request.title, QString());
}

QString ScriptedDialogService::openFile(const FileRequest &request)
{
    return fileAnswer(QStringLiteral("open file"), request);
}

QString ScriptedDialogService::saveFile(const FileRequest &request)
{
    return fileAnswer(QStringLiteral("save file"), request);
}

QString ScriptedDialogService::selectFolder(const FileRequest &request)
{
    return fileAnswer(QStringLiteral("select folder"), request);
}

bool ScriptedDialogService::chooseColour(const QString &prompt, QColor &colour)
{
    colourDialogs_ << prompt + QLatin1String(" | ") + colour.name();
    const QString answer = next(QLatin1String("colour: ") + prompt, QString());
    if (answer.isEmpty())
        return false;
    const QColor chosen = QColor::fromString(answer);
    if (!chosen.isValid()) {
        unexpected_ << QLatin1String("colour: ") + answer;
        return false;
    }
    colour = chosen;
    return true;
}

} // namespace platform
