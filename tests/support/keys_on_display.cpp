/*
 * Types real keys into an X display by running xdotool as a child process, and shows message boxes
 * that such a keystroke closes. The key helpers end in xdotool(), whose result they hand back as
 * their own, and the message service folds it into a flag that stays false after one failure. An
 * event filter lets a test act just before a receiver gets a given character.
 */
#include "support/keys_on_display.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <utility>

namespace {

constexpr int kLimitMs = 60000;   // only against hangs

} // namespace

bool xdotool(const QStringList &arguments)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    QProcess acting;
    acting.start(program, arguments);
    return !program.isEmpty() && acting.waitForFinished(kLimitMs) && acting.exitStatus() == QProcess::NormalExit
           && acting.exitCode() == 0;
}

bool pressKeys(const QStringList &keys)
{
    return xdotool(QStringList{QStringLiteral("key")} + keys);
}

bool pressEachKey(const QString &characters)
{
    QStringList keys;
    for (const QChar character : characters)
        keys << QString(character);
    return pressKeys(keys);
}

void MessagesReadOnTheDisplay::message(const QString &text, const QString &explanation)
{
    ScriptedDialogService::message(text, explanation);
    QMessageBox box(QMessageBox::Information, QStringLiteral("Velorin"), text, QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.show();
    box.activateWindow();
    // The key goes out only once the box is active, since it reaches whichever window has the
    // keyboard. allRead_ stands last, so later boxes are still answered after a failure, yet the
    // flag never returns to true.
    allRead_ = QTest::qWaitForWindowActive(&box, kLimitMs) && pressKeys({QStringLiteral("Return")})
               && QTest::qWaitFor([&box] { return !box.isVisible(); }, kLimitMs) && allRead_;
}

OnFirstKey::OnFirstKey(QObject *receiver, QString text, std::function<void()> act)
    : receiver_(receiver), text_(std::move(text)), act_(std::move(act))
{
    QCoreApplication::instance()->installEventFilter(this);
}

bool OnFirstKey::eventFilter(QObject *watched, QEvent *event)
{
    // Qt sends ShortcutOverride ahead of KeyPress for one key, so whichever arrives first runs
    // act_. It is emptied before the call, so keys handled inside it cannot start it again.
    if (act_ && watched == receiver_ && (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)
        && static_cast<QKeyEvent *>(event)->text() == text_)
        std::exchange(act_, {})();
    return false;
}
