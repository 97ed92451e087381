/*
 * Checks that a block of database writes is undone as a whole, whichever of its row changes fails.
 * FailingRowChange keeps a countdown in a temporary table, and its triggers lower it at each row
 * change and abort at zero. failEachChangeInTurn runs the block with countdowns from 1 upwards and
 * compares contentsOf before and after, until a run in which nothing is refused.
 */
#include "failing_changes.h"

#include "platform/dialogs.h"

#include <gtest/gtest.h>

namespace {

// Goes unescaped into a quoted SQL text in the triggers, so it must hold no single quote.
const QString Injected = QStringLiteral("eingeschleuster Fehler");

// Doubles inner quotes, so a"b becomes "a""b" and any table name can stand in a statement.
QString quoted(const QString &name)
{
    QString inner = name;
    return QLatin1Char('"') + inner.replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

// SQLite allows no triggers on its own sqlite_ tables, so they are left out. Temporary tables are
// not listed either, which keeps the countdown out of contentsOf.
QStringList tablesOf(platform::Database &db)
{
    QStringList tables;
    auto rows = db.select(QStringLiteral(
        "SELECT name FROM main.sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name"));
    for (; rows && !rows->eof(); rows->moveNext())
        tables << rows->text(1);
    return tables;
}

} // namespace

FailingRowChange::FailingRowChange(platform::Database &db, int failingChange)
    : db_(db)
{
    EXPECT_TRUE(db_.execute(QStringLiteral("CREATE TEMP TABLE failing_change (remaining INTEGER)")));
    EXPECT_TRUE(db_.execute(QStringLiteral("INSERT INTO temp.failing_change VALUES (?)"), {failingChange}));
    int n = 0;
    for (const QString &table : tablesOf(db_)) {
        for (const char *operation : {"INSERT", "UPDATE", "DELETE"}) {
            const QString trigger = QStringLiteral("failing_change_%1").arg(++n);
            // With failingChange 3 the countdown goes to 2, then 1, and the third change brings it
            // to 0 and is refused. ABORT undoes the whole statement, including what its triggers
            // subtracted.
            const QString sql = QStringLiteral("CREATE TEMP TRIGGER %1 BEFORE %2 ON main.%3 BEGIN "
                                               "UPDATE failing_change SET remaining = remaining - 1; "
                                               "SELECT RAISE(ABORT, '%4') WHERE (SELECT remaining FROM failing_change) = 0; "
                                               "END")
                                    .arg(trigger, QLatin1String(operation), quoted(table), Injected);
            EXPECT_TRUE(db_.execute(sql)) << db_.errorMessage().toStdString();
            triggers_ << trigger;
        }
    }
}

FailingRowChange::~FailingRowChange()
{
    // Triggers go before the table they use; one left without it would make later writes to its
    // table fail.
    for (const QString &trigger : triggers_)
        db_.execute(QStringLiteral("DROP TRIGGER temp.%1").arg(trigger));
    db_.execute(QStringLiteral("DROP TABLE temp.failing_change"));
}

qint64 FailingRowChange::left()
{
    auto left = db_.select(QStringLiteral("SELECT remaining FROM temp.failing_change"));
    // Answers -1 when the countdown cannot be read, which failEachChangeInTurn does not take for a
    // finished run.
    return left && !left->eof() ? left->integer(1) : -1;
}

QString contentsOf(platform::Database &db)
{
    QString text;
    for (const QString &table : tablesOf(db)) {
        text += table + QLatin1Char(':');
        auto rows = db.select(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(quoted(table)));
        for (; rows && !rows->eof(); rows->moveNext()) {
            text += QLatin1Char('\n');
            for (int column = 1; column <= rows->fieldCount(); ++column)
                text += rows->text(column) + QLatin1Char('|');
        }
        text += QLatin1Char('\n');
    }
    return text;
}

int failEachChangeInTurn(platform::Database &db, platform::ScriptedDialogService &dialogs,
                         const std::function<bool()> &block)
{
    const QString before = contentsOf(db);
    for (int change = 1;; ++change) {
        SCOPED_TRACE(QStringLiteral("row change %1 fails").arg(change).toStdString());
        bool answered = false;
        qint64 left = 0;
        // The service keeps the messages of earlier runs, so only those from here on count for
        // this one.
        const qsizetype shownBefore = dialogs.messages().size();
        {
            // Lives only in this inner block: the triggers must be gone before the next run
            // creates others of the same names, and left() has to be read before that.
            FailingRowChange failing(db, change);
            answered = block();
            left = failing.left();
        }
        const QStringList shown = dialogs.messages().mid(shownBefore);
        const qsizetype reports = shown.filter(QStringLiteral("Datenbankfehler: ") + Injected).size();
        EXPECT_FALSE(db.inTransaction());
        // A block of two changes leaves 3 - 2 = 1 in the third run, and the answer is 2. A refusal
        // can leave 1 as well, because the refused statement's steps are undone, so the absence of
        // a report is needed too.
        if (reports == 0 && left == 1) {   // every change made, none refused
            EXPECT_TRUE(answered) << "the block without a failure";
            return change - 1;
        }
        EXPECT_FALSE(answered);
        EXPECT_EQ(reports, 1) << shown.join(" / ").toStdString();
        EXPECT_EQ(contentsOf(db), before);
        // Ends the loop for a block that never gets through without a failure.
        if (change > 10000 || ::testing::Test::HasFatalFailure())
            return change;
    }
}
