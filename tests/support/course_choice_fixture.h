#pragma once

#include "support/school_rows.h"
#include "support/program_folder.h"
#include "support/school_database.h"
#include "support/scripted_dialogs.h"

#include "platform/database.h"

#include <QDir>

// A program folder with the school database, and beside it the folders of the course-choice
// programs, whose database files a test fills with `Source`.
class CourseChoiceTest : public ScriptedDialogsTest {
protected:
    CourseChoiceTest();
    ~CourseChoiceTest() override;

    // A source database at its usual place ("Brenvik/BrenvikNeu.rbd" or "Morsand/Morsand.rbd").
    struct Source {
        platform::Database db;
        void exec(const QString &sql);
        void insert(const QString &table, const platform::Columns &columns);
    };
    // Creates the file with the tables the imports read; `skipColumn` leaves one column out of
    // the `Kurse` table.
    void createBrenvik(Source &source, const QString &skipColumn = QString());
    void createMorsand(Source &source);
    QString brenvikPath() const { return folder.parentPath() + "/Brenvik/BrenvikNeu.rbd"; }
    QString morsandPath() const { return folder.parentPath() + "/Morsand/Morsand.rbd"; }

    // An insert into a source table of one row more than the imports read, each row `values`.
    static QString rowsPastTheLimit(const QString &table, const QString &columns, const QString &values);
    // The message of an import stopped because a select on `file` would read more rows.
    static QString tooManyRowsMessage(const QString &file);
    // The last message ends with `message`; the school's database still holds `before`.
    void expectStoppedWithNothingChanged(const QString &before, const QString &message);

    // Rows of the program's database, one text per row, fields joined by "|".
    QStringList rows(const QString &sql);

    TemporaryProgramFolder folder;
    SchoolDatabase school;
    SchoolRows add{school};
};
