#include "current_database.h"

#include "core/globals.h"

namespace globalsModule {

std::optional<platform::RecordSet> selectCurrent(const QString &sql, const QVariantList &params)
{
    if (!KurseDB)
        return std::nullopt;
    return KurseDB->select(sql, params);
}

QString placeholderList(int count)
{
    QString list;
    list.reserve(count * 2);
    for (int i = 0; i < count; ++i)
        list += i ? QLatin1String(",?") : QLatin1String("?");
    return list;
}

QString firstText(const QString &sql, const QVariantList &params, const QString &column)
{
    const auto rows = selectCurrent(sql, params);
    if (!rows || rows->eof())
        return QString();
    return rows->text(column);
}

} // namespace globalsModule
