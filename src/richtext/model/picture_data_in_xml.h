#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>

#include <optional>
#include <vector>

// The pictures' data in document XML: the values of the "e" (the picture's file in Base64) and
// "d" (the raw pixels earlier files hold) attributes of the picture elements' start tags,
// however the tag is written, found by walking the markup from the XML's bytes or its text
// without parsing it: comments, processing instructions, CDATA sections, declarations and end
// tags are passed over, the attributes of every start tag read in turn. A value cut off by the
// end of the XML ends the walk.
namespace PictureDataInXml {

// A value within the XML: [start, end).
struct Value {
    qsizetype start;
    qsizetype end;
};

struct Found {
    std::vector<Value> values;
    // Whether the XML has a document type declaration, which may declare entities.
    bool declaresType = false;

    // The characters of all the values.
    qint64 characters() const
    {
        qint64 all = 0;
        for (const Value &value : values)
            all += value.end - value.start;
        return all;
    }
};

// A picture element's data as its reader decoded it from the XML, for the picture to take in
// place of its attributes' values: the file ("e") and the raw pixels ("d"), each when read.
struct Decoded {
    std::optional<QByteArray> file;
    std::optional<QByteArray> pixels;
};

Found in(QByteArrayView xml);
Found in(QStringView xml);

} // namespace PictureDataInXml
