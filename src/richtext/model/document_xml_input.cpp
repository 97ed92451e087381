#include "richtext/model/document_xml_input.h"

#include "platform/base64.h"

#include <QDomDocument>

#include <algorithm>
#include <cstring>

namespace {

// What the parser is fed at a time, and so how far it runs between two reports of the reading.
constexpr qsizetype kInputBlock = 256 * 1024;
// Shorter values stay in what is parsed: leaving them out gains nothing.
constexpr qsizetype kLeastLeftOut = 256;

constexpr QByteArrayView kParagraphStart = "<FTParagraph";
static_assert(PlainParagraphXml::kLongest <= DocumentXmlInput::kMarkupAllowance);

// The UTF-16 units the parser decodes from UTF-8 bytes: one for each byte that begins a
// character, two for a character beyond the first plane.
qint64 utf16Units(QByteArrayView utf8)
{
    qint64 units = 0;
    for (const char c : utf8)
        units += (uchar(c) & 0xc0) != 0x80 ? 1 + (uchar(c) >= 0xf0) : 0;
    return units;
}

bool holdsReference(QByteArrayView value)
{
    return value.contains('&');
}

bool holdsReference(QStringView value)
{
    return value.contains(u'&');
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

DocumentXmlInput::DocumentXmlInput(platform::ByteSource &source) : source_(&source), size_(source.size()), plainReadable_(true)
{
    source.restart();
    if (const QByteArray *whole = source.whole()) {
        window_ = *whole;
        sourceEnded_ = true;
    }
}

DocumentXmlInput::DocumentXmlInput(const QByteArray &utf8)
    : window_(utf8), size_(utf8.size()), sourceEnded_(true), plainReadable_(true)
{
}

DocumentXmlInput::DocumentXmlInput(const QString &text) : text_(text), isText_(true), size_(text.size()), sourceEnded_(true)
{
}

void DocumentXmlInput::setLimits(const platform::TextSize &limits)
{
    limits_ = limits;
}

void DocumentXmlInput::setFedWatch(FedWatch watch)
{
    fedWatch_ = std::move(watch);
}

qint64 DocumentXmlInput::available() const
{
    return isText_ ? text_.size() : windowAt_ + window_.size();
}

bool DocumentXmlInput::takeFromSource()
{
    if (sourceEnded_)
        return false;
    // What neither the parser nor a picture still to be read needs goes first, once it is at
    // least half of what is held.
    qint64 needed = fed_;
    const auto leftOut = std::find_if(values_.cbegin(), values_.cend(), [](const Value &value) { return value.leftOut; });
    if (leftOut != values_.cend())
        needed = std::min<qint64>(needed, leftOut->at.start);
    // (Moved to the front, where the room the window has is kept for the bytes to come: its
    // room grows by doubling as it is read on into.)
    if (const qsizetype gone = needed - windowAt_; gone > 0 && gone >= window_.size() / 2) {
        std::memmove(window_.data(), window_.constData() + gone, window_.size() - gone);
        window_.truncate(window_.size() - gone);
        windowAt_ = needed;
    }
    sourceEnded_ = !source_->readOn(window_, kSourceBlock);
    return !sourceEnded_;
}

bool DocumentXmlInput::walkOn()
{
    if (walked_ == available() && !takeFromSource())
        return false;
    walkTo(std::min(walked_ + kInputBlock, available()));
    return true;
}

void DocumentXmlInput::walkTo(qint64 end)
{
    if (isText_) {
        walker_.walk(QStringView(text_).sliced(walked_, end - walked_), walked_);
        takeValues(QStringView(text_));
    } else {
        walker_.walk(QByteArrayView(window_).sliced(walked_ - windowAt_, end - walked_), walked_);
        takeValues(QByteArrayView(window_));
    }
    walked_ = end;
    if (limits_ && std::max<qint64>(walker_.longestStretch(), stretch())
                       > kCharactersPerCharacter * limits_->characters + kMarkupAllowance)
        throw platform::TextBeyondLimits(platform::TextUnit::Characters, *limits_);
}

template <typename View>
void DocumentXmlInput::takeValues(View input)
{
    PictureDataInXml::Found &found = walker_.found();
    for (const PictureDataInXml::Value &value : found.values) {
        const View data = held(input, value);
        values_.push_back({value, !found.declaresType && data.size() >= kLeastLeftOut && !holdsReference(data)});
    }
    found.values.clear();
}

template <typename View>
View DocumentXmlInput::held(View input, const PictureDataInXml::Value &at) const
{
    return input.sliced(at.start - (isText_ ? 0 : windowAt_), at.end - at.start);
}

qint64 DocumentXmlInput::stretch() const
{
    return walker_.openValue().value_or(walked_) - walker_.stretchStart();
}

qint64 DocumentXmlInput::decided() const
{
    if (sourceEnded_ && walked_ == available())
        return walked_;
    // A picture's value is left out or not once its end is known.
    if (const std::optional<qsizetype> open = walker_.openValue())
        return *open;
    // A long stretch is counted whole before the parser takes more of it.
    if (limits_ && stretch() > kLongestFed)
        return std::max(fed_, qint64(walker_.stretchStart() + kLongestFed));
    return walked_;
}

bool DocumentXmlInput::feed()
{
    while (decided() <= fed_ && walkOn()) {
    }
    // Up to the next value left out, which is passed over.
    const std::size_t valuesEnd = valuesGone_ + values_.size();
    std::size_t next = std::max(leftOutFed_, valuesGone_);
    while (next < valuesEnd && (!values_[next - valuesGone_].leftOut || values_[next - valuesGone_].at.start < fed_))
        ++next;
    leftOutFed_ = next;
    if (next < valuesEnd && values_[next - valuesGone_].at.start == fed_) {
        fed_ = values_[next - valuesGone_].at.end;
        ++leftOutFed_;
        return true;
    }
    qint64 end = std::min(fed_ + kInputBlock, decided());
    if (next < valuesEnd)
        end = std::min<qint64>(end, values_[next - valuesGone_].at.start);
    if (end <= fed_)
        return false;
    if (isText_ && end < size_ && end - fed_ > 1 && text_.at(end - 1).isHighSurrogate())
        --end;   // a character is not cut in two
    if (plainReadable_)
        end = beforeNextParagraph(end);
    if (isText_) {
        reader_.addData(text_.mid(fed_, end - fed_));
    } else {
        const QByteArray part = window_.mid(fed_ - windowAt_, end - fed_);
        if (plainReadable_)
            charactersFed_ += utf16Units(part);
        reader_.addData(part);
    }
    fed_ = end;
    if (fedWatch_)
        fedWatch_(fed_, size_);
    return true;
}

// The end of what the parser is fed next: before the next paragraph's start tag after its first
// byte, and before one that may begin where the bytes taken so far end.
qint64 DocumentXmlInput::beforeNextParagraph(qint64 end) const
{
    const qint64 from = fed_ + 1;
    const QByteArrayView taken = QByteArrayView(window_).sliced(from - windowAt_, available() - from);
    const qsizetype within = std::min<qsizetype>(taken.size(), end - from + kParagraphStart.size() - 1);
    if (const qsizetype at = taken.first(within).indexOf(kParagraphStart); at >= 0 && from + at < end)
        return from + at;
    if (available() - end >= kParagraphStart.size() - 1)
        return end;
    // The last bytes taken may begin one.
    for (qint64 at = std::max(from, end - kParagraphStart.size() + 1); at < end; ++at) {
        if (kParagraphStart.startsWith(taken.sliced(at - from)))
            return at;
    }
    return end;
}

const PlainParagraphXml *DocumentXmlInput::plainParagraph()
{
    if (!plainReadable_ || depth_ != 2 || walker_.found().declaresType || reader_.characterOffset() != charactersFed_)
        return nullptr;
    while (true) {
        const QByteArrayView rest = QByteArrayView(window_).sliced(fed_ - windowAt_, available() - fed_);
        if (!rest.startsWith(kParagraphStart.first(std::min(rest.size(), kParagraphStart.size()))))
            return nullptr;
        switch (plain_.read(rest)) {
        case PlainParagraphXml::Form::Plain:
            // The walk, once it stands where the paragraph begins, passes it at once.
            if (walked_ < fed_)
                walkTo(fed_);
            if (walked_ == fed_ && walker_.inText()) {
                walker_.passElements(fed_ + plain_.size());
                walked_ = fed_ + plain_.size();
            }
            fed_ += plain_.size();
            if (fedWatch_)
                fedWatch_(fed_, size_);
            return &plain_;
        case PlainParagraphXml::Form::Other:
            return nullptr;
        case PlainParagraphXml::Form::CutOff: {
            // Read on until what is held has grown by as much again, or to the end.
            const qint64 held = available();
            const qint64 wanted = held + std::max<qint64>(rest.size(), 1);
            while (available() < wanted && walkOn()) {
            }
            if (available() == held)
                return nullptr;
            break;
        }
        }
    }
}

QXmlStreamReader::TokenType DocumentXmlInput::next()
{
    // Behind the root the parser takes the end of what it was fed for the document's end: what
    // follows is fed whole.
    while (rootEnded_ && feed()) {
    }
    while (true) {
        const QXmlStreamReader::TokenType token = reader_.readNext();
        if (token == QXmlStreamReader::Invalid && reader_.error() == QXmlStreamReader::PrematureEndOfDocumentError
            && feed())
            continue;
        if (token == QXmlStreamReader::StartDocument) {
            const QStringView encoding = reader_.documentEncoding();
            plainReadable_ = plainReadable_ && (encoding.isEmpty() || encoding.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) == 0);
        } else if (token == QXmlStreamReader::DTD) {
            plainReadable_ = false;
        } else if (token == QXmlStreamReader::StartElement) {
            ++depth_;
            notePictureValues();
        } else if (token == QXmlStreamReader::EndElement) {
            rootEnded_ = --depth_ == 0;
        }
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
    if (reader_.qualifiedName().compare(QLatin1String("FTPicture"), Qt::CaseInsensitive) == 0) {
        const QXmlStreamAttributes attributes = reader_.attributes();
        for (const QXmlStreamAttribute &attribute : attributes) {
            const QStringView name = attribute.qualifiedName();
            if (name == QLatin1String("e") || name == QLatin1String("d"))
                current_.push_back({name.toString(), valuesMet_++});
        }
    }
    // The values of elements the parser has passed are no longer needed.
    const std::size_t first = current_.empty() ? valuesMet_ : current_.front().value;
    while (valuesGone_ < first && !values_.empty()) {
        values_.pop_front();
        ++valuesGone_;
    }
}

const DocumentXmlInput::Value *DocumentXmlInput::currentLeftOut(QStringView name) const
{
    for (const Current &value : current_) {
        if (value.name != name || value.value < valuesGone_ || value.value - valuesGone_ >= values_.size())
            continue;
        const Value &held = values_[value.value - valuesGone_];
        return held.leftOut ? &held : nullptr;
    }
    return nullptr;
}

std::optional<QByteArray> DocumentXmlInput::leftOutData(QStringView name) const
{
    const Value *value = currentLeftOut(name);
    if (!value)
        return std::nullopt;
    if (isText_)
        return decoded(held(QStringView(text_), value->at));
    return decoded(held(QByteArrayView(window_), value->at));
}

QString DocumentXmlInput::leftOutText(QStringView name) const
{
    const Value *value = currentLeftOut(name);
    if (!value)
        return {};
    if (isText_)
        return held(QStringView(text_), value->at).toString();
    return QString::fromUtf8(held(QByteArrayView(window_), value->at));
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
