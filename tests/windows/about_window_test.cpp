/*
 * Tests the about window from its layout to the actions behind its buttons: the change log, the
 * start of the installer and the update check that closes it. The fixture provides a temporary
 * program folder and scripted dialogs. Because the window, the menu and several settings are
 * global, its destructor takes them back in order. Closing the window only schedules its deletion,
 * so the tests deliver the deferred deletes before they ask whether it is gone.
 */
#include "support/program_folder.h"
#include "support/scripted_dialogs.h"

#include "core/globals.h"
#include "platform/database.h"
#include "windows/about/about_window.h"
#include "settings/installer.h"
#include "settings/program_version.h"
#include "settings/preferences.h"
#include "settings/update_check.h"
#include "windows/menu/menu.h"

#include <QMenuBar>

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <algorithm>

namespace g = globalsModule;

namespace {


// Deferred deletes are normally handled by a running event loop, which these tests do not have.
void processDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class AboutWindowTest : public ScriptedDialogsTest {
protected:
    // The body runs before the temporary folder is destroyed, so the window and the menu are gone
    // while the folder still exists.
    ~AboutWindowTest() override
    {
        AboutWindow::closeIfOpen();
        processDeferredDeletes();
        cAutoUpdate::setChangeLogViewer({});
        Menu::releaseInstance();
        g::resetToDefaults();
    }

    // A path beside the program folder, not in it; this is the level where the installer is
    // expected.
    QString rootPath(const QString &name) const { return folder.parentPath() + QLatin1Char('/') + name; }
    QString programPath(const QString &name) const { return folder.file(name); }

    TemporaryProgramFolder folder;
};

TEST_F(AboutWindowTest, BuildsItsControlsWithTheirTexts)
{
    AboutWindow::showWindow();
    // The client width depends on the menubar, whose size varies with the platform's font, so only
    // 496 and the height are fixed.
    AboutWindow *window = AboutWindow::instance();
    // As laid out, widened only as far as the menubar needs to show every menu.
    EXPECT_EQ(window->centralWidget()->size(), QSize(std::max(496, window->menuBar()->sizeHint().width()), 376));
    EXPECT_TRUE(window->menuBar()->isVisibleTo(window));
    EXPECT_FALSE(window->menuBar()->actions().isEmpty());
    EXPECT_EQ(window->windowTitle(), "");
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);

