#include "richtext/control/picture_data_bytes.h"

#include "richtext/model/picture_data_in_xml.h"
#include "richtext/rtf/rtf_tokens.h"

#include <QByteArrayView>

namespace PictureDataBytes {

namespace {

// The bytes of one part of RTF taken at a time.
constexpr qsizetype partBytes = 1 << 20;

// A walk over RTF a stretch at a time, counting its picture groups' data.
class PictureDataWalk {
public:
    // Walks the stretch as far as its tokens are whole: all of it when it is the last, else up
    // to where a token may run on into the bytes behind it. Answers how far it walked; the
    // rest begins the next stretch.
    qsizetype walk(const char *data, qsizetype size, bool last);
    qint64 pictures() const { return pictures_; }

private:
    // Passes over raw bytes of "\bin" from `position` on, as many as are left and there;
    // answers the position behind them.
    qsizetype passRaw(qsizetype position, qsizetype size);
    // Counts the bytes from `start` to `end`, if they lie in a picture group.
    void count(qsizetype start, qsizetype end);

    qint64 pictures_ = 0;
    qsizetype depth_ = 0;
    qsizetype pictureDepth_ = -1;   // the depth of the picture group being read; -1 outside one
    qint64 rawLeft_ = 0;            // raw bytes of "\bin" not yet passed over
};

qsizetype PictureDataWalk::passRaw(qsizetype position, qsizetype size)
{
    const qint64 raw = qMin<qint64>(rawLeft_, size - position);
    rawLeft_ -= raw;
    count(position, position + raw);
    return position + raw;
}

void PictureDataWalk::count(qsizetype start, qsizetype end)
{
    if (depth_ == pictureDepth_)
        pictures_ += end - start;
}

qsizetype PictureDataWalk::walk(const char *data, qsizetype size, bool last)
{
    // A token is taken once every byte that decides it is there: "\'" and "\*\" take three
    // behind their backslash, and a control word ends at the first byte that cannot go on with it
    // (a number's sign goes on with it when a digit follows).
    const qsizetype decided = last ? size : size - 4;
    qsizetype sure = decided;   // up to where the walk knows what the bytes are
    qsizetype position = passRaw(0, size);
    qsizetype start = 0;
    qsizetype end = 0;
    while (RTFTokens::findToken(data, size, position, start, end)) {
        if (!last && (start >= decided || end + 1 >= size)) {
            sure = qMin(start, decided);
            break;
        }
        count(position, start);
        const QByteArrayView token(data + start, end - start);
        if (token == "{") {
            ++depth_;
        } else if (token == "}") {
            if (depth_ == pictureDepth_)
                pictureDepth_ = -1;
            --depth_;
        } else if (token.startsWith("\\pict") && (token.size() == 5 || !RTFTokens::isLetter(token[5]))) {
            pictureDepth_ = depth_;
        } else if (token.startsWith("\\bin") && token.size() > 4 && RTFTokens::isDigit(token[4])) {
            // Raw bytes, braces and backslashes among them, follow the word.
            rawLeft_ = token.sliced(4).toByteArray().trimmed().toLongLong();
            end = passRaw(end, size);
        }
        position = end;
    }
    // What lies before the next token, or before the bytes that may begin one, is text.
    sure = qMax(position, sure);
    count(position, sure);
    return sure;
}

} // namespace

qint64 inRtf(const QByteArray &rtf)
{
    PictureDataWalk walk;
    walk.walk(rtf.constData(), rtf.size(), true);
    return walk.pictures();
}

qint64 inRtf(platform::ByteSource &rtf)
{
    if (const QByteArray *whole = rtf.whole())
        return inRtf(*whole);
    PictureDataWalk walk;
    rtf.restart();
    QByteArray stretch;
    while (rtf.readOn(stretch, partBytes))
        stretch.remove(0, walk.walk(stretch.constData(), stretch.size(), false));
    walk.walk(stretch.constData(), stretch.size(), true);
    rtf.restart();
    return walk.pictures();
}

qint64 inDocumentXml(const QByteArray &xml)
{
    qint64 pictures = 0;
    for (const PictureDataInXml::Value &value : PictureDataInXml::in(QByteArrayView(xml)).values)
        pictures += value.end - value.start;
    return pictures;
}

} // namespace PictureDataBytes
