#pragma once

#include "richtext/model/document_rtf_conversion.h"

#include <memory>

// The registered RTF conversion, counting the documents it writes while installed.
class CountedRtfWriting : public DocumentRtfConversion {
public:
    CountedRtfWriting() : previous_(setDocumentRtfConversion(nullptr)) { setDocumentRtfConversion(shared()); }
    ~CountedRtfWriting() override { setDocumentRtfConversion(previous_); }

    platform::ByteChunks write(const FTDocument &document, const std::vector<FTParagraph *> &paragraphs) const override
    {
        ++writes;
        return previous_->write(document, paragraphs);
    }
    void read(FTDocument &document, platform::ByteSource &rtf, bool useDocumentAttributes) const override
    {
        previous_->read(document, rtf, useDocumentAttributes);
    }
    using DocumentRtfConversion::read;
    mutable int writes = 0;

private:
    // Installed as a shared pointer that owns nothing: the test owns the object.
    std::shared_ptr<const DocumentRtfConversion> shared() const { return {std::shared_ptr<void>(), this}; }

    std::shared_ptr<const DocumentRtfConversion> previous_;
};
