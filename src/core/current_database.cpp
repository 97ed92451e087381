/*
 * Runs selects on the open database and spreads long key lists over several statements. The
 * forEachRowIn without a database argument does nothing while `KurseDB` is null and otherwise
 * hands over to the form with one, which has forEachBatch cut the values and visits the rows batch
 * by batch.
 */
#include "current_database.h"

#include "core/globals.h"

namespace globalsModule {

QString placeholderList(qsizetype count)
{
    QString list;
    list.reserve(count * 2);
    for (qsizetype i = 0; i < count; ++i)
        list += i ? QLatin1String(",?") : QLatin1String("?");
    return list;
}

std::optional<platform::RecordSet> selectCurrent(const QString &sql, const QVariantList &params)
{
    if (!KurseDB)
        return std::nullopt;
    return KurseDB->select(sql, params);
}

void forEachRowIn(const QString &selectIn, const QVariantList &values,
                  const std::function<void(const platform::RecordSet &row)> &visit, const QVariantList &leading)
{
    if (KurseDB)
        forEachRowIn(*KurseDB, selectIn, values, visit, leading);
}

void forEachRowIn(platform::Database &db, const QString &selectIn, const QVariantList &values,
                  const std::function<void(const platform::RecordSet &row)> &visit, const QVariantList &leading,
                  const QString &orderBy)
{
    forEachBatch(values, [&](const QVariantList &batch, const QString &placeholders) {
        // The values of `leading` are bound again for each batch, ahead of its keys. The order
        // holds within one batch only: rows of a later batch follow those of an earlier one
        // whatever `orderBy` says.
        auto rows = db.select(selectIn + QLatin1Char('(') + placeholders + QStringLiteral(") ORDER BY ") + orderBy,
                              leading + batch);
        // A failed select visits no rows, and the batches after it still run.
        for (; rows && !rows->eof(); rows->moveNext())
            visit(*rows);
    });
}

void forEachBatch(const QVariantList &values,
                  const std::function<void(const QVariantList &batch, const QString &placeholders)> &run)
{
    // 1200 values give batches of 500, 500 and 200.
    for (qsizetype start = 0; start < values.size(); start += ValuesPerQuery) {
        const QVariantList batch = values.mid(start, ValuesPerQuery);
        run(batch, placeholderList(batch.size()));
    }
}

QString firstText(const QString &sql, const QVariantList &params, const QString &column)
{
    const auto rows = selectCurrent(sql, params);
    if (!rows || rows->eof())
        return QString();
    return rows->text(column);
}

} // namespace globalsModule
