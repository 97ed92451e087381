#include "richtext/control/picture_data_bytes.h"

#include "richtext/rtf/rtf_tokens.h"

#include <QByteArrayView>


namespace PictureDataBytes {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool isNameByte(char c)
{
    return !isBlank(c) && c != '>' && c != '/' && c != '<' && c != '=' && c != '"' && c != '\'';
}

} // namespace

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
    // The start tags read from the bytes as they are: an attribute's value holds no quote of
    // the kind around it, and a '<' outside a tag starts the next one.
    const QByteArrayView bytes(xml);
    qint64 pictures = 0;
    qsizetype at = bytes.indexOf('<');
    while (at >= 0) {
        qsizetype position = at + 1;
        const qsizetype nameStart = position;
        while (position < bytes.size() && isNameByte(bytes[position]))
            ++position;
        const bool picture = bytes.sliced(nameStart, position - nameStart).compare("FTPicture", Qt::CaseInsensitive) == 0;
        // The attributes, up to the end of the tag.
        while (position < bytes.size() && bytes[position] != '>' && bytes[position] != '<') {
            if (bytes[position] != '"' && bytes[position] != '\'') {
                ++position;
                continue;
            }
            const qsizetype close = bytes.indexOf(bytes[position], position + 1);
            if (close < 0)
                return pictures;
            qsizetype name = position - 1;   // the attribute's name ends before "=" and blanks
            while (name > nameStart && (bytes[name] == '=' || isBlank(bytes[name])))
                --name;
            const bool data = name > nameStart && (bytes[name] == 'e' || bytes[name] == 'd') && isBlank(bytes[name - 1]);
            if (picture && data)
                pictures += close - position - 1;
            position = close + 1;
        }
        at = bytes.indexOf('<', position);
    }
    return pictures;
}

} // namespace PictureDataBytes
