/*
 * Serves stored bodies by path over loopback HTTP and records the paths asked for, one request per
 * connection.
 */
#include "support/http_test_server.h"

#include <QTcpSocket>

HttpTestServer::HttpTestServer()
{
    // Without a port given, the system picks a free one, which hostAndPort tells.
    server_.listen(QHostAddress::LocalHost);
    connect(&server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = server_.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

QString HttpTestServer::hostAndPort() const
{
    return QStringLiteral("127.0.0.1:%1").arg(server_.serverPort());
}

void HttpTestServer::serve(QTcpSocket *socket)
{
    // A request may arrive in pieces, so they are gathered on the socket until the blank line that
    // ends the headers.
    QByteArray request = socket->property("request").toByteArray() + socket->readAll();
    socket->setProperty("request", request);
    if (!request.contains("\r\n\r\n"))
        return;

    // "GET /a HTTP/1.1" gives "/a".
    const QString path = QString::fromLatin1(request.left(request.indexOf("\r\n")).split(' ').value(1));
    requested_ << path;
    const bool found = bodies_.contains(path);
    const QByteArray body = bodies_.value(path);
    socket->write((found ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.1 404 Not Found\r\n") + QByteArray("Content-Length: ")
                  + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
    // Closes only after the pending bytes are written.
    socket->disconnectFromHost();
}
