#pragma once

#include <QString>
#include <QUrl>

namespace studentrecords {

// The "mailto:" address of a new message to the text of an e-mail field, or an invalid
// URL when the text is blank. The text is handed over unchanged (surrounding blanks
// included) but percent-encoded whole, so that nothing in it can add headers such as a
// subject or further recipients to the message.
QUrl mailtoUrl(const QString &address);

} // namespace studentrecords
