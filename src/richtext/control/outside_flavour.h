#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// What a paste takes from another program's clipboard on an X display, by the names of the
// flavours the program announced: this program's document XML, RTF, plain text (UTF-8, or
// Latin-1 as "STRING"), a photo as PNG or JPEG; the first that is announced, in this order.
namespace outside_flavour {

enum class Kind { DocumentXml, Rtf, Text, Picture };

struct Flavour {
    const char *name;   // the flavour (target) as the owner announces it
    Kind kind;
};

// The flavour a paste takes of those announced (a picture only where `pictures`); nullptr
// when it takes none.
const Flavour *chosen(const QStringList &announced, bool pictures);

// The text of a flavour of Kind::Text.
QString text(const Flavour &flavour, const QByteArray &bytes);

} // namespace outside_flavour
