#pragma once

#include "platform/byte_chunks.h"
#include "platform/byte_source.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <stdexcept>
#include <vector>

class FTDocument;
class FTParagraph;

// How a document becomes RTF and RTF content enters a document. The model knows RTF only
// through this interface; the RTF layer implements it with its writer and reader, and the
// program, every test, benchmark and fuzz program registers that implementation once at
// start-up (registerRtfConversion in richtext/rtf/document_rtf.h).
class DocumentRtfConversion {
public:
    virtual ~DocumentRtfConversion() = default;
    // One RTF document: the document's styles, page size and margins, then the paragraphs
    // given (the document's own or copies of a range). RTF is bytes (ASCII), given in pieces
    // that make the document joined in order.
    virtual platform::ByteChunks write(const FTDocument &document, const std::vector<FTParagraph *> &paragraphs) const = 0;
    // Reads the RTF into the document at the caret; with useDocumentAttributes it also takes
    // the RTF's page size and margins.
    // The bytes are taken a part at a time (a file's are never held whole).
    virtual void read(FTDocument &document, platform::ByteSource &rtf, bool useDocumentAttributes) const = 0;
    void read(FTDocument &document, const QByteArray &rtf, bool useDocumentAttributes) const
    {
        platform::BytesInMemory bytes(rtf);
        read(document, bytes, useDocumentAttributes);
    }
};

// A document was asked for RTF while no conversion was registered.
class NoRtfConversionError : public std::logic_error {
public:
    NoRtfConversionError();
};

// Installs the conversion every document uses and answers the one it replaces (none at
// first), so a test can put the previous one back.
std::shared_ptr<const DocumentRtfConversion>
setDocumentRtfConversion(std::shared_ptr<const DocumentRtfConversion> conversion);
// The registered conversion; NoRtfConversionError when there is none.
const DocumentRtfConversion &documentRtfConversion();
