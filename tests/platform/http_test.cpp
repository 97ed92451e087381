#include "platform/http.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

namespace {

// A one-answer HTTP server on 127.0.0.1. It answers each request, once the request's head
// has arrived, with the prepared response; with no response prepared it stays silent. It
// never closes a connection itself, so the client must go by the declared length.
class TinyHttpServer {
public:
    explicit TinyHttpServer(QByteArray response = {}) : response_(std::move(response))
    {
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket *socket = server_.nextPendingConnection())
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(socket); });
        });
        server_.listen(QHostAddress::LocalHost);
    }

    QUrl url(const QString &path = QStringLiteral("/index.txt")) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path));
    }

    static QByteArray response(const QByteArray &statusLine, const QByteArray &body, qint64 declaredLength = -1)
    {
        return "HTTP/1.1 " + statusLine + "\r\nContent-Type: text/plain\r\nContent-Length: "
            + QByteArray::number(declaredLength < 0 ? body.size() : declaredLength)
            + "\r\nConnection: close\r\n\r\n" + body;
    }

private:
    void answer(QTcpSocket *socket)
    {
        request_ += socket->readAll();
        if (response_.isEmpty() || !request_.contains("\r\n\r\n"))
            return;
        socket->write(response_);
    }

    QTcpServer server_;
    QByteArray response_;
    QByteArray request_;
};

TEST(Http, AnswerWithBody)
{
    TinyHttpServer server(TinyHttpServer::response("200 OK", "Version 7.3\n"));
    const platform::HttpResult result = platform::httpGet(server.url());
    EXPECT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(result.body, QByteArray("Version 7.3\n"));
    EXPECT_TRUE(result.error.isEmpty());
}

TEST(Http, FailuresCarryTheirReason)
{
    TinyHttpServer missing(TinyHttpServer::response("404 Not Found", "nicht da"));
    TinyHttpServer silent;
    // Announces 10 MB but sends only the first 5000 bytes: only a download stopped at the
    // limit ends before the timeout.
    TinyHttpServer large(TinyHttpServer::response("200 OK", QByteArray(5000, 'x'), 10'000'000));
    quint16 closedPort = 0;
    {
        QTcpServer closed;
        closed.listen(QHostAddress::LocalHost);
        closedPort = closed.serverPort();
    }
    const QUrl refused(QStringLiteral("http://127.0.0.1:%1/").arg(closedPort));

    // Only the silent server's case ends by the clock, which is its outcome; every other case
    // ends on what the server does, and its limit only guards against a hang.
    constexpr int kTimeoutIsTheOutcomeMs = 300;
    constexpr int kHangLimitMs = 120000;
    const struct {
        const char *name;
        QUrl url;
        int status;
        QString error;   // empty: any reason, as long as there is one
        int timeoutMs;
    } cases[] = {
        {"404", missing.url(), 404, QString(), kHangLimitMs},
        {"silent server", silent.url(), 0, QStringLiteral("Zeitüberschreitung"), kTimeoutIsTheOutcomeMs},
        {"too large", large.url(), 200, QStringLiteral("Antwort zu groß"), kHangLimitMs},
        {"refused", refused, 0, QString(), kHangLimitMs},
        {"ftp", QUrl(QStringLiteral("ftp://127.0.0.1/datei")), 0, QString(), kHangLimitMs},
        {"file", QUrl::fromLocalFile(QStringLiteral("/etc/hostname")), 0, QString(), kHangLimitMs},
    };
    for (const auto &c : cases) {
        const platform::HttpResult result = platform::httpGet(c.url, c.timeoutMs, 1000);
        EXPECT_FALSE(result.ok) << c.name;
        EXPECT_EQ(result.status, c.status) << c.name;
        EXPECT_TRUE(result.body.isEmpty()) << c.name;
        EXPECT_FALSE(result.error.isEmpty()) << c.name;
        if (!c.error.isEmpty()) {
            EXPECT_EQ(result.error, c.error) << c.name;
        }
    }
}

} // namespace
