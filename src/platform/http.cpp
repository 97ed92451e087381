/*
 * Makes an asynchronous request block by running a local event loop until the reply finishes. The
 * timer and the size check both stop the download with abort(), which finishes the reply and so
 * quits the loop. Their flags are read before the reply's own error, since an abort sets one as
 * well.
 */
#include "http.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <memory>

namespace platform {

namespace {

bool isHttpStatusOk(int status)
{
    return status >= 200 && status < 300;
}

} // namespace

HttpResult httpGet(const QUrl &url, int timeoutMs, qint64 maxBytes)
{
    HttpResult result;
    const QString scheme = url.scheme();
    if (!url.isValid() || (scheme != u"http" && scheme != u"https")) {
        result.error = QStringLiteral("Adresse nicht unterstützt: %1").arg(url.toString());
        return result;
    }

    QNetworkAccessManager manager;
    std::unique_ptr<QNetworkReply> reply(manager.get(QNetworkRequest(url)));
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    bool timedOut = false;
    bool tooLarge = false;
    QByteArray body;

    // Takes what has arrived so far and stops the download the moment it exceeds the limit.
    const auto collect = [&] {
        body += reply->readAll();
        // Exactly maxBytes is accepted: with 1000, a body of 1000 bytes passes and 1001 aborts.
        // The flag is set first because abort() can emit signals before it returns.
        if (body.size() > maxBytes && !tooLarge) {
            tooLarge = true;
            reply->abort();
        }
    };
    QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, collect);
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        reply->abort();
    });
    timer.start(timeoutMs);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    timer.stop();
    // Bytes can remain after the last readyRead; this last call can still set tooLarge.
    if (!tooLarge && !timedOut)
        collect();

    // Without an answer the attribute is invalid and gives 0, so the network error is reported
    // below.
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (timedOut)
        result.error = QStringLiteral("Zeitüberschreitung");
    else if (tooLarge)
        result.error = QStringLiteral("Antwort zu groß");
    else if (!isHttpStatusOk(result.status))
        result.error = reply->error() != QNetworkReply::NoError
                           ? reply->errorString()
                           : QStringLiteral("HTTP-Status %1").arg(result.status);
    else if (reply->error() != QNetworkReply::NoError)
        result.error = reply->errorString();
    else {
        result.ok = true;
        result.body = std::move(body);
    }
    return result;
}

} // namespace platform
