/*
 * Gives each test a program folder of its own and puts the global settings back before and after
 * it, so that tests do not see each other's values. The helpers write and read the preferences
 * file in that folder.
 */
#include "settings_fixture.h"

#include "core/globals.h"
#include "platform/files.h"
#include "platform/text_files.h"
#include "settings/directives.h"
#include "settings/preferences.h"

#include <QDir>
#include <QFile>

SettingsTest::SettingsTest()
    : programFolder(root.filePath(QStringLiteral("Programm")))
{
    QDir().mkpath(programFolder);
    platform::setProgramFolderForTests(programFolder);
    globalsModule::resetToDefaults();
    globalsModule::clearDirectives();
}

SettingsTest::~SettingsTest()
{
    platform::setProgramFolderForTests(QString());
    globalsModule::resetToDefaults();
    globalsModule::clearDirectives();
    // The constructor has no calls for these three settings, so each test relies on the one before
    // having restored them here.
    DateiverwaltungUa::setUpdateHost(QString());
    DateiverwaltungUa::setLomarKey(QStringLiteral("qimbo"));
    DateiverwaltungUa::setExportKey(QStringLiteral("K7pw"));
}

QString SettingsTest::programPath(const QString &name) const
{
    return QDir(programFolder).filePath(name);
}

QString SettingsTest::prefsPath() const
{
    return programPath(QStringLiteral("Velorin.pref"));
}

void SettingsTest::writePrefs(const QString &text) const
{
    QFile file(prefsPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file closes when the function returns, which flushes the text before a load reads it.
    file.write(text.toUtf8());
}

QStringList SettingsTest::prefsLines() const
{
    const std::optional<QString> text = platform::readTextFile(prefsPath());
    return text ? platform::splitLines(*text) : QStringList();
}
