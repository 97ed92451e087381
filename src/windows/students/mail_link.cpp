/*
 * Turns field text into one mailto link in which "?" becomes "%3F" while "@" stays.
 */
#include "mail_link.h"

namespace studentrecords {

QUrl mailtoUrl(const QString &address)
{
    if (address.trimmed().isEmpty())
        return QUrl();
    return QUrl::fromEncoded("mailto:" + QUrl::toPercentEncoding(address, "@"), QUrl::StrictMode);
}

} // namespace studentrecords
