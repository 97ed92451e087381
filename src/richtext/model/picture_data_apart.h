#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QString>

#include <functional>
#include <vector>

// Picture data set apart while document XML is made on this thread: each picture's Base64
// text stands in the XML as a short mark, and goes into the finished XML's UTF-8 bytes in the
// mark's place. The bytes are those the XML writer makes, but the megabytes of a photo are
// neither copied nor passed through the writer's escaping character by character (which took
// seconds for a few photos, at every kept copy of the text): the pieces share the picture's
// kept Base64 text. In force from its making to its end, on the thread that made it.
class PictureDataApart {
public:
    PictureDataApart();
    ~PictureDataApart();
    PictureDataApart(const PictureDataApart &) = delete;
    PictureDataApart &operator=(const PictureDataApart &) = delete;

    // The one in force on this thread; null when none is.
    static PictureDataApart *current();
    // The mark that stands in the XML for the text (Base64: nothing in it is escaped).
    QString mark(const QByteArray &base64);
    // The XML in UTF-8 with each mark replaced by its text, in pieces to be joined in order.
    QByteArrayList utf8(const QString &xml) const;
    // The XML with each mark replaced by its text.
    QString text(const QString &xml) const;

private:
    // The XML in order: the pieces between the marks to `xmlPiece`, each mark's text to `text`.
    void inPieces(const QString &xml, const std::function<void(QStringView)> &xmlPiece,
                  const std::function<void(const QByteArray &)> &text) const;

    QString markPrefix_;   // of no text but a mark's: unique to this one
    std::vector<QByteArray> texts_;
    PictureDataApart *previous_;
};
