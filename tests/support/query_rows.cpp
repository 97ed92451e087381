/*
 * Walks a select's record set row by row and turns each row into one string that is easy to
 * compare.
 */
#include "query_rows.h"

#include "platform/database.h"
#include "platform/record_set.h"

#include <gtest/gtest.h>

QStringList queryRows(platform::Database &db, const QString &sql)
{
    QStringList result;
    auto set = db.select(sql);
    EXPECT_TRUE(set.has_value()) << db.errorMessage().toStdString();
    // EXPECT_TRUE reports a failed select but carries on, so the set is tested again before use.
    for (; set && !set->eof(); set->moveNext()) {
        QStringList fields;
        for (int i = 1; i <= set->fieldCount(); ++i)
            fields << (set->value(i).isNull() ? QStringLiteral("NULL") : set->text(i));
        result << fields.join('|');
    }
    return result;
}
