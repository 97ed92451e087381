#include "richtext/model/picture_data_set_apart.h"

#include <QUuid>

#include <type_traits>

namespace {

thread_local PictureDataSetApart *setApartInForce = nullptr;

// Shorter values stay in the XML: setting them apart gains nothing.
constexpr qsizetype kLeastSetApart = 256;

bool isXmlSpace(char16_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool isBase64Character(char16_t c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/'
           || c == '=';
}

// An attribute value within the XML: [start, end).
struct DataSpan {
    qsizetype start;
    qsizetype end;
};

// The values of the "e" and "d" attributes of the picture elements' start tags that hold
// Base64 alone, found by walking the markup: comments, processing instructions, CDATA
// sections and end tags are passed over, the attributes of every start tag read in turn. A
// text with a document type declaration (which may declare entities) is left as it is.
template <typename View>
std::vector<DataSpan> pictureDataSpans(View xml)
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
    std::vector<DataSpan> spans;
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
        const qsizetype found = xml.indexOf(lit(end), from);
        return found < 0 ? size : found + qsizetype(qstrlen(end));
    };
    if (xml.indexOf(lit("<!DOCTYPE")) >= 0)
        return spans;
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
                return spans;
            p = end + 1;
            if (!picture || end - start < kLeastSetApart || (attribute != lit("e") && attribute != lit("d")))
                continue;
            bool base64 = true;
            for (qsizetype c = start; c < end && base64; ++c)
                base64 = isBase64Character(at(c));
            if (base64)
                spans.push_back({start, end});
        }
        i = p;
    }
    return spans;
}

QByteArray latin1Copy(QByteArrayView text) { return text.toByteArray(); }
QByteArray latin1Copy(QStringView text) { return text.toLatin1(); }

} // namespace

PictureDataSetApart::PictureDataSetApart()
    : markPrefix_(QUuid::createUuid().toString(QUuid::WithoutBraces) + QLatin1Char('@')), previous_(setApartInForce)
{
    setApartInForce = this;
}

PictureDataSetApart::~PictureDataSetApart()
{
    setApartInForce = previous_;
}

template <typename Text, typename Replacement>
Text PictureDataSetApart::replaceData(const Text &xml, Replacement replacement)
{
    using View = std::conditional_t<std::is_same_v<Text, QString>, QStringView, QByteArrayView>;
    const View view(xml);
    const std::vector<DataSpan> spans = pictureDataSpans(view);
    if (spans.empty())
        return xml;
    Text result;
    qsizetype from = 0;
    for (const DataSpan &span : spans) {
        result += view.sliced(from, span.start - from);
        result += replacement(view.sliced(span.start, span.end - span.start));
        from = span.end;
    }
    result += view.sliced(from);
    return result;
}

template <typename Text>
Text PictureDataSetApart::setApart(const Text &xml)
{
    return replaceData(xml, [this](auto data) {
        texts_.push_back(latin1Copy(data));
        const QString mark = markPrefix_ + QString::number(texts_.size());
        if constexpr (std::is_same_v<Text, QString>)
            return mark;
        else
            return mark.toLatin1();
    });
}

QString PictureDataSetApart::xml(const QString &xml)
{
    return setApart(xml);
}

QByteArray PictureDataSetApart::xml(const QByteArray &utf8)
{
    return setApart(utf8);
}

QByteArray PictureDataSetApart::withoutData(const QByteArray &utf8)
{
    return replaceData(utf8, [](QByteArrayView) { return QByteArrayView(); });
}

const QByteArray *PictureDataSetApart::found(QStringView value) const
{
    if (!value.startsWith(markPrefix_))
        return nullptr;
    bool number = false;
    const qsizetype index = value.sliced(markPrefix_.size()).toLongLong(&number);
    return number && index >= 1 && index <= qsizetype(texts_.size()) ? &texts_[std::size_t(index - 1)] : nullptr;
}

QByteArray PictureDataSetApart::textOf(const QString &value)
{
    for (const PictureDataSetApart *apart = setApartInForce; apart; apart = apart->previous_) {
        if (const QByteArray *text = apart->found(value))
            return *text;
    }
    return value.toLatin1();
}
