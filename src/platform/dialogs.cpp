#include "platform/dialogs.h"

#include "platform/graphics.h"
#include "platform/notice_box.h"
#include "platform/notice_place.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPageLayout>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

namespace platform {

namespace {

DialogService *installedService = nullptr;

QtDialogService &qtDialogs()
{
    static QtDialogService service;
    return service;
}

// While it lives a dialog waits for the user: a dialog that comes up during work showing the
// busy cursor shows the normal pointer.
class UsersTurn {
public:
    UsersTurn() : overridden_(QGuiApplication::overrideCursor() != nullptr)
    {
        if (overridden_)
            QGuiApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
    }
    ~UsersTurn()
    {
        if (overridden_)
            QGuiApplication::restoreOverrideCursor();
    }
    UsersTurn(const UsersTurn &) = delete;
    UsersTurn &operator=(const UsersTurn &) = delete;

private:
    bool overridden_;
};

QString chosenPath(QFileDialog &dialog)
{
    const UsersTurn turn;
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return QFileInfo(dialog.selectedFiles().constFirst()).absoluteFilePath();
}

// A file dialog for the request. Qt's dialogs have no place for a prompt of their own,
// so a request without a title shows its prompt as the title.
QString showFileDialog(const FileRequest &request, QFileDialog::FileMode mode, QFileDialog::AcceptMode accept)
{
    QFileDialog dialog(QApplication::activeWindow(), request.title.isEmpty() ? request.prompt : request.title,
                       request.folder, request.filter);
    dialog.setFileMode(mode);
    dialog.setAcceptMode(accept);
    if (mode == QFileDialog::Directory)
        dialog.setOption(QFileDialog::ShowDirsOnly);
    if (!request.suggestedName.isEmpty())
        dialog.selectFile(request.suggestedName);
    if (!request.acceptCaption.isEmpty())
        dialog.setLabelText(QFileDialog::Accept, request.acceptCaption);
    return chosenPath(dialog);
}

// Shows the box until it is answered, with the keyboard: Return and Escape answer it at once,
// whether or not a window manager hands new windows the focus.
void showAnswerable(QMessageBox &box)
{
    const UsersTurn turn;
    QMetaObject::invokeMethod(&box, [&box] { box.activateWindow(); }, Qt::QueuedConnection);
    box.exec();
}

} // namespace

QString escapeAnswer(const Question &question)
{
    return question.cancelCaption.isEmpty() ? question.actionCaption : question.cancelCaption;
}

DialogService::~DialogService() = default;

DialogService &dialogs()
{
    return installedService ? *installedService : qtDialogs();
}

DialogService *installDialogService(DialogService *service)
{
    DialogService *previous = &dialogs();
    installedService = service;
    return previous;
}

void QtDialogService::message(const QString &text, const QString &explanation)
{
    QMessageBox box(QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);   // texts may come from files or servers
    box.setText(text);
    box.setInformativeText(explanation);
    box.setStandardButtons(QMessageBox::Ok);
    showAnswerable(box);
}

// A box beside the window in front that neither waits nor takes the keyboard: shown without
// activating it and refusing the focus, it leaves the keys to the window that had them, and
// where a platform hands it the keyboard all the same (some do so with every new window), the
// keyboard goes back at once. It stands outside the window where the screen has room, over
// none of its text and buttons. Its button closes it with the mouse.
void QtDialogService::notice(const QString &text, const QString &explanation)
{
    auto *box = new NoticeBox(text, explanation, QApplication::activeWindow());
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setAttribute(Qt::WA_ShowWithoutActivating);
    box->setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    box->setWindowModality(Qt::NonModal);
    const QPointer<QWindow> typing = QGuiApplication::focusWindow();
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, box, [box, typing](QWindow *focused) {
        if (typing && focused && focused == box->windowHandle())
            typing->requestActivate();
    });
    box->show();
    if (const QWidget *window = box->parentWidget() ? box->parentWidget()->window() : nullptr) {
        const QRect screen = window->screen()->availableGeometry();
        const QSize frame = box->frameGeometry().size() - box->size();
        const QRect place = noticePlace(window->frameGeometry(), box->size() + frame, screen, [box, frame](int width) {
            return box->heightForWidth(width - frame.width()) + frame.height();
        });
        box->resize(place.size() - frame);
        box->move(place.topLeft());
    }
}

