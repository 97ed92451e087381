#include "richtext/control/picture_data_bytes.h"

#include "richtext/model/picture_data_in_xml.h"
#include "richtext/rtf/rtf_tokens.h"

#include <QByteArrayView>

namespace PictureDataBytes {

qint64 inRtf(const QByteArray &rtf)
{
    const char *const data = rtf.constData();
    const qsizetype size = rtf.size();
    qint64 pictures = 0;
    qsizetype depth = 0;
    qsizetype pictureDepth = -1;   // the depth of the picture group being read; -1 outside one
    qsizetype position = 0;
    qsizetype start = 0;
    qsizetype end = 0;
    while (RTFTokens::findToken(data, size, position, start, end)) {
        if (depth == pictureDepth)
            pictures += start - position;
        const QByteArrayView token(data + start, end - start);
        if (token == "{") {
            ++depth;
        } else if (token == "}") {
            if (depth == pictureDepth)
                pictureDepth = -1;
            --depth;
        } else if (token.startsWith("\\pict") && (token.size() == 5 || !RTFTokens::isLetter(token[5]))) {
            pictureDepth = depth;
        } else if (token.startsWith("\\bin") && token.size() > 4 && RTFTokens::isDigit(token[4])) {
            // Raw bytes, braces and backslashes among them, follow the word.
            const qsizetype raw = qMin<qint64>(token.sliced(4).toByteArray().trimmed().toLongLong(), size - end);
            if (depth == pictureDepth)
                pictures += raw;
            end += raw;
        }
        position = end;
    }
    if (depth == pictureDepth)
        pictures += size - position;
    return pictures;
}

qint64 inDocumentXml(const QByteArray &xml)
{
    qint64 pictures = 0;
    for (const PictureDataInXml::Value &value : PictureDataInXml::in(QByteArrayView(xml)).values)
        pictures += value.end - value.start;
    return pictures;
}

} // namespace PictureDataBytes
