#pragma once

#include "app/app.h"
#include "core/globals.h"
#include "platform/dates.h"
#include "support/program_folder.h"
#include "support/scripted_dialogs.h"
#include "windows/menu/menu.h"

#include <QAction>
#include <QDate>
#include <QStringList>

// A fresh program for one test: an empty program folder, the current context at its initial
// values, a new menubar, a fixed "today" and an application object whose platform hooks quit
// nothing and list three fonts.
class AppTest : public ScriptedDialogsTest {
protected:
    void SetUp() override
    {
        globalsModule::resetToDefaults();
        Menu::releaseInstance();
        platform::setTodayForTests(QDate(2017, 3, 15));
        app.platformHooks().quit = [this] { ++quits; };
        app.platformHooks().fontFamilies = [] {
            return QStringList{QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma")};
        };
    }

    void TearDown() override
    {
        ScriptedDialogsTest::TearDown();
        Menu::releaseInstance();
        platform::setTodayForTests(QDate());
        globalsModule::resetToDefaults();
    }

    Menu &menu() { return *Menu::instance(); }
    QString caption(const QString &item, int index = 0) { return menu().item(item, index)->text(); }

    TemporaryProgramFolder folder;
    App app;
    int quits = 0;
};
