#pragma once

#include "platform/printer_setup.h"

#include <QColor>
#include <QPageLayout>
#include <QString>
#include <QStringList>

#include <deque>
#include <memory>
#include <optional>
#include <vector>

class QPagedPaintDevice;
class QPainter;

namespace platform {

class Graphics;
class PainterGraphics;

// A question with an explanation and one to three buttons. The answer is the caption of
// the pressed button; Escape, the close box and closing the dialog any other way answer the
// cancel caption (the action caption when there is no cancel button): see escapeAnswer.
struct Question {
    QString message;
    QString explanation;
    QString actionCaption = QStringLiteral("OK");
    QString cancelCaption;         // empty: no cancel button
    QString alternateCaption;      // empty: no third button
    bool cancelIsDefault = false;  // Return presses the cancel button instead of the action
};

// What Escape and the close box answer to the question.
QString escapeAnswer(const Question &question);

// File dialogs. `filter` uses Qt's form ("Datenbank (*.rbd)"); answers are absolute
// paths, or empty when the user cancelled.
struct FileRequest {
    QString title;
    QString prompt;
    QString filter;
    QString folder;            // initial folder
    QString suggestedName;     // save dialogs
    QString acceptCaption;     // the accept button's caption; empty: the dialog's own
};

// A print job the printer dialog opened: a surface that draws in points from the printable
// area's corner, the printer's geometry, and the pages the user chose (1-based; lastPage 0:
// through the last page).
class PrintJob {
public:
    virtual ~PrintJob();
    virtual Graphics &graphics() = 0;
    // Ends the current sheet and starts the next one.
    virtual void nextSheet() = 0;
    // Ends the job; false when the printer could not take it.
    virtual bool finish() = 0;

    PrinterSetup setup;
    int firstPage = 1;
    int lastPage = 0;
};

// A print job on a printer or a PDF writer, which it owns.
class PagedDevicePrintJob : public PrintJob {
public:
    PagedDevicePrintJob(std::unique_ptr<QPagedPaintDevice> device, int firstPage, int lastPage);
    ~PagedDevicePrintJob() override;
    Graphics &graphics() override;
    void nextSheet() override;
    bool finish() override;

private:
    std::unique_ptr<QPagedPaintDevice> device_;
    std::unique_ptr<QPainter> painter_;
    std::unique_ptr<PainterGraphics> graphics_;
};

// Every question the program asks goes through the installed dialog service.
class DialogService {
public:
    virtual ~DialogService();

    virtual void message(const QString &text, const QString &explanation = QString()) = 0;
    // Says something that needs no answer now and comes unbidden, while the user may be typing:
    // shown without waiting and without taking the keyboard, so that the typing goes on where
    // it was; the user closes it when done with it.
    virtual void notice(const QString &text, const QString &explanation = QString()) = 0;
    virtual QString ask(const Question &question) = 0;
    virtual QString openFile(const FileRequest &request) = 0;
    virtual QString saveFile(const FileRequest &request) = 0;
    virtual QString selectFolder(const FileRequest &request) = 0;
    // The colour dialog with a prompt, preset with `colour`; true when the user confirmed,
    // and then `colour` holds the chosen colour.
    virtual bool chooseColour(const QString &prompt, QColor &colour) = 0;
    // The printer dialog under a title, its page preset with `pageLayout` when one is given;
    // none when the user cancelled.
    virtual std::unique_ptr<PrintJob> choosePrinter(const QString &title,
                                                    const std::optional<QPageLayout> &pageLayout) = 0;

