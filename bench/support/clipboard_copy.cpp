/*
 * Copies the clipboard flavour by flavour, so that the copy survives later clipboard changes.
 */
#include "support/clipboard_copy.h"

#include <QApplication>
#include <QClipboard>

namespace bench {

namespace {

QMimeData *copyOf(const QMimeData &data)
{
    auto *copy = new QMimeData;
    for (const QString &format : data.formats())
        copy->setData(format, data.data(format));
    return copy;
}

} // namespace

std::shared_ptr<const QMimeData> clipboardCopy()
{
    return std::shared_ptr<const QMimeData>(copyOf(*QApplication::clipboard()->mimeData()));
}

void putOnClipboard(const QMimeData &data)
{
    // setMimeData takes ownership, so it gets a fresh copy and `data` stays the caller's.
    QApplication::clipboard()->setMimeData(copyOf(data));
}

} // namespace bench
