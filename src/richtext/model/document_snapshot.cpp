#include "richtext/model/document_snapshot.h"

#include "richtext/model/ft_document.h"
#include "richtext/model/ft_paragraph.h"

DocumentSnapshot::DocumentSnapshot(const FTDocument &document)
{
    const RichTextControl &host = requireControl(document);
    if (host.XmlEncodeTag || host.SaveXML) {
        madeAtOnce_ = document.getXML();
        return;
    }
    settings_ = document.copyOfSettings(control_);
    settings_->releaseThreads();   // its background pass would read it in this thread
    paragraphs_.reserve(static_cast<std::size_t>(document.getParagraphCount()));
    for (int i = 0; i < document.getParagraphCount(); ++i)
        paragraphs_.push_back(document.getParagraph(i)->sharedCopy());
}

DocumentSnapshot::~DocumentSnapshot() = default;

QString DocumentSnapshot::xml() const
{
    return settings_ ? settings_->getXML(paragraphs_) : madeAtOnce_;
}

bool SnapshotPreparation::copyMore(const FTDocument &document, std::chrono::microseconds budget)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end = Clock::now() + budget;
    // The clock is read after every paragraph: a copy costs many times that reading.
    while (next_ < document.getParagraphCount()) {
        held_.push_back(document.getParagraph(next_++)->sharedCopy());
        if (Clock::now() >= end)
            break;
    }
    return next_ >= document.getParagraphCount();
}

void SnapshotPreparation::restart()
{
    held_.clear();
    held_.shrink_to_fit();
    next_ = 0;
}
