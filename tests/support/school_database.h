#pragma once

#include "platform/database.h"

#include <QTemporaryDir>

// A fresh school database with the program's schema in a temporary folder, installed
// as the program's current database for the length of one test.
class SchoolDatabase {
public:
    SchoolDatabase();
    ~SchoolDatabase();
    SchoolDatabase(const SchoolDatabase &) = delete;
    SchoolDatabase &operator=(const SchoolDatabase &) = delete;

    platform::Database &db() { return db_; }
    QString path() const { return path_; }

    // Convenience for fixtures: inserts one row and fails the test when that fails.
    void insert(const QString &table, const platform::Columns &columns);

private:
    QTemporaryDir dir_;
    QString path_;
    platform::Database db_;
};
