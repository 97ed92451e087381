/*
 * Creates a database with the program's schema in a temporary folder and makes it the current one
 * through globalsModule.
 */
#include "school_database.h"

#include "core/globals.h"
#include "core/schema.h"

#include <gtest/gtest.h>

SchoolDatabase::SchoolDatabase()
    : path_(dir_.filePath(QStringLiteral("Velorin.rbd")))
{
    globalsModule::resetToDefaults();
    EXPECT_TRUE(db_.create(path_)) << db_.errorMessage().toStdString();
    EXPECT_TRUE(schema::createSchema(db_)) << db_.errorMessage().toStdString();
    globalsModule::KurseDB = &db_;
    globalsModule::DBPfad = path_;
}

SchoolDatabase::~SchoolDatabase()
{
    // A database that a test put in its place is left alone.
    if (globalsModule::KurseDB == &db_)
        globalsModule::KurseDB = nullptr;
    db_.close();
}

void SchoolDatabase::insert(const QString &table, const platform::Columns &columns)
{
    // ASSERT_TRUE leaves only this method; the calling test runs on, marked as failed.
    ASSERT_TRUE(db_.insertRecord(table, columns)) << table.toStdString() << ": " << db_.errorMessage().toStdString();
}
