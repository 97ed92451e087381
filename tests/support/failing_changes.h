#pragma once

#include "platform/database.h"

#include <QString>

#include <functional>

namespace platform {
class ScriptedDialogService;
}

// Makes the n-th row change (insert, update or delete, in any table of the file) fail on a
// connection, through temporary triggers: every statement of a writing block that changes a
// row fails in turn when n runs from 1 upwards. The triggers go with the object.
class FailingRowChange {
public:
    FailingRowChange(platform::Database &db, int failingChange);
    ~FailingRowChange();
    FailingRowChange(const FailingRowChange &) = delete;
    FailingRowChange &operator=(const FailingRowChange &) = delete;

    // The countdown: 1 after a committed block that made exactly n - 1 changes, less after one
    // that counted past the failing change. A refused statement takes its own steps back.
    qint64 left();

private:
    platform::Database &db_;
    QStringList triggers_;
};

// Every row of every table of the file, as text, in a fixed order.
QString contentsOf(platform::Database &db);

// Runs the writing block once for every row change it makes, the n-th change failing in the
// n-th run; each failing run must answer false, show "Datenbankfehler: " and leave every table
// as it was. Then it runs the block once without a failure, which must answer true. Answers
// the number of failing runs (0 means the block changed nothing at all).
int failEachChangeInTurn(platform::Database &db, platform::ScriptedDialogService &dialogs,
                         const std::function<bool()> &block);
