#pragma once

#include "support/scripted_dialogs.h"

#include "editor/editor_installation.h"
#include "editor/test_window.h"
#include "richtext/control/vezevozad_ezid.h"
#include "richtext/model/ft_document.h"
#include "richtext/model/ft_insertion_offset.h"
#include "settings/update_check.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The editor window with scripted dialogs and a folder for its files; a test's window is
// closed without a question when the test ends.
class EditorWindowTest : public ScriptedDialogsTest {
protected:
    EditorWindowTest() { installEditor(); }
    ~EditorWindowTest() override
    {
        if (TestWindow *open = TestWindow::openWindow()) {
            open->markDirty(false);
            open->close();
        }
        cAutoUpdate::setChangeLogViewer({});
        processDeferredDeletes();
    }
    static void processDeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    static QByteArray fileBytes(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    TestWindow &window() { return *TestWindow::instance(); }
    FTDocument &doc() { return *window().TestDisplay()->getDoc(); }
    QString selectedText()
    {
        FTInsertionOffset start;
        FTInsertionOffset end;
        doc().getSelectionRange(start, end);
        return doc().getText(start, end);
    }
    // Typing as the control reports it: the text goes in and the control reports a change.
    void type(const QString &text)
    {
        doc().insertString(text, nullptr);
        window().TestDisplay()->TextChanged();
    }
    // Clicks a button (or picture button) of the window as the user does.
    void click(const char *name)
    {
        QWidget *button = window().control(QLatin1String(name));
        ASSERT_TRUE(button) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    QString path(const QString &name) const { return folder.filePath(name); }

    QTemporaryDir folder;
};
