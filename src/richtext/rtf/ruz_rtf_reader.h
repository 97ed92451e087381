#pragma once

#include "richtext/model/style_id_map.h"
#include "platform/text_size.h"
#include "richtext/rtf/rtf_reader.h"
#include "richtext/model/text_behind_caret.h"

#include <memory>
#include <optional>
#include <vector>

class FTCharacterStyle;
class FTDocument;
class FTObject;
class FTParagraph;
class FTPicture;
class FTStyleRun;

// Builds rich-text content from the RTF reader's events and inserts it into a document at
// the caret: the items of each RTF paragraph go in at once, then the paragraph takes the
// RTF paragraph attributes and is split behind them. At the end the stylesheet's styles
// are registered and, when asked, the page size and margins taken.
class RuzRtfReader : public RTFReader {
public:
    RuzRtfReader(FTDocument *document, bool useDocumentAttributes, bool applyStyles);
    ~RuzRtfReader() override;

protected:
    void AddPicture(const platform::EncodedPicture &picture) override;
    void EndOfParsing(const RTFDocumentAttributes &attributes) override;
    void EscapedCharacter(QStringView character) override;
    void GroupEnd() override;
    void HiddenGroup(const QByteArray &inside, const HiddenTextNumbers &numbers) override;
    void HyphenationPoint() override;
    void NewParagraph() override;
    void NonbreakingHyphen() override;
    void NonbreakingSpace() override;
    void PageBreak() override;
    void TextSegment(QStringView text) override;
    void ReadingAt(qint64 done, qint64 inAll) override;
    void NamesRead(qint64 characters) override;
    void BeyondFileBound(platform::TextUnit unit) override;

private:
    void addString(QStringView text);
    // Text of the current character state: joins the run being collected while the state
    // shows the same, else starts the next run.
    void addText(QStringView text);
    // Text of a hidden state: joins the hidden text being collected while the words that hide
    // it stay the same, else starts the next.
    void addHiddenText(const QByteArray &words, QStringView text);
    // The run or the hidden text being collected, with its text, to the pending items.
    void closeRun();
    void createNewParagraph(bool atEnd);
    void updateParagraphAttributes();
    void updateStyleAttributes();
    void takeDocumentAttributes(const RTFDocumentAttributes &attributes);
    // Starts decoding the picture on another thread when it is one of the first of a whole text
    // (as many as decode at once): it is there sooner when the first page is drawn.
    void decodeAhead(FTPicture &picture);
    void registerStyles();
    // While the document reads within limits, adds to what the paragraph not yet ended holds
    // and checks that the text would stay within them with it (throws
    // platform::TextBeyondLimits when not).
    void pend(const platform::TextSize &more);
    // pend while the document reads within `limits`.
    void pendWithin(const platform::TextSize &more, const platform::TextSize &limits);
    const StyleIdMap &characterStyleIds();

    FTParagraph *currentParagraph_ = nullptr;
    FTDocument *doc_;
    bool firstParagraph_ = true;
    TextBehindCaret behindCaret_;
    std::vector<std::shared_ptr<FTObject>> items_;   // moved into the paragraph at its end; the list keeps its room
    bool pageBreakNext_ = false;      // the next paragraph starts a new page
    // The character state of the last group that closed while the paragraph was still empty:
    // the last paragraph, written as a group without a paragraph end, takes it.
    std::optional<RTFStyleAttributes> emptyGroupState_;
    std::shared_ptr<FTStyleRun> run_; // the run being collected, with its state and text
    RTFStyleAttributes runState_;
    quint64 runStyleVersion_ = 0;     // the reader's style version when runState_ was taken
    QString runText_;
    QByteArray hiddenWords_;          // the hidden text being collected, when any
    QString hiddenText_;
    bool useDocumentAttributes_;
    StyleIdMap characterStyleIds_;
    bool characterStyleIdsMade_ = false;
    std::vector<std::shared_ptr<FTCharacterStyle>> newCharacterStyles_;   // the stylesheet's the text lacks
    int decodedAhead_ = 0;            // the pictures decoding ahead of being drawn
    // What the items not yet in the paragraph hold at least: their text and hidden text, their
    // tabs and hidden stretches; and the runs begun among them, all of which stay runs of their
    // own but the first and the last, which may join the text around the caret.
    platform::TextSize pending_;
    qint64 pendingRuns_ = 0;
    // What the limits leave for the paragraph while it is read: they less what the document
    // holds (it changes only when a paragraph ends), but for the paragraph's empty runs.
    std::optional<platform::TextSize> room_;
};
