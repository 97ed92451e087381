#include "support/peak_memory.h"

#include <QFile>
#include <QRegularExpression>

namespace bench {

namespace {

// A line "<key>: <n> kB" of /proc/self/status, in MB; 0 when missing.
double statusMb(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QRegularExpression line(QStringLiteral("^%1:\\s+(\\d+) kB").arg(QLatin1String(key)),
                                  QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(QString::fromLatin1(status.readAll()));
    return match.hasMatch() ? match.captured(1).toDouble() / 1024.0 : 0;
}

} // namespace

double peakResidentMbAbove(const std::function<void()> &work)
{
    // Writing 5 to clear_refs sets the peak back to the memory held now.
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
    clear.close();
    const double before = statusMb("VmRSS");
    work();
    return std::max(0.0, statusMb("VmHWM") - before);
}

} // namespace bench
