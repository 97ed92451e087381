// Fuzz target: document XML read as the program reads a text's file: streamed, from a source
// that hands its bytes out in parts of random sizes (1 to 16 bytes), under limits, and read
// again whole from memory. Both readings must end alike: in the same text (its XML written
// back and its size, the text composed), or refused for the same reason (the place the parser
// found a fault at aside). The parts' sizes and the limits follow from the input's bytes, so a
// finding replays as it was found.
#include "richtext/model/ft_custom_hyperlink.h"
#include "richtext/model/ft_document.h"
#include "richtext/model/rich_text_control.h"
#include "support/fuzz_application.h"
#include "support/text_size_description.h"

#include "platform/byte_source.h"
#include "platform/text_size.h"

#include <QDomElement>
#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>

namespace xmlfuzz {

// The bytes, handed out in parts whose sizes follow from `seed`.
class BytesInRandomParts final : public platform::ByteSource {
public:
    BytesInRandomParts(const QByteArray &bytes, std::uint32_t seed) : bytes_(bytes), seed_(seed) { restart(); }
    qint64 size() const override { return bytes_.size(); }
    bool readOn(QByteArray &into, qsizetype most) override
    {
        const qsizetype count = std::min({most, qsizetype(1 + random_() % 16), bytes_.size() - read_});
        if (count <= 0)
            return false;
        into.append(bytes_.constData() + read_, count);
        read_ += count;
        return true;
    }
    void restart() override
    {
        read_ = 0;
        random_.seed(seed_);
    }

private:
    QByteArray bytes_;
    std::uint32_t seed_;
    std::minstd_rand random_;
    qsizetype read_ = 0;
};

// How a reading ended: the text's XML and size, or why it was refused.
struct Outcome {
    std::string refused;
    QString xml;
    platform::TextSize size{};
};

std::string describedOutcome(const Outcome &outcome)
{
    if (!outcome.refused.empty())
        return "refused: " + outcome.refused;
    return "read, " + described(outcome.size);
}

// Reads the XML from `source` into a document of its own under `limits`.
Outcome read(platform::ByteSource &source, const platform::TextSize &limits)
{
    RichTextControl control;
    control.XmlObjectCreate = [](RichTextControl &c, const QDomElement &e) -> std::shared_ptr<FTObject> {
        if (e.tagName().compare(QLatin1String("FTCustomHyperlink"), Qt::CaseInsensitive) == 0)
            return std::make_shared<FTCustomHyperlink>(&c, e, true);
        return nullptr;
    };
    FTDocument document(&control, QColor(255, 255, 255));
    control.setDoc(&document);
    try {
        const FTDocument::ReadingLimits within(document, limits);
        document.setXML(source);
        within.check();
    } catch (const DocumentXmlError &error) {
        // Where the parser stands when it notices a fault (or that its bytes ran out before the
        // XML's end) hangs on how much of a name, a declaration or an instruction it waited for
        // before it took it: the readings are refused alike when they name the same fault.
        static const QRegularExpression position(QStringLiteral(R"(Zeile \d+, Spalte \d+: )"));
        return {"DocumentXmlError: " + QString::fromStdString(error.what()).remove(position).toStdString(), {}, {}};
    } catch (const platform::TextBeyondLimits &beyond) {
        return {"TextBeyondLimits: " + beyond.limit().toStdString(), {}, {}};
    }
    document.compose();
    // Each reading numbers the paragraph styles afresh, from a count the program keeps.
    static const QRegularExpression styleNumber(QStringLiteral(R"( sid="\d+")"));
    return {{}, document.getXML().remove(styleNumber), document.textSize()};
}

// Reads the input in parts and whole; throws std::logic_error when they end otherwise.
void run(const uint8_t *data, size_t size)
{
    const QByteArray xml(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::size_t hash = std::hash<std::string_view>()(std::string_view(xml.constData(), size_t(xml.size())));
    // Limits from few characters, where markup longer than the text is refused, to wide ones.
    const qint64 characters = qint64(1) << (hash % 24);
    const platform::TextSize limits{characters, 1 + qint64(hash >> 8) % 64, 1 + qint64(hash >> 16) % 256,
                                    1 + qint64(hash >> 24) % 256};
    BytesInRandomParts parts(xml, std::uint32_t(hash >> 32));
    platform::BytesInMemory whole(xml);
    const Outcome fromParts = read(parts, limits);
    const Outcome fromWhole = read(whole, limits);
    // The parser notices a byte that is no UTF-8 as it decodes the bytes it was fed, so how,
    // where and whether before the text passes a limit it tells of it (at times as a premature
    // end) hangs on how it was fed: the XML is refused all the same.
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString decoded = utf8.decode(xml);
    const bool refusedAlike = fromParts.refused == fromWhole.refused
        || (utf8.hasError() && !fromParts.refused.empty() && !fromWhole.refused.empty());
    if (!refusedAlike || fromParts.size != fromWhole.size)
        throw std::logic_error("read in parts: " + describedOutcome(fromParts) + "; read whole: " + describedOutcome(fromWhole));
    if (fromParts.xml != fromWhole.xml) {
        const auto [inParts, inWhole] = std::mismatch(fromParts.xml.cbegin(), fromParts.xml.cend(),
                                                      fromWhole.xml.cbegin(), fromWhole.xml.cend());
        const qsizetype at = inParts - fromParts.xml.cbegin();
        throw std::logic_error("written back, the text read in parts differs from the one read whole at "
                               + std::to_string(at) + ": " + fromParts.xml.mid(at, 80).toStdString() + " / "
                               + fromWhole.xml.mid(at, 80).toStdString());
    }
}

} // namespace xmlfuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ensureFuzzApplication("richtext_xml");
    xmlfuzz::run(data, size);   // an exception is a finding
    return 0;
}
