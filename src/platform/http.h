#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace platform {

struct HttpResult {
    bool ok = false;
    int status = 0;         // HTTP status code when an answer came
    QByteArray body;        // the answer, only when ok
    QString error;          // the reason when not ok
};

// A synchronous GET that waits at most timeoutMs and accepts at most maxBytes of body.
// Only http and https URLs are fetched.
HttpResult httpGet(const QUrl &url, int timeoutMs = 5000, qint64 maxBytes = 1024 * 1024);

} // namespace platform
