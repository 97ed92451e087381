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
