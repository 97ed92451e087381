#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// Picture data set apart while document XML is read on this thread: the Base64 text of each
// picture element's data ("e", "d") is taken out of the XML before it is parsed, a short mark
// standing in its place, so that the parser neither checks nor copies the megabytes of a photo
// character by character (which took seconds for a pasted photo); the picture element takes
// its text from here. Only values of Base64 characters alone are set apart: they stand in the
// XML as they are read, with nothing to unescape. In force from its making to its end, on the
// thread that made it, with any made before it.
class PictureDataSetApart {
public:
    PictureDataSetApart();
    ~PictureDataSetApart();
    PictureDataSetApart(const PictureDataSetApart &) = delete;
    PictureDataSetApart &operator=(const PictureDataSetApart &) = delete;

    // The XML with the picture data set apart.
    QString xml(const QString &xml);
    QByteArray xml(const QByteArray &utf8);
    // The XML with the data this sets apart left out, each such value empty: what the pictures
    // hold but their data (a picture without data reads as a placeholder of its size).
    static QByteArray withoutData(const QByteArray &utf8);
    // The text an attribute's value stands for: the one set apart for a mark by any set apart
    // in force on this thread, else the value itself (as Latin-1, as Base64 is).
    static QByteArray textOf(const QString &value);

private:
    // The XML with each value of picture data this sets apart replaced by what `replacement`
    // gives for it.
    template <typename Text, typename Replacement>
    static Text replaceData(const Text &xml, Replacement replacement);
    template <typename Text>
    Text setApart(const Text &xml);
    const QByteArray *found(QStringView value) const;

    QString markPrefix_;   // of no text but a mark's: unique to this one
    std::vector<QByteArray> texts_;
    PictureDataSetApart *previous_;
};