QString QtDialogService::ask(const Question &question)
{
    QMessageBox box(QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.setText(question.message);
    box.setInformativeText(question.explanation);
    // Each button with the caption it answers. The answer is the question's caption, not the
    // button's text, to which a style may add a keyboard accelerator.
    QList<std::pair<QAbstractButton *, QString>> choices;
    auto add = [&](const QString &caption, QMessageBox::ButtonRole role) {
        QPushButton *button = box.addButton(caption, role);
        choices.append({button, caption});
        return button;
    };
    QPushButton *action = add(question.actionCaption, QMessageBox::AcceptRole);
    QPushButton *cancel = question.cancelCaption.isEmpty() ? nullptr : add(question.cancelCaption, QMessageBox::RejectRole);
    if (!question.alternateCaption.isEmpty())
        add(question.alternateCaption, QMessageBox::DestructiveRole);
    box.setDefaultButton(cancel && question.cancelIsDefault ? cancel : action);
    box.setEscapeButton(cancel ? cancel : action);
    showAnswerable(box);

    for (const auto &[button, caption] : choices) {
        if (button == box.clickedButton())
            return caption;
    }
    return escapeAnswer(question);
}

QString QtDialogService::openFile(const FileRequest &request)
{
    return showFileDialog(request, QFileDialog::ExistingFile, QFileDialog::AcceptOpen);
}

QString QtDialogService::saveFile(const FileRequest &request)
{
    return showFileDialog(request, QFileDialog::AnyFile, QFileDialog::AcceptSave);
}

QString QtDialogService::selectFolder(const FileRequest &request)
{
    return showFileDialog(request, QFileDialog::Directory, QFileDialog::AcceptOpen);
}

bool QtDialogService::chooseColour(const QString &prompt, QColor &colour)
{
    const UsersTurn turn;
    const QColor chosen = QColorDialog::getColor(colour, QApplication::activeWindow(), prompt);
    if (!chosen.isValid())
        return false;
    colour = chosen;
    return true;
}

std::unique_ptr<PrintJob> QtDialogService::choosePrinter(const QString &title,
                                                         const std::optional<QPageLayout> &pageLayout)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (pageLayout)
        printer->setPageLayout(*pageLayout);
    QPrintDialog dialog(printer.get(), QApplication::activeWindow());
    dialog.setWindowTitle(title);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange);
    const UsersTurn turn;
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    const bool range = printer->printRange() == QPrinter::PageRange;
    const int first = range ? printer->fromPage() : 1;
    const int last = range ? printer->toPage() : 0;
    return std::make_unique<PagedDevicePrintJob>(std::move(printer), first, last);
}

PrintJob::~PrintJob() = default;

PagedDevicePrintJob::PagedDevicePrintJob(std::unique_ptr<QPagedPaintDevice> device, int firstPage, int lastPage)
    : device_(std::move(device)), painter_(std::make_unique<QPainter>())
{
    this->firstPage = firstPage;
    this->lastPage = lastPage;
    // The surface draws in points from the printable area's corner, as the painter does.
    const QPageLayout layout = device_->pageLayout();
    const QRectF paper = layout.fullRect(QPageLayout::Point);
    const QRectF printable = layout.paintRect(QPageLayout::Point);
    setup.resolution = 72;
    setup.printableWidth = printable.width();
    setup.printableHeight = printable.height();
    setup.paperWidth = paper.width();
    setup.paperHeight = paper.height();
    setup.paperLeft = -printable.left();
    setup.paperTop = -printable.top();
    if (painter_->begin(device_.get()))
        graphics_ = std::make_unique<PainterGraphics>(painter_.get(), printable.width(), printable.height());
}

PagedDevicePrintJob::~PagedDevicePrintJob()
{
    finish();
}

Graphics &PagedDevicePrintJob::graphics()
{
    // A device that could not be opened draws nowhere; finish() then reports the failure.
    static RecordingGraphics nowhere;
    if (!graphics_)
        return nowhere;
    return *graphics_;
}

void PagedDevicePrintJob::nextSheet()
{
    if (graphics_)
        device_->newPage();
}

bool PagedDevicePrintJob::finish()
{
    if (!graphics_)
        return false;
    graphics_.reset();
    return painter_->end();
}

} // namespace platform
