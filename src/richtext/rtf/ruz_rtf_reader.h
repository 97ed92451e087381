#pragma once

#include "richtext/model/style_id_map.h"
#include "richtext/rtf/rtf_reader.h"

#include <memory>
#include <vector>

class FTDocument;
class FTObject;
class FTParagraph;

// Builds rich-text content from the RTF reader's events and inserts it into a document at
// the caret: the items of each RTF paragraph go in at once, then the paragraph takes the
// RTF paragraph attributes and is split behind them. At the end the stylesheet's styles
// are registered and, when asked, the page size and margins taken.
class RuzRtfReader : public RTFReader {
public:
    RuzRtfReader(FTDocument *document, bool useDocumentAttributes, bool applyStyles);
    ~RuzRtfReader() override;

protected:
    void AddPicture(const QImage &picture) override;
    void EndOfParsing(const RTFDocumentAttributes &attributes) override;
    void EscapedCharacter(const QString &character) override;
    void NewParagraph() override;
    void NonbreakingHyphen() override;
    void NonbreakingSpace() override;
    void TextSegment(const QString &text) override;

private:
    void addString(const QString &text);
    void createNewParagraph(bool atEnd);
    void updateParagraphAttributes();
    void updateStyleAttributes();
    void takeDocumentAttributes(const RTFDocumentAttributes &attributes);
    void registerStyles();
    const StyleIdMap &characterStyleIds();

    FTParagraph *currentParagraph_ = nullptr;
    FTDocument *doc_;
    bool firstParagraph_ = true;
    std::vector<std::shared_ptr<FTObject>> items_;
    bool useDocumentAttributes_;
    StyleIdMap characterStyleIds_;
    bool characterStyleIdsMade_ = false;
};
