#pragma once

#include <QString>

// Makes a folder unwritable for the length of one test: no file can be made in it, also not
// by the superuser (who passes over permission bits, so the folder is made immutable as well).
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString &path);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder &) = delete;
    ReadOnlyFolder &operator=(const ReadOnlyFolder &) = delete;

    // True when a file really cannot be made in the folder now.
    bool holds() const;

private:
    void setImmutable(bool immutable);

    QString path_;
};
