#include "richtext/model/picture_data_in_xml.h"

#include <type_traits>

namespace PictureDataInXml {

namespace {

bool isXmlSpace(char16_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

template <typename View>
Found walk(View xml)
{
    constexpr bool isString = std::is_same_v<View, QStringView>;
    const auto lit = [](const char *text) {
        if constexpr (isString)
            return QLatin1String(text);
        else
            return QByteArrayView(text);
    };
    const auto character = [](char16_t c) {
        if constexpr (isString)
            return QChar(c);
        else
            return char(c);
    };
    Found found;
    const qsizetype size = xml.size();
    const auto at = [&](qsizetype i) -> char16_t {
        if (i >= size)
            return 0;
        if constexpr (isString)
            return xml[i].unicode();
        else
            return uchar(xml[i]);
    };
    const auto passTo = [&](qsizetype from, const char *end) {
        const qsizetype next = xml.indexOf(lit(end), from);
        return next < 0 ? size : next + qsizetype(qstrlen(end));
    };
    for (qsizetype i = xml.indexOf(character('<')); i >= 0 && i < size; i = xml.indexOf(character('<'), i)) {
        const View rest = xml.sliced(i);
        if (rest.startsWith(lit("<!--"))) {
            i = passTo(i + 4, "-->");
            continue;
        }
        if (rest.startsWith(lit("<![CDATA["))) {
            i = passTo(i + 9, "]]>");
            continue;
        }
        if (rest.startsWith(lit("<?"))) {
            i = passTo(i + 2, "?>");
            continue;
        }
        if (at(i + 1) == '/' || at(i + 1) == '!') {
            found.declaresType = found.declaresType || rest.startsWith(lit("<!DOCTYPE"));
            i = passTo(i + 1, ">");
            continue;
        }
        qsizetype p = i + 1;
        while (p < size && !isXmlSpace(at(p)) && at(p) != '/' && at(p) != '>')
            ++p;
        const bool picture = xml.sliced(i + 1, p - i - 1).compare(lit("FTPicture"), Qt::CaseInsensitive) == 0;
        // The attributes, up to the tag's end.
        while (true) {
            while (isXmlSpace(at(p)))
                ++p;
            if (p >= size || at(p) == '>' || at(p) == '/' || at(p) == '<')
                break;
            const qsizetype name = p;
            while (p < size && at(p) != '=' && !isXmlSpace(at(p)) && at(p) != '>')
                ++p;
            const View attribute = xml.sliced(name, p - name);
            while (isXmlSpace(at(p)))
                ++p;
            if (at(p) != '=')
                break;
            ++p;
            while (isXmlSpace(at(p)))
                ++p;
            const char16_t quote = at(p);
            if (quote != '"' && quote != '\'')
                break;
            const qsizetype start = p + 1;
            const qsizetype end = xml.indexOf(character(quote), start);
            if (end < 0)
                return found;
            p = end + 1;
            if (picture && (attribute == lit("e") || attribute == lit("d")))
                found.values.push_back({start, end});
        }
        i = p;
    }
    return found;
}

} // namespace

Found in(QByteArrayView xml)
{
    return walk(xml);
}

Found in(QStringView xml)
{
    return walk(xml);
}

} // namespace PictureDataInXml
