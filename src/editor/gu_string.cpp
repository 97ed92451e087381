/*
 * Both functions cut at the last dot only: "a.tar.gz" gives "a.tar" and "gz".
 */
#include "editor/gu_string.h"

namespace GUString {

QString getPrefix(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? name : name.left(dot);
}

QString getSuffix(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot + 1);
}

} // namespace GUString
