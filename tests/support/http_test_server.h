#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QTcpServer>

// A small HTTP server on 127.0.0.1 for the update-check tests: answers each GET with the
// body set for its path (404 for any other path) and records the paths asked for. It runs
// on the test's thread; the synchronous download's event loop serves it.
class HttpTestServer : public QObject {
    Q_OBJECT
public:
    HttpTestServer();

    // "127.0.0.1:port"
    QString hostAndPort() const;
    void setBody(const QString &path, const QByteArray &body) { bodies_.insert(path, body); }
    const QStringList &requestedPaths() const { return requested_; }

private:
    void serve(QTcpSocket *socket);

    QTcpServer server_;
    QHash<QString, QByteArray> bodies_;
    QStringList requested_;
};
