#include "typed_code_list.h"

#include <QStringList>

namespace startwindow {

namespace {

// The codes of a comma-separated list, trimmed, each once, without empty ones.
QStringList codesOf(const QString &list)
{
    QStringList codes;
    for (const QString &entry : list.split(QLatin1Char(','))) {
        const QString code = entry.trimmed();
        if (!code.isEmpty() && !codes.contains(code))
            codes << code;
    }
    return codes;
}

} // namespace

QString codeListAfterStore(const QString &given, const QString &typed, const QString &stored)
{
    if (typed == given)
        return stored;
    const QStringList givenCodes = codesOf(given);
    const QStringList typedCodes = codesOf(typed);
    QStringList codes;
    // A stored code stays unless the user took it out of the given list.
    for (const QString &code : codesOf(stored)) {
        if (typedCodes.contains(code) || !givenCodes.contains(code))
            codes << code;
    }
    for (const QString &code : typedCodes) {
        if (!codes.contains(code))
            codes << code;
    }
    return codes.join(QLatin1Char(','));
}

} // namespace startwindow
