/*
 * Takes a picture of a real window through Screenshot and reads the written file back. The dialog
 * service is replaced by one that records each save request before answering it from the script,
 * so both the proposed name and the number of questions can be checked.
 */
#include "platform/dialogs.h"
#include "widgets/screenshot.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Scripted dialogs that also keep the save dialog's proposed name.
class RecordingDialogs : public platform::ScriptedDialogService {
public:
    QString saveFile(const platform::FileRequest &request) override
    {
        // Recorded before the request is passed on, so cancelled dialogs count too.
        suggestedNames << request.suggestedName;
        filters << request.filter;
        return ScriptedDialogService::saveFile(request);
    }
    QStringList suggestedNames;
    QStringList filters;
};

} // namespace

TEST(Screenshot, SavesTheFrontWindowAsJpegUnderTheChosenName)
{
    QTemporaryDir folder;
    RecordingDialogs dialogs;
    QWidget window;
    window.setWindowTitle(QStringLiteral("Schülerdaten"));
    window.resize(320, 200);
    window.show();
    // The window must be the front one, because it is addressed below by index 0.
    window.activateWindow();

    const QString path = folder.filePath(QStringLiteral("bild.jpg"));
    dialogs.answer(path);
    DateiverwaltungUa::Screenshot(0);
    EXPECT_EQ(dialogs.suggestedNames, QStringList{"Schülerdaten"});
    EXPECT_TRUE(dialogs.filters.first().contains("*.jpg"));
    const QImage saved(path, "JPEG");
    EXPECT_EQ(saved.size(), QSize(320, 200));

    // Cancelled: nothing is saved; no such window: nothing is asked.
    dialogs.answer(QString());
    // The empty path is the answer of a cancelled dialog.
    DateiverwaltungUa::Screenshot(0);
    DateiverwaltungUa::Screenshot(5);
    // The saved and the cancelled picture asked for a name; index 5 did not.
    EXPECT_EQ(dialogs.suggestedNames.size(), 2);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"bild.jpg"});
    EXPECT_TRUE(dialogs.unexpected().isEmpty());
}
