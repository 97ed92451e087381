/*
 * Checks which inserts outlive a Transaction, on a database file in a temporary folder. Statements
 * run directly on the connection, while the Transaction object guards them by its scope. The
 * remaining rows are counted after the block has ended or its commit has been refused.
 */
#include "platform/database.h"
#include "platform/transaction.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

using platform::Database;
using platform::Transaction;

namespace {

class TransactionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(db.create(dir.filePath("t.db")));
        ASSERT_TRUE(db.execute("CREATE TABLE T (x INTEGER)"));
    }

    // A failed query gives -1, so it can't pass for an empty table where 0 rows are expected.
    qint64 rows()
    {
        const auto set = db.select("SELECT count(*) FROM T");
        return set ? set->integer(1) : -1;
    }

    QTemporaryDir dir;
    Database db;
};

TEST_F(TransactionTest, CommitKeepsTheBlock)
{
    {
        Transaction block(db);
        ASSERT_TRUE(block.begun());
        db.execute("INSERT INTO T VALUES (1)");
        db.execute("INSERT INTO T VALUES (2)");
        EXPECT_TRUE(block.commit());
    }
    EXPECT_EQ(rows(), 2);
    EXPECT_FALSE(db.inTransaction());
}

TEST_F(TransactionTest, EarlyExitAndExceptionRollBack)
{
    {
        // Leaving the scope without commit() must undo the insert, so the rows are counted behind
        // the closing brace.
        Transaction block(db);
        db.execute("INSERT INTO T VALUES (1)");
    }
    EXPECT_EQ(rows(), 0);
    try {
        Transaction block(db);
        db.execute("INSERT INTO T VALUES (1)");
        throw std::runtime_error("mid-block");
    } catch (const std::runtime_error &) {
    }
    EXPECT_EQ(rows(), 0);
    EXPECT_FALSE(db.inTransaction());
}

TEST_F(TransactionTest, AFailedStatementMakesCommitRollBack)
{
    Transaction block(db);
    db.execute("INSERT INTO T VALUES (1)");
    db.execute("INSERT INTO Missing VALUES (1)");
    db.execute("INSERT INTO T VALUES (2)");
    EXPECT_FALSE(block.commit());
    // The block is still in scope here, so the rollback has to come from commit() and not from the
    // destructor.
    EXPECT_EQ(rows(), 0);
}

} // namespace
