// The program and tools/run on a machine without a display, and tools/run asked to install
// into the checkout: one line, exit code 1.

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// exitCode stays -1 and both texts stay empty unless the process ended normally in time, so a
// failed start, a crash or a timeout cannot pass for the expected 1.
struct Outcome {
    int exitCode = -1;
    QString errorOutput;
    QString output;
};

// Runs a command with no display in its environment (and a home of its own, so nothing it
// might install could land in the user's), and with the variables given.
Outcome runWithoutDisplay(const QString &program, const QList<QPair<QString, QString>> &variables = {})
{
    // Declared before the process and so destroyed after it: when the wait times out, the QProcess
    // destructor kills the child while its home still exists.
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Inherited values go first and the caller's are inserted last, so a test can set one of these
    // names again, as the start script test does.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "VELORIN_HOME"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("HOME"), home.path());
    for (const auto &[name, value] : variables)
        environment.insert(name, value);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, {});
    Outcome run;
    // waitForFinished is also false when the program could not be started at all.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.errorOutput = QString::fromUtf8(process.readAllStandardError());
    run.output = QString::fromUtf8(process.readAllStandardOutput());
    return run;
}

TEST(WithoutDisplay, TheProgramAndItsStartScriptSayInOneLineHowToStartAndEndWithExitCode1)
{
    const struct {
        QString program;
        QString startCommand;
    } cases[] = {
        {QStringLiteral(VELORIN_PROGRAM), QStringLiteral(VELORIN_PROGRAM)},
        {QStringLiteral(VELORIN_SOURCE_DIR "/tools/run"), QStringLiteral("tools/run")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.program.toStdString());
        const Outcome run = runWithoutDisplay(c.program);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.output, QString());
        // One line break here, together with the text required at the very end, means exactly one
        // complete line.
        EXPECT_EQ(run.errorOutput.count(QLatin1Char('\n')), 1) << run.errorOutput.toStdString();
        EXPECT_TRUE(run.errorOutput.startsWith(QStringLiteral("Velorin kann kein Fenster öffnen: es ist keine "
                                                              "Bildschirmanzeige eingestellt")))
            << run.errorOutput.toStdString();
        EXPECT_TRUE(run.errorOutput.endsWith(QStringLiteral("„xvfb-run -a ") + c.startCommand + QStringLiteral("“.\n")))
            << run.errorOutput.toStdString();
    }
}

TEST(StartScript, RefusesAProgramFolderInsideTheCheckoutWhereARebuildCouldDeleteTheData)
{
    const QString inside = QStringLiteral(VELORIN_SOURCE_DIR "/build/Velorin");
    // The offscreen platform needs no display, so the folder is what is left to refuse.
    const Outcome run = runWithoutDisplay(QStringLiteral(VELORIN_SOURCE_DIR "/tools/run"),
                                          {{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen")},
                                           {QStringLiteral("VELORIN_HOME"), inside}});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.errorOutput.count(QLatin1Char('\n')), 1) << run.errorOutput.toStdString();
    EXPECT_TRUE(run.errorOutput.contains(QStringLiteral("„") + inside + QStringLiteral("“ liegt im Quellordner")))
        << run.errorOutput.toStdString();
    // The refusal has to come before the folder is created. A folder left there by something else
    // fails this too.
    EXPECT_FALSE(QFileInfo::exists(inside));
}

} // namespace
