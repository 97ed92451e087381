#pragma once

#include "support/scripted_dialogs.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A program folder "Programm" inside a temporary folder, so that the default backup folder
// beside it ("Sicherungskopien") lies inside the temporary folder too; a fresh current
// context; scripted dialogs.
class SettingsTest : public ScriptedDialogsTest {
protected:
    SettingsTest();
    ~SettingsTest() override;

    QString rootPath(const QString &name) const { return root.filePath(name); }
    QString programPath(const QString &name) const;
    QString prefsPath() const;

    void writePrefs(const QString &text) const;
    QStringList prefsLines() const;

    QTemporaryDir root;
    QString programFolder;
};
