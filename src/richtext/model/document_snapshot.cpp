#include "richtext/model/document_snapshot.h"

#include "richtext/model/ft_document.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/model/paragraph_xml.h"

#include <QXmlStreamWriter>

#include <utility>

DocumentSnapshot::DocumentSnapshot(const FTDocument &document, std::vector<std::shared_ptr<const ParagraphXml>> prepared)
{
    const RichTextControl &host = requireControl(document);
    if (host.XmlEncodeTag || host.SaveXML) {
        madeAtOnce_ = document.getXML();
        return;
    }
    settings_ = document.copyOfSettings(control_);
    settings_->releaseThreads();   // its background pass would read it in this thread
    if (std::cmp_equal(prepared.size(), document.getParagraphCount())) {
        paragraphs_ = std::move(prepared);
        return;
    }
    paragraphs_.reserve(static_cast<std::size_t>(document.getParagraphCount()));
    for (int i = 0; i < document.getParagraphCount(); ++i)
        paragraphs_.push_back(document.getParagraph(i)->sharedXml());
}

DocumentSnapshot::~DocumentSnapshot() = default;

bool DocumentSnapshot::handOn(const platform::ByteChunks::Take &take) const
{
    if (!settings_)
        return platform::ByteChunks(QByteArrayList{madeAtOnce_.toUtf8()}).handOn(take);
    if (paragraphs_.empty())
        return platform::ByteChunks(QByteArrayList{settings_->getXML([](QXmlStreamWriter &) {}).toUtf8()}).handOn(take);
    // The settings' sections around one empty paragraph, the paragraphs' elements in its place:
    // nothing else in them starts an element, as "<" in a text or attribute is escaped.
    const QString empty = QStringLiteral("<FTParagraph/>");
    const QString frame = settings_->getXML([](QXmlStreamWriter &writer) { writer.writeEmptyElement(QStringLiteral("FTParagraph")); });
    const qsizetype at = frame.indexOf(empty);
    // The pieces of a group of paragraphs are handed on before the next group's are made.
    constexpr qsizetype kGroupBytes = 1 << 20;
    QByteArrayList pieces{frame.left(at).toUtf8()};
    qsizetype held = 0;
    for (const auto &paragraph : paragraphs_) {
        if (paragraph->copy) {
            // Written as it is handed on, its pictures' data as it is kept.
            if (!platform::ByteChunks(std::exchange(pieces, {})).handOn(take)
                || !paragraph->copy->writeElement(settings_.get(), take))
                return false;
            held = 0;
            continue;
        }
        const qsizetype before = pieces.size();
        paragraph->appendUtf8(pieces);
        for (qsizetype i = before; i < pieces.size(); ++i)
            held += pieces[i].size();
        if (held >= kGroupBytes) {
            if (!platform::ByteChunks(std::exchange(pieces, {})).handOn(take))
                return false;
            held = 0;
        }
    }
    pieces += frame.mid(at + empty.size()).toUtf8();
    return platform::ByteChunks(pieces).handOn(take);
}

QString DocumentSnapshot::xml() const
{
    QByteArray utf8;
    handOn([&utf8](const char *data, qsizetype size) {
        utf8.append(data, size);
        return true;
    });
    return QString::fromUtf8(utf8);
}

bool SnapshotPreparation::copyMore(const FTDocument &document, std::chrono::microseconds budget)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end = Clock::now() + budget;
    if (next_ == 0) {
        changesAtFirst_ = FTParagraph::changeCount();
        held_.reserve(static_cast<std::size_t>(document.getParagraphCount()));
    }
    // The clock is read after every paragraph: writing one costs many times that reading.
    while (next_ < document.getParagraphCount()) {
        held_.push_back(document.getParagraph(next_++)->sharedXml());
        if (Clock::now() >= end)
            break;
    }
    if (next_ < document.getParagraphCount())
        return false;
    before_ = {};
    if (FTParagraph::changeCount() == changesAtFirst_ || ++round_ >= kRounds)
        return true;
    before_ = std::exchange(held_, {});
    next_ = 0;
    return false;
}

std::vector<std::shared_ptr<const ParagraphXml>> SnapshotPreparation::takeWhole(const FTDocument &document)
{
    if (next_ < document.getParagraphCount() || FTParagraph::changeCount() != changesAtFirst_)
        return {};
    next_ = 0;
    round_ = 0;
    return std::exchange(held_, {});
}

void SnapshotPreparation::restart()
{
    held_ = {};
    before_ = {};
    next_ = 0;
    round_ = 0;
}