    struct Case {
        QWidget *control;
        QString text;
        QRect geometry;
    };
    const std::vector<Case> cases{
        {window->StaticText2(), "Velorin", QRect(24, 16, 452, 61)},
        {window->StaticText4(), "Version vom ", QRect(162, 336, 89, 20)},
        {window->StaticText5(), kProgramVersionDate, QRect(257, 336, 88, 20)},
        {window->StaticText9(), "Updates:\n", QRect(147, 178, 91, 17)},
        {window->StaticText12(), "Mail:", QRect(153, 200, 38, 20)},
        {window->StaticText15(), "'Velorin' beenden und Installationsprogramm starten\n\n", QRect(230, 285, 179, 32)},
        {window->PushButton2(), "Lomar-Install", QRect(106, 288, 112, 20)},
        {window->BevelButton1(), "Die letzten Programmänderungen", QRect(98, 242, 321, 22)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const auto *label = qobject_cast<QLabel *>(c.control);
        const auto *button = qobject_cast<QPushButton *>(c.control);
        // Every control in the table is a label or a push button, so exactly one of the two casts
        // succeeds.
        EXPECT_EQ(label ? label->text() : button->text(), c.text);
        EXPECT_EQ(c.control->geometry(), c.geometry);
    }
    EXPECT_EQ(kProgramVersionDate, "19.07.2017");
    EXPECT_TRUE(window->StaticText2()->font().bold());
    // Text sizes are the layout's pixel sizes, as in every other window.
    EXPECT_EQ(window->StaticText2()->font().pixelSize(), 48);
    EXPECT_EQ(window->StaticText15()->font().pixelSize(), 11);
    EXPECT_EQ(window->StaticText2()->palette().color(QPalette::WindowText), QColor(4, 179, 0));
    EXPECT_TRUE(window->StaticText1()->text().endsWith("\nvon"));
    EXPECT_TRUE(window->StaticText11()->text().contains('@'));
    EXPECT_EQ(window->BevelButton1()->focusPolicy(), Qt::NoFocus);
}

TEST_F(AboutWindowTest, IsASingleWindowGoneAfterClosing)
{
    AboutWindow::showWindow();
    AboutWindow *first = AboutWindow::instance();
    AboutWindow::showWindow();
    EXPECT_EQ(AboutWindow::instance(), first);

    AboutWindow::closeIfOpen();
    processDeferredDeletes();
    EXPECT_FALSE(AboutWindow::isOpen());
}

TEST_F(AboutWindowTest, TheChangeLogButtonWaitsForItsViewer)
{
    // instance() builds the window without showing it, and no viewer has been set so far.
    EXPECT_FALSE(AboutWindow::instance()->BevelButton1()->isEnabled());
    AboutWindow::closeIfOpen();
    processDeferredDeletes();

    // The viewer is set while the window is closed, and the window is then built anew. A viewer
    // set while the window is open is not covered here.
    cAutoUpdate::setChangeLogViewer([](const QByteArray &) {});
    EXPECT_TRUE(AboutWindow::instance()->BevelButton1()->isEnabled());
}

TEST_F(AboutWindowTest, InstallerMissingIsReportedAndTheProgramStays)
{
    platform::Database db;
    ASSERT_TRUE(db.create(programPath(QStringLiteral("Velorin.rbd"))));
    // The global points to a local database, so the test must set it back to null before that
    // object goes out of scope; the fixture's cleanup runs only later.
    g::KurseDB = &db;
    AboutWindow::showWindow();

    AboutWindow::instance()->PushButton2()->click();
    // The message names the program folder ("Programm" in the test) as it is called.
    EXPECT_EQ(dialogs.messages(), QStringList{"Installationsprogramm konnte nicht gefunden werden.\nDas "
                                              "Installationsprogramm muss in derselben Ebene wie der Ordner "
                                              "'Programm' liegen."});
    // After the failed start everything must be as before: window open, database open and no
    // request to end.
    EXPECT_TRUE(AboutWindow::isOpen());
    EXPECT_TRUE(db.isOpen());
    EXPECT_FALSE(g::ok_ende);
    g::KurseDB = nullptr;
}

TEST_F(AboutWindowTest, AStartedInstallerEndsTheProgramWithoutTheBackupQuestion)
{
    const QString installer = rootPath(QStringLiteral("Lomar-InstallMac.App"));
    QFile script(installer);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // The script creates a file named after its own path with ".gestartet" appended, which is how
    // the test sees that it really ran.
    script.write("#!/bin/sh\ntouch \"$0.gestartet\"\n");
    script.close();
    // Without the execute permission the system would refuse to start the script.
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    platform::Database db;
    ASSERT_TRUE(db.create(programPath(QStringLiteral("Velorin.rbd"))));
    g::KurseDB = &db;
    DateiverwaltungUa::Updateladen([] { return true; });
    // An empty list shows that neither an error nor a question came up on the way to the end of
    // the program.
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_TRUE(g::ok_ende);
    EXPECT_FALSE(db.isOpen());
    g::KurseDB = nullptr;

    // The installer really runs: the test waits until it has started (the limit only guards
    // against a hang).
    EXPECT_TRUE(QTest::qWaitFor([&installer] { return QFile::exists(installer + ".gestartet"); }, 120000));
}

TEST_F(AboutWindowTest, EveryTextFitsItsLabel)
{
    AboutWindow *window = AboutWindow::instance();
    // Looks up the labels at run time, so one added to the window later is checked as well.
    for (QLabel *label : window->findChildren<QLabel *>()) {
        SCOPED_TRACE(label->text().toStdString());
        // Measures the text wrapped to the label's width. Trimming keeps trailing line breaks, as
        // in "Updates:\n", from counting as extra lines.
        const QRect needed = label->fontMetrics().boundingRect(label->contentsRect(), int(label->alignment()) | Qt::TextWordWrap,
                                                               label->text().trimmed());
        // Too much text shows up as height because it wraps; a single word that is too long shows
        // up as width.
        EXPECT_LE(needed.height(), label->contentsRect().height());
        EXPECT_LE(needed.width(), label->contentsRect().width());
    }
}

TEST_F(AboutWindowTest, AnUpdateCheckClosesIt)
{
    AboutWindow::showWindow();
    DateiverwaltungUa::setUpdateHost(QString());   // no server: "Kein Zugriff auf das Internet"
    cAutoUpdate().CheckVersion();
    // The check closes the window, but the deletion is still pending at this point.
    processDeferredDeletes();
    EXPECT_FALSE(AboutWindow::isOpen());
    EXPECT_EQ(dialogs.messages(), QStringList{"Kein Zugriff auf das Internet"});
}