    // True when ask() answered the question's action caption (compared without regard to case).
    bool confirm(const Question &question)
    {
        return ask(question).compare(question.actionCaption, Qt::CaseInsensitive) == 0;
    }
};

// The installed service (the Qt form unless a test installed another).
DialogService &dialogs();
// Installs a service (nullptr: the Qt form) and returns the previous one; the caller keeps
// ownership of both.
DialogService *installDialogService(DialogService *service);

// Real dialogs on screen.
class QtDialogService : public DialogService {
public:
    void message(const QString &text, const QString &explanation = QString()) override;
    void notice(const QString &text, const QString &explanation = QString()) override;
    QString ask(const Question &question) override;
    QString openFile(const FileRequest &request) override;
    QString saveFile(const FileRequest &request) override;
    QString selectFolder(const FileRequest &request) override;
    bool chooseColour(const QString &prompt, QColor &colour) override;
    std::unique_ptr<PrintJob> choosePrinter(const QString &title,
                                            const std::optional<QPageLayout> &pageLayout) override;
};

// Answers from a queue, for tests. Every text shown is recorded; a question or file
// dialog with no scripted answer left, or whose answer is none of the question's
// captions, is recorded as unexpected and answered with cancel (the question's cancel
// caption, "" for a file dialog). A test checks `unexpected()` is empty, which its
// fixture does.
class ScriptedDialogService : public DialogService {
public:
    ScriptedDialogService();
    ~ScriptedDialogService() override;   // re-installs the previous service

    // The answer to ask() of a user who presses Escape.
    static QString escape() { return QStringLiteral("<Escape>"); }

    // Answers given in order: a button caption (or escape()) for ask(), a path (or "" for cancel)
    // for the file dialogs, a colour name ("#d2060b", or "" for cancel) for the colour
    // dialog. The printer dialog: "" for cancel, "all" or "first-last" (1-based) for a job
    // that records its sheets (see printedSheets), or a path ending in ".pdf" for a PDF of
    // all pages. message() needs no answer.
    void answer(const QString &captionOrPath) { answers_.push_back(captionOrPath); }

    void message(const QString &text, const QString &explanation = QString()) override;
    void notice(const QString &text, const QString &explanation = QString()) override;
    QString ask(const Question &question) override;
    QString openFile(const FileRequest &request) override;
    QString saveFile(const FileRequest &request) override;
    QString selectFolder(const FileRequest &request) override;
    bool chooseColour(const QString &prompt, QColor &colour) override;
    std::unique_ptr<PrintJob> choosePrinter(const QString &title,
                                            const std::optional<QPageLayout> &pageLayout) override;

    // Messages shown ("text" or "text | explanation").
    const QStringList &messages() const { return messages_; }
    // Notices shown, in the same form.
    const QStringList &notices() const { return notices_; }
    // Questions asked, as their message text, and their explanations in the same order.
    const QStringList &questions() const { return questions_; }
    const QStringList &explanations() const { return explanations_; }
    // Titles of the file dialogs shown.
    const QStringList &fileDialogs() const { return fileDialogs_; }
    // Colour dialogs shown, as "prompt | preset colour name".
    const QStringList &colourDialogs() const { return colourDialogs_; }
    // Titles of the printer dialogs shown, and the drawing calls of every sheet that a
    // finished recorded job printed, one list per sheet. A recorded job prints on the paper of
    // the dialog's preset page, else on US Letter.
    const QStringList &printDialogs() const { return printDialogs_; }
    const std::vector<QStringList> &printedSheets() const { return printedSheets_; }
    // Everything shown that had no scripted answer.
    const QStringList &unexpected() const { return unexpected_; }
    int answersLeft() const { return int(answers_.size()); }

    ScriptedDialogService(const ScriptedDialogService &) = delete;
    ScriptedDialogService &operator=(const ScriptedDialogService &) = delete;

private:
    QString next(const QString &what, const QString &fallback);
    QString fileAnswer(const QString &kind, const FileRequest &request);

    std::deque<QString> answers_;
    QStringList messages_;
    QStringList notices_;
    QStringList questions_;
    QStringList explanations_;
    QStringList fileDialogs_;
    QStringList colourDialogs_;
    QStringList printDialogs_;
    std::vector<QStringList> printedSheets_;
    QStringList unexpected_;
    DialogService *previous_ = nullptr;
};

} // namespace platform
