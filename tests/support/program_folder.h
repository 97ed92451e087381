#pragma once

#include <QString>
#include <QTemporaryDir>

// A temporary program folder for the length of one test: the program looks for its
// preferences, database and holiday file there. It lies one level inside a temporary
// folder, so what the program puts beside its folder (the default backup folder) is
// removed with it. The user's home folder is a temporary one beside it, so that nothing
// the program puts there in a test reaches the real one.
class TemporaryProgramFolder {
public:
    TemporaryProgramFolder();
    ~TemporaryProgramFolder();
    TemporaryProgramFolder(const TemporaryProgramFolder &) = delete;
    TemporaryProgramFolder &operator=(const TemporaryProgramFolder &) = delete;

    QString path() const { return path_; }
    QString file(const QString &name) const { return path_ + QLatin1Char('/') + name; }
    // The home folder the program sees meanwhile.
    QString homePath() const { return home_; }
    // The folder that holds the program folder.
    QString parentPath() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
    QString path_;
    QString home_;
};
