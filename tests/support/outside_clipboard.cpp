#include "support/outside_clipboard.h"

#include <QProcessEnvironment>

#include <csignal>

namespace {

constexpr int kOwnerLimitMs = 60000;   // only against hangs

} // namespace

OutsideClipboard::OutsideClipboard(const QString &type, const QString &path, const QString &display)
{
    if (!display.isEmpty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), display);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        process_.setProcessEnvironment(environment);
    }
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(QStringLiteral(VELORIN_CLIPBOARD_OWNER), {type, path});
    QByteArray said;
    while (!said.contains("ready") && process_.waitForReadyRead(kOwnerLimitMs))
        said += process_.readAllStandardOutput();
    serving_ = said.contains("ready");
}

void OutsideClipboard::hang()
{
    ::kill(pid_t(process_.processId()), SIGSTOP);
}

OutsideClipboard::~OutsideClipboard()
{
    ::kill(pid_t(process_.processId()), SIGCONT);
    process_.closeWriteChannel();   // its input ends: it quits
    if (!process_.waitForFinished(kOwnerLimitMs))
        process_.kill();
}
