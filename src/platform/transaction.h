#pragma once

namespace platform {

class Database;

// One writing block: begins a transaction when made and rolls it back on every exit that did not
// commit (an early return, an exception). The block keeps its usual shape: its statements, then
// one call that tests the error flag and commits or reports.
//
//     platform::Transaction block(db);
//     if (!block.begun()) ...;
//     db.execute(...); db.insertRecord(...);
//     if (!commitOrReport(block)) return false;
class Transaction {
public:
    explicit Transaction(Database &db);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    bool begun() const { return begun_; }
    Database &database() const { return db_; }

    // Commits when no statement since begin failed; otherwise rolls back. True when committed.
    bool commit();
    void rollback();
    // The block has ended (committed or rolled back) and the guard has nothing left to undo.
    void release() { begun_ = false; }

private:
    Database &db_;
    bool begun_ = false;
};

} // namespace platform
