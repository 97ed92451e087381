#pragma once

#include <QObject>
#include <QString>

// Announces each write of a year group's stored subject lists, so that a window showing them can
// show what is stored from that moment on.
class SubjectListChanges : public QObject {
    Q_OBJECT

public:
    // The program's one announcer.
    static SubjectListChanges &instance();

signals:
    // The stored lists (`JahrgFaecherN`, `JahrgFaecherF`) of the year group of that name were written.
    void stored(const QString &yearGroup);

private:
    SubjectListChanges() = default;
};
