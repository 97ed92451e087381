#include "editor/load_progress.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProgressDialog>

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
    : window_(window), what_(what), clock_(std::move(clock))
{
    if (!clock_) {
        auto started = std::make_shared<QElapsedTimer>();
        started->start();
        clock_ = [started] { return started->elapsed(); };
    }
}

LoadProgress::~LoadProgress() = default;

void LoadProgress::begin(Stage stage)
{
    if (!dialog_ && clock_() >= shownAfterMs) {
        dialog_ = std::make_unique<QProgressDialog>(window_);
        dialog_->setWindowTitle(QStringLiteral("Text laden"));
        dialog_->setCancelButton(nullptr);
        dialog_->setWindowModality(Qt::ApplicationModal);
        dialog_->setMinimumDuration(0);
        dialog_->setRange(0, int(Stage::SettingPages) + 1);
        dialog_->setAutoClose(false);
        dialog_->setAutoReset(false);
    }
    if (!dialog_)
        return;
    dialog_->setLabelText(QStringLiteral("%1: %2").arg(what_, labelOf(stage)));
    dialog_->setValue(int(stage));
    dialog_->show();
    dialog_->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
