#include "support/other_program.h"

namespace {

constexpr int kAgainstHangsMs = 60'000;

} // namespace

OtherProgram::OtherProgram(const QString &databasePath)
{
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(QStringLiteral(VELORIN_LOCK_HOLDER), {databasePath});
}

OtherProgram::~OtherProgram()
{
    process_.closeWriteChannel();
    process_.waitForFinished(kAgainstHangsMs);
}

QString OtherProgram::outcome()
{
    while (outcome_.isEmpty() && !process_.canReadLine() && process_.waitForReadyRead(kAgainstHangsMs)) {
    }
    if (outcome_.isEmpty())
        outcome_ = QString::fromUtf8(process_.readLine()).trimmed();
    return outcome_;
}
