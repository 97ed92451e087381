#include "editor/load_progress.h"

#include "platform/text_size.h"

#include <QElapsedTimer>
#include <QProgressDialog>
#include <QPushButton>

#include <algorithm>

namespace {

QString labelOf(LoadProgress::Stage stage)
{
    switch (stage) {
    case LoadProgress::Stage::ReadingFile:
        return QStringLiteral("Die Datei wird gelesen …");
    case LoadProgress::Stage::ReadingText:
        return QStringLiteral("Der Text wird eingelesen …");
    case LoadProgress::Stage::SettingPages:
        break;
    }
    return QStringLiteral("Die Seiten werden gesetzt …");
}

} // namespace

LoadProgress::LoadProgress(QWidget *window, const QString &what, Clock clock)
    : window_(window), what_(what), clock_(std::move(clock)), keys_(window, [this] { stopped_ = true; })
{
    if (!clock_) {
        auto started = std::make_shared<QElapsedTimer>();
        started->start();
        clock_ = [started] { return started->elapsed(); };
    }
}

LoadProgress::~LoadProgress() = default;

bool LoadProgress::showWhenDue()
{
    if (dialog_)
        return true;
    if (clock_() < shownAfterMs)
        return false;
    dialog_ = std::make_unique<QProgressDialog>(window_);
    dialog_->setWindowTitle(QStringLiteral("Text laden"));
    keys_.setProgressWindow(dialog_.get());   // no other window takes input meanwhile
    dialog_->setMinimumDuration(0);
    dialog_->setRange(0, (int(Stage::SettingPages) + 1) * stageSteps);
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
    QObject::connect(dialog_.get(), &QProgressDialog::canceled, [this] { stopped_ = true; });
    dialog_->setCancelButton(nullptr);
    offerCancel();
    return true;
}

// The text read in and its pages can be stopped: the text it replaces is still there to put
// back. The button takes none of the keys the user types on while the dialog shows up (it is
// no default and never has the focus): a click or Escape cancels.
void LoadProgress::offerCancel()
{
    if (stage_ == Stage::ReadingFile || cancel_)
        return;
    cancel_ = new QPushButton(QStringLiteral("Abbrechen"));
    cancel_->setAutoDefault(false);
    cancel_->setFocusPolicy(Qt::NoFocus);
    dialog_->setCancelButton(cancel_);
}

void LoadProgress::show(int value)
{
    dialog_->setLabelText(QStringLiteral("%1: %2").arg(what_, labelOf(stage_)));
    dialog_->setValue(std::max(value, dialog_->value()));
    dialog_->show();
    dialog_->repaint();
}

void LoadProgress::begin(Stage stage)
{
    stage_ = stage;
    const bool appears = !dialog_;
    if (!showWhenDue())
        return;
    if (!appears)
        offerCancel();
    show(int(stage) * stageSteps);
    keys_.serve(QEventLoop::ExcludeUserInputEvents);
}

void LoadProgress::stageAt(qint64 done, qint64 inAll)
{
    if (stopped_)
        throw platform::ReadingStopped();
    const qint64 now = clock_();
    const bool appears = !dialog_;
    if (!showWhenDue() || (!appears && now - servedAt_ < servedEveryMs))
        return;
    servedAt_ = now;
    const qint64 within = inAll > 0 ? std::clamp<qint64>(done * stageSteps / inAll, 0, stageSteps) : 0;
    show(int(stage_) * stageSteps + int(within));
    // Of the user's input only the dialog's clicks act here; the keys wait for the text.
    keys_.serve();
    if (stopped_)
        throw platform::ReadingStopped();
}

void LoadProgress::checkStopped()
{
    if (dialog_)
        keys_.serve();
    if (stopped_)
        throw platform::ReadingStopped();
}

void LoadProgress::end()
{
    dialog_.reset();
    cancel_ = nullptr;
    keys_.typeHeldKeys();
}
