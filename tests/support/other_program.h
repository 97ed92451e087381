#pragma once

#include <QProcess>
#include <QString>

// A second program on this computer taking the lock of a database as the program does
// (tests/helpers/database_lock_holder.cpp), taking it over where the program would ask; it holds
// what it took until this object goes.
class OtherProgram {
public:
    explicit OtherProgram(const QString &databasePath);
    ~OtherProgram();
    OtherProgram(const OtherProgram &) = delete;
    OtherProgram &operator=(const OtherProgram &) = delete;

    // Its outcome and whether it holds the database ("Taken hält", "HeldHere -"), once it has
    // taken or been refused the lock.
    QString outcome();
    qint64 processId() const { return process_.processId(); }

private:
    QProcess process_;
    QString outcome_;
};
