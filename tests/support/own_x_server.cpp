/*
 * Starts Xvfb and runs clients, or this very test program, against it through the DISPLAY
 * variable. An empty display_ marks a server that did not come up, so display() is to be checked
 * before anything is run. expectAllPassOnOwnDisplay() ties the parts together: it starts the same
 * executable with a filter and a marking variable, then judges the text it printed. The marking
 * variable also keeps that second process from starting a further one.
 */
#include "support/own_x_server.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include <csignal>

namespace {

constexpr int kLimitMs = 60000;   // only against hangs

} // namespace

OwnXServer::OwnXServer(QSize screen)
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty())
        return;
    // With -displayfd 1 the server picks a free display number itself and writes it to its
    // standard output once it accepts clients.
    server_.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-noreset"),
                         QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-screen"),
                         QStringLiteral("0"), QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height())});
    if (!server_.waitForStarted(kLimitMs))
        return;
    QByteArray number;
    // Only the newline shows that the number is complete: a "1" read alone could be the start of
    // "12". "12" then gives the display ":12".
    while (!number.contains('\n') && server_.waitForReadyRead(kLimitMs))
        number += server_.readAllStandardOutput();
    if (number.trimmed().isEmpty())
        return;
    display_ = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
}

OwnXServer::~OwnXServer()
{
    // A stopped process acts on SIGTERM only after it is continued; without this the wait below
    // would run to its limit.
    goOn();
    server_.terminate();
    server_.waitForFinished(kLimitMs);
}

std::optional<QString> OwnXServer::run(const QString &program, const QStringList &arguments) const
{
    QProcess client;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display_);
    client.setProcessEnvironment(environment);
    client.start(program, arguments);
    if (!client.waitForFinished(kLimitMs) || client.exitStatus() != QProcess::NormalExit || client.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(client.readAllStandardOutput());
}

QString OwnXServer::runThisProgram(const QString &filter, const char *variable) const
{
    QProcess tests;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display_);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QString::fromLatin1(variable), QStringLiteral("1"));
    // HungServer::ofThisDisplay() reads this in the second process to find the server it may stop.
    environment.insert(QString::fromLatin1(kOwnXServerVariable), QString::number(server_.processId()));
    tests.setProcessEnvironment(environment);
    tests.setProcessChannelMode(QProcess::MergedChannels);
    tests.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filter});
    // A whole run of tests gets ten minutes, where a single client gets one.
    tests.waitForFinished(10 * kLimitMs);
    return QString::fromUtf8(tests.readAll());
}

bool OwnXServer::kill()
{
    server_.kill();
    return server_.waitForFinished(kLimitMs);
}

void OwnXServer::hang()
{
    signal(SIGSTOP);
}

void OwnXServer::goOn()
{
    signal(SIGCONT);
}

void OwnXServer::signal(int number) const
{
    // The id is 0 when the server is not running, and kill() with 0 would signal this program's
    // own process group.
    if (server_.processId() > 0)
        ::kill(pid_t(server_.processId()), number);
}

void expectAllPassOnOwnDisplay(const QString &filter, const char *variable, int count)
{
    if (qEnvironmentVariableIsSet(variable))
        GTEST_SKIP();
    OwnXServer server;
    if (server.display().isEmpty())
        GTEST_SKIP() << "no X server could be started";
    const QString said = server.runThisProgram(filter, variable);
    // GoogleTest writes "1 test." but "2 tests.". Comparing the number also catches a filter that
    // matches too few tests, and tests that were skipped, as these are not counted as passed.
    const QString passed = count == 1 ? QStringLiteral("[  PASSED  ] 1 test.") : QStringLiteral("[  PASSED  ] %1 tests.").arg(count);
    EXPECT_TRUE(said.contains(passed) && !said.contains(QStringLiteral("FAILED"))) << said.toStdString();
}
