#include "support/other_program.h"

#include <sys/resource.h>

namespace {

constexpr int kAgainstHangsMs = 60'000;

// A program that reads without end (a lock file leading to a device) fails at this much memory,
// not at the machine's. The sanitizers reserve far more room than they use: there, none.
constexpr rlim_t kMostMemory = rlim_t(4) << 30;

} // namespace

OtherProgram::OtherProgram(const QString &databasePath)
{
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
#ifndef __SANITIZE_ADDRESS__
    process_.setChildProcessModifier([] {
        const rlimit limit{kMostMemory, kMostMemory};
        ::setrlimit(RLIMIT_AS, &limit);
    });
#endif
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
