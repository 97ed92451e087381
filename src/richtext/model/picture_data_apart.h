#pragma once

#include "richtext/model/marks_apart.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QString>

#include <utility>
#include <vector>

// Picture data set apart while document XML is made on this thread: each picture's Base64
// text stands in the XML as a short mark, and goes into the finished XML's UTF-8 bytes in the
// mark's place. The bytes are those the XML writer makes, but the megabytes of a photo are
// neither copied nor passed through the writer's escaping character by character (which took
// seconds for a few photos, at every kept copy of the text): the pieces share the picture's
// kept Base64 text. In force from its making to its end, on the thread that made it.
class PictureDataApart : public MarksApart<PictureDataApart, QByteArray> {
public:
    // The XML in UTF-8 with each mark replaced by its text, in pieces to be joined in order.
    QByteArrayList utf8(const QString &xml) const;
};

// Picture data set apart while document XML is read on this thread: each picture element's
// Base64 text is taken out of the XML's UTF-8 bytes before they are parsed, a short mark in
// its place, and the picture reads its bytes through the mark. The parser then never holds
// the megabytes of a photo as text (which took seconds for a few photos when a kept text
// was opened). In force from its making to its end, on the thread that made it; XML written
// meanwhile is not affected.
class PictureDataSetAside {
public:
    explicit PictureDataSetAside(const QByteArray &utf8);
    ~PictureDataSetAside();
    PictureDataSetAside(const PictureDataSetAside &) = delete;
    PictureDataSetAside &operator=(const PictureDataSetAside &) = delete;

    // The XML as text, each picture element's data a mark.
    const QString &xml() const { return xml_; }
    // The picture bytes an "e" attribute's value gives: through the mark of the one in force
    // on this thread, else decoded from the value as Base64.
    static QByteArray pictureBytes(const QString &value);

private:
    // Where the value of the picture element's "e" attribute stands in the bytes, from
    // `from` (just behind the element's name) on: its start and end; false when it has none.
    static bool findDataValue(const QByteArray &utf8, qsizetype from, qsizetype &start, qsizetype &end);

    QString markPrefix_;
    QByteArray utf8_;   // the XML read (shared, not copied)
    std::vector<std::pair<qsizetype, qsizetype>> texts_;   // where each mark's text stands in it
    QString xml_;
    PictureDataSetAside *previous_;
};
