#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// What a paste takes from another program's clipboard on an X display, by the names of the
// flavours the program announced: this program's document XML, RTF, plain text (UTF-8, or
// Latin-1 as "STRING"), a photo as PNG or JPEG; the first that is announced, in this order.
// And what a drop from another program takes of what its drag offers.
namespace outside_flavour {

enum class Kind { DocumentXml, Rtf, Text, Picture, Files };

struct Flavour {
    const char *name;   // the flavour (target) as the owner announces it
    Kind kind;
};

// The flavour a paste takes of those announced (a picture only where `pictures`); nullptr
// when it takes none.
const Flavour *chosen(const QStringList &announced, bool pictures);

// The flavour a drop from another program takes of those its drag offers, by the names Qt gives
// them (X's own text flavours too come as "text/plain"), in the order a drop puts content in:
// this program's document XML, a photo as PNG or JPEG (only where `pictures`), files (their
// list of URLs), RTF, plain text (UTF-8); nullptr when it takes none.
const Flavour *dropped(const QStringList &offered, bool pictures);

// The most bytes a flavour is taken with: a photo's limit, else as much as a text of pictures
// and characters within the limits takes in any form.
qint64 bytesLimit(Kind kind);

// The text of a flavour of Kind::Text.
QString text(const Flavour &flavour, const QByteArray &bytes);

} // namespace outside_flavour
