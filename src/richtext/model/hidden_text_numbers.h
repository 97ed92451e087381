#pragma once

#include <QColor>
#include <QMap>
#include <QString>

// What the font and colour numbers inside hidden text name in the tables of the RTF file it
// came from, so that a file written with tables of its own numbering names the same fonts and
// colours. A font the table did not hold has an empty name; a colour the table did not hold,
// and entry 0 (the automatic colour), is an invalid colour. A number without an entry is not
// known (hidden text kept before its numbers were).
struct HiddenTextNumbers {
    struct Font {
        QString name;
        int characterSet = -1;   // -1 when the table names none
        bool operator==(const Font &) const = default;
    };
    QMap<int, Font> fonts;
    QMap<int, QColor> colors;

    bool isEmpty() const { return fonts.isEmpty() && colors.isEmpty(); }
    // The characters of the fonts' names together.
    qsizetype namesLength() const;
    bool operator==(const HiddenTextNumbers &) const = default;
    // As text for the document XML: entries "f<number>,<character set>,<name in Base64 of
    // UTF-8>" and "c<number>,<red>,<green>,<blue>" ("c<number>" for an invalid colour),
    // separated by ";".
    QString toText() const;
    // Read from that text; entries of another form are left out.
    static HiddenTextNumbers fromText(const QString &text);
};
