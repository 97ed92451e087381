#pragma once

#include "richtext/model/marks_apart.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QString>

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
    // The XML with each mark replaced by its text.
    QString text(const QString &xml) const;
};
