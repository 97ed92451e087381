/*
 * Stands in for the user in dialogs: each question, file, colour or printer dialog is logged and
 * answered from one queue of scripted answers. Messages and notices are only logged and take no
 * answer. An answer missing from the queue or not fitting its dialog is noted in unexpected_, and
 * the program mostly goes on as if the user had cancelled. Print jobs either write a PDF or record
 * their sheets as text in printedSheets_.
 */
#include "platform/dialogs.h"

#include "platform/graphics.h"

#include <QPdfWriter>
#include <QRegularExpression>

namespace platform {

namespace {

// A print job that records the calls of every sheet on one surface, as a printer keeps one
// painter over all sheets; finishing hands the sheets to the script.
class RecordedPrintJob : public PrintJob {
public:
    RecordedPrintJob(std::vector<QStringList> &printed, int first, int last, const PrinterSetup &paper)
        : printed_(printed), surface_(paper.printableWidth, paper.printableHeight)
    {
        setup = paper;
        firstPage = first;
        lastPage = last;
    }
    Graphics &graphics() override { return surface_; }
    void nextSheet() override
    {
        // The surface is emptied after its calls are taken, so each sheet holds its own calls
        // only.
        sheets_.push_back(surface_.calls());
        surface_.clear();
    }
    bool finish() override
    {
        // The last sheet is still open here, so the caller does not call nextSheet() after it;
        // that would add one more sheet. A job destroyed without finish() hands over nothing.
        nextSheet();
        printed_.insert(printed_.end(), sheets_.begin(), sheets_.end());
        sheets_.clear();
        return true;
    }

private:
    // Refers to the list of the service, which must therefore outlive the job.
    std::vector<QStringList> &printed_;
    RecordingGraphics surface_;
    std::vector<QStringList> sheets_;
};

} // namespace

// Installs itself and remembers the service it replaces; nested services must be destroyed in
// reverse order for the right one to come back.
ScriptedDialogService::ScriptedDialogService()
    : previous_(installDialogService(this))
{
}

ScriptedDialogService::~ScriptedDialogService()
{
    installDialogService(previous_);
}

// Answers are taken strictly in order, whatever dialog asks, so one dialog too many shifts all
// later answers.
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

namespace {

QString shown(const QString &text, const QString &explanation)
{
    return explanation.isEmpty() ? text : text + QLatin1String(" | ") + explanation;
}

} // namespace

void ScriptedDialogService::message(const QString &text, const QString &explanation)
{
    messages_ << shown(text, explanation);
}

void ScriptedDialogService::notice(const QString &text, const QString &explanation)
{
    notices_ << shown(text, explanation);
}

QString ScriptedDialogService::ask(const Question &question)
{
    questions_ << question.message;
    explanations_ << question.explanation;
    QString answer = next(QLatin1String("question: ") + question.message, question.cancelCaption);
    if (answer == escape())
        answer = escapeAnswer(question);

    // An answer that fits no button means the script and the program disagree about which
    // question comes next.
    for (const QString &caption : {question.actionCaption, question.cancelCaption, question.alternateCaption}) {
        // Returns the caption as the question spells it, so a script may write "ok" for "OK".
        // Empty captions are buttons the question lacks and must not match an empty answer.
        if (!caption.isEmpty() && caption.compare(answer, Qt::CaseInsensitive) == 0)
            return caption;
    }
    // A cancel caption that is not empty has already matched above; this spares only an empty
    // answer to a question with an empty cancel caption.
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
    // Logs the colour offered, before the answer can change it.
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

// The answer selects the job: empty cancels, a name ending in ".pdf" writes that file, "all"
// records every page, and "2-3" records with first page 2 and last page 3.
std::unique_ptr<PrintJob> ScriptedDialogService::choosePrinter(const QString &title,
                                                               const std::optional<QPageLayout> &pageLayout)
{
    printDialogs_ << title;
    const QString answer = next(QLatin1String("printer: ") + title, QString());
    if (answer.isEmpty())
        return nullptr;
    const QPageLayout layout =
        pageLayout.value_or(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF()));
    if (answer.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) {
        auto pdf = std::make_unique<QPdfWriter>(answer);
        pdf->setPageLayout(layout);
        // First page 1 with last page 0 is the pair that the answer "all" uses too: no page range.
        return std::make_unique<PagedDevicePrintJob>(std::move(pdf), 1, 0);
    }
    PrinterSetup paper;
    const QRectF full = layout.fullRect(QPageLayout::Point);
    const QRectF printable = layout.paintRect(QPageLayout::Point);
    paper.printableWidth = printable.width();
    paper.printableHeight = printable.height();
    paper.paperWidth = full.width();
    paper.paperHeight = full.height();
    // The origin is the corner of the printable area, so the paper begins at negative coordinates:
    // margins of 36 points on Letter give a printable width of 540 and a paperLeft of -36.
    paper.paperLeft = -printable.left();
    paper.paperTop = -printable.top();
    if (answer == QLatin1String("all"))
        return std::make_unique<RecordedPrintJob>(printedSheets_, 1, 0, paper);
    static const QRegularExpression range(QStringLiteral("^(\\d+)-(\\d+)$"));
    const QRegularExpressionMatch m = range.match(answer);
    if (!m.hasMatch()) {
        unexpected_ << QLatin1String("printer: ") + answer;
        return nullptr;
    }
    return std::make_unique<RecordedPrintJob>(printedSheets_, m.captured(1).toInt(), m.captured(2).toInt(), paper);
}

} // namespace platform
