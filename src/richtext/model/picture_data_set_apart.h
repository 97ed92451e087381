#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

// Picture data set apart while document XML is read on this thread: the Base64 text of each
// picture element's data ("e", "d") is taken out of the XML before it is parsed, a short mark
// standing in its place, so that the parser neither checks nor copies the megabytes of a photo
// character by character (which took seconds for a pasted photo); the data is decoded as it
// is set apart, once, and the picture element takes its bytes from here. Values without a
// reference are set apart: they stand in the XML as they are read, with nothing to unescape (a
// value holding characters outside Base64 is broken picture data, set apart as the bytes the
// picture reads from it, those characters passed over); one with a reference stays for the
// parser. In force from its making to its end, on the thread that made it, with any made before
// it.
class PictureDataSetApart {
public:
    PictureDataSetApart();
    ~PictureDataSetApart();
    PictureDataSetApart(const PictureDataSetApart &) = delete;
    PictureDataSetApart &operator=(const PictureDataSetApart &) = delete;

    // The XML with the picture data set apart.
    QString xml(const QString &xml);
    QByteArray xml(const QByteArray &utf8);
    // The characters of all picture data in the XML this has set apart from, set apart or not.
    qint64 dataCharacters() const { return dataCharacters_; }

    // The picture data an attribute's value stands for, decoded from Base64: the bytes set
    // apart for a mark by any set apart in force on this thread, else those of the value
    // itself; none for an empty value.
    static std::optional<QByteArray> dataOf(const QString &value);

private:
    template <typename Text>
    Text setApart(const Text &xml);
    const QByteArray *found(QStringView value) const;

    QString markPrefix_;   // of no text but a mark's: unique to this one
    std::vector<QByteArray> data_;
    qint64 dataCharacters_ = 0;
    PictureDataSetApart *previous_;
};
