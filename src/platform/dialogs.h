#pragma once

#include <QString>
#include <QStringList>

#include <deque>
#include <memory>

namespace platform {

// A question with an explanation and two or three buttons. The answer is the caption of
// the pressed button; closing the dialog any other way answers the cancel caption.
struct Question {
    QString message;
    QString explanation;
    QString actionCaption = QStringLiteral("OK");
    QString cancelCaption;         // empty: no cancel button
    QString alternateCaption;      // empty: no third button
};

// File dialogs. `filter` uses Qt's form ("Datenbank (*.rbd)"); answers are absolute
// paths, or empty when the user cancelled.
struct FileRequest {
    QString title;
    QString prompt;
    QString filter;
    QString folder;            // initial folder
    QString suggestedName;     // save dialogs
};

// Every question the program asks goes through the installed dialog service.
class DialogService {
public:
    virtual ~DialogService();

    virtual void message(const QString &text, const QString &explanation = QString()) = 0;
    virtual QString ask(const Question &question) = 0;
    virtual QString openFile(const FileRequest &request) = 0;
    virtual QString saveFile(const FileRequest &request) = 0;
    virtual QString selectFolder(const FileRequest &request) = 0;

    // True when ask() answered the question's action caption.
    bool confirm(const Question &question) { return ask(question) == question.actionCaption; }
};

// The installed service (the Qt form unless a test installed another).
DialogService &dialogs();
// Installs a service and returns the previous one; the caller keeps ownership of both.
DialogService *installDialogService(DialogService *service);

// Real dialogs on screen.
class QtDialogService : public DialogService {
public:
    void message(const QString &text, const QString &explanation) override;
    QString ask(const Question &question) override;
    QString openFile(const FileRequest &request) override;
    QString saveFile(const FileRequest &request) override;
    QString selectFolder(const FileRequest &request) override;
};

// Answers from a queue, for tests. Every text shown is recorded; a question, message
// or file dialog with no scripted answer left is recorded as unexpected and answered
// with cancel (a test checks `unexpected()` is empty, which its fixture does).
class ScriptedDialogService : public DialogService {
public:
    ScriptedDialogService();
    ~ScriptedDialogService() override;   // re-installs the previous service

    // Answers given in order: a button caption for ask(), a path (or "" for cancel)
    // for the file dialogs. message() needs no answer.
    void answer(const QString &captionOrPath) { answers_.push_back(captionOrPath); }

    void message(const QString &text, const QString &explanation) override;
    QString ask(const Question &question) override;
    QString openFile(const FileRequest &request) override;
    QString saveFile(const FileRequest &request) override;
    QString selectFolder(const FileRequest &request) override;

    // Messages shown ("text" or "text | explanation").
    const QStringList &messages() const { return messages_; }
    // Questions asked, as their message text.
    const QStringList &questions() const { return questions_; }
    // Titles of the file dialogs shown.
    const QStringList &fileDialogs() const { return fileDialogs_; }
    // Everything shown that had no scripted answer.
    const QStringList &unexpected() const { return unexpected_; }
    int answersLeft() const { return int(answers_.size()); }

private:
    QString next(const QString &what, const QString &fallback);

    std::deque<QString> answers_;
    QStringList messages_;
    QStringList questions_;
    QStringList fileDialogs_;
    QStringList unexpected_;
    DialogService *previous_ = nullptr;
};

} // namespace platform
