#pragma once

#include <QColor>
#include <QMap>
#include <QString>

// What the font and colour numbers inside hidden text name in the tables of the RTF file it
// came from, so that a file written with tables of its own numbering names the same fonts and
// colours. A font the table did not hold has an empty name; a colour the table did not hold,
// and entry 0 (the automatic colour), is an invalid colour. A number without an entry is not
// known (hidden text kept before its numbers were). The font the hidden text stands in is kept
// when it is of a character set of its own, which its bytes are read in until it names a font.
struct HiddenTextNumbers {
    struct Font {
        QString name;
        int characterSet = -1;   // -1 when the table names none
        bool operator==(const Font &) const = default;
    };
    QMap<int, Font> fonts;
    QMap<int, QColor> colors;
    Font font;   // the font it stands in; no name when it is none of a character set of its own

    bool isEmpty() const { return fonts.isEmpty() && colors.isEmpty() && font.name.isEmpty(); }
    // The characters of the fonts' names together.
    qsizetype namesLength() const;
    bool operator==(const HiddenTextNumbers &) const = default;
    // As text for the document XML: entries "f<number>,<character set>,<name in Base64 of
    // UTF-8>", "c<number>,<red>,<green>,<blue>" ("c<number>" for an invalid colour) and
    // "s<character set>,<name in Base64 of UTF-8>" for the font it stands in, separated by ";".
    QString toText() const;
    // Read from that text; entries of another form are left out.
    static HiddenTextNumbers fromText(const QString &text);
};
