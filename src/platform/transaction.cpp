/*
 * Ties a database transaction to an object's lifetime, with begun_ recording whether a rollback is
 * still owed.
 */
#include "transaction.h"

#include "database.h"

namespace platform {

Transaction::Transaction(Database &db) : db_(db)
{
    begun_ = db_.begin();
}

Transaction::~Transaction()
{
    if (begun_)
        db_.rollback();
}

bool Transaction::commit()
{
    if (!begun_)
        return false;
    // Cleared before the outcome is known, so the destructor does not roll back again after either
    // branch.
    begun_ = false;
    if (db_.error()) {
        db_.rollback();
        return false;
    }
    return db_.commit();
}

void Transaction::rollback()
{
    if (!begun_)
        return;
    begun_ = false;
    db_.rollback();
}

} // namespace platform
