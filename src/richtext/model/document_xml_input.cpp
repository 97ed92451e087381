#include "richtext/model/document_xml_input.h"

#include "platform/base64.h"

#include <QDomDocument>

#include <type_traits>

namespace {

// What the parser is fed at a time, and so how far it runs between two reports of the reading.
constexpr qsizetype kInputBlock = 256 * 1024;
// Shorter values stay in what is parsed: leaving them out gains nothing.
constexpr qsizetype kLeastLeftOut = 256;

template <typename View>
bool holdsReference(View value)
{
    for (const auto c : value) {
        if (c == u'&')
            return true;
    }
    return false;
}

template <typename View>
QByteArray decoded(View value)
{
    std::optional<QByteArray> bytes = platform::fromBase64Alone(value);
    // Other characters make it broken picture data, read as the bytes the picture reads from
    // it: those characters passed over.
    return bytes ? std::move(*bytes) : platform::fromBase64(value);
}

} // namespace

DocumentXmlInput::DocumentXmlInput(const QByteArray &utf8) : bytes_(utf8), size_(utf8.size())
{
    findValues(QByteArrayView(bytes_));
}

DocumentXmlInput::DocumentXmlInput(const QString &text) : text_(text), isText_(true), size_(text.size())
{
    findValues(QStringView(text_));
}

template <typename View>
void DocumentXmlInput::findValues(View input)
{
    const PictureDataInXml::Found found = PictureDataInXml::in(input);
    values_.reserve(found.values.size());
    for (const PictureDataInXml::Value &value : found.values) {
        const View data = input.sliced(value.start, value.end - value.start);
        values_.push_back({value, !found.declaresType && data.size() >= kLeastLeftOut && !holdsReference(data)});
    }
}

void DocumentXmlInput::setFedWatch(FedWatch watch)
{
    fedWatch_ = std::move(watch);
}

void DocumentXmlInput::feed()
{
    // Up to the next value left out, which is passed over.
    while (leftOutFed_ < values_.size() && (!values_[leftOutFed_].leftOut || values_[leftOutFed_].at.start < fed_))
        ++leftOutFed_;
    if (leftOutFed_ < values_.size() && values_[leftOutFed_].at.start == fed_) {
        fed_ = values_[leftOutFed_++].at.end;
        return;
    }
    qint64 end = std::min(fed_ + kInputBlock, size_);
    if (leftOutFed_ < values_.size())
        end = std::min<qint64>(end, values_[leftOutFed_].at.start);
    if (isText_ && end < size_ && end - fed_ > 1 && text_.at(end - 1).isHighSurrogate())
        --end;   // a character is not cut in two
    if (isText_)
        reader_.addData(text_.mid(fed_, end - fed_));
    else
        reader_.addData(bytes_.mid(fed_, end - fed_));
    fed_ = end;
    if (fedWatch_)
        fedWatch_(fed_, size_);
}

QXmlStreamReader::TokenType DocumentXmlInput::next()
{
    while (true) {
        const QXmlStreamReader::TokenType token = reader_.readNext();
        if (token == QXmlStreamReader::Invalid && reader_.error() == QXmlStreamReader::PrematureEndOfDocumentError
            && fed_ < size_) {
            feed();
            continue;
        }
        if (token == QXmlStreamReader::StartElement)
            notePictureValues();
        return token;
    }
}

void DocumentXmlInput::skipElement()
{
    for (int depth = 1; depth > 0;) {
        const QXmlStreamReader::TokenType token = next();
        if (token == QXmlStreamReader::StartElement)
            ++depth;
        else if (token == QXmlStreamReader::EndElement)
            --depth;
        else if (token == QXmlStreamReader::Invalid || token == QXmlStreamReader::EndDocument)
            return;
    }
}

void DocumentXmlInput::notePictureValues()
{
    current_.clear();
    if (reader_.qualifiedName().compare(QLatin1String("FTPicture"), Qt::CaseInsensitive) != 0)
        return;
    const QXmlStreamAttributes attributes = reader_.attributes();
    for (const QXmlStreamAttribute &attribute : attributes) {
        const QStringView name = attribute.qualifiedName();
        if (name == QLatin1String("e") || name == QLatin1String("d"))
            current_.push_back({name.toString(), valuesMet_++});
    }
}

std::optional<QByteArray> DocumentXmlInput::leftOutData(QStringView name) const
{
    for (const Current &value : current_) {
        if (value.name != name || value.value >= values_.size() || !values_[value.value].leftOut)
            continue;
        const PictureDataInXml::Value at = values_[value.value].at;
        if (isText_)
            return decoded(QStringView(text_).sliced(at.start, at.end - at.start));
        return decoded(QByteArrayView(bytes_).sliced(at.start, at.end - at.start));
    }
    return std::nullopt;
}

QString DocumentXmlInput::leftOutText(QStringView name) const
{
    for (const Current &value : current_) {
        if (value.name != name || value.value >= values_.size() || !values_[value.value].leftOut)
            continue;
        const PictureDataInXml::Value at = values_[value.value].at;
        if (isText_)
            return text_.sliced(at.start, at.end - at.start);
        return QString::fromUtf8(QByteArrayView(bytes_).sliced(at.start, at.end - at.start));
    }
    return {};
}

QDomElement DocumentXmlInput::startElement(QDomDocument &dom) const
{
    QDomElement element = dom.createElement(reader_.qualifiedName().toString());
    const QXmlStreamAttributes attributes = reader_.attributes();
    for (const QXmlStreamAttribute &attribute : attributes)
        element.setAttribute(attribute.qualifiedName().toString(), attribute.value().toString());
    return element;
}

QDomElement DocumentXmlInput::element(QDomDocument &dom, const Counted &counted, bool ownLeftOut)
{
    const auto withAttributes = [&](bool leftOutStaysOut) {
        QDomElement element = startElement(dom);
        qint64 characters = 0;
        const QXmlStreamAttributes attributes = reader_.attributes();
        for (const QXmlStreamAttribute &attribute : attributes) {
            const QStringView name = attribute.qualifiedName();
            if (const QString text = leftOutStaysOut ? QString() : leftOutText(name); !text.isEmpty())
                element.setAttribute(name.toString(), text);
            characters += attribute.value().size();
        }
        if (counted)
            counted(characters);
        return element;
    };
    QDomElement root = withAttributes(ownLeftOut);
    std::vector<QDomElement> open{root};
    while (!open.empty()) {
        switch (next()) {
        case QXmlStreamReader::StartElement:
            open.push_back(open.back().appendChild(withAttributes(false)).toElement());
            break;
        case QXmlStreamReader::EndElement:
            open.pop_back();
            break;
        case QXmlStreamReader::Characters:
            // Space between elements is no text, as a parsed document has it.
            if (reader_.isWhitespace())
                break;
            if (counted)
                counted(reader_.text().size());
            open.back().appendChild(reader_.isCDATA() ? QDomNode(dom.createCDATASection(reader_.text().toString()))
                                                      : QDomNode(dom.createTextNode(reader_.text().toString())));
            break;
        case QXmlStreamReader::Invalid:
        case QXmlStreamReader::EndDocument:
            return root;
        default:
            break;
        }
    }
    return root;
}
