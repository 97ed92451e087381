#pragma once

#include "platform/byte_chunks.h"
#include "richtext/model/rich_text_control.h"

#include <QByteArrayList>
#include <QString>

#include <chrono>
#include <memory>
#include <vector>

class FTDocument;
struct ParagraphXml;

// A document as it is at one moment, taken in the thread that edits it and written as
// document XML in another: byte for byte what FTDocument::getXML gave at that moment. It
// holds the paragraphs' XML (FTParagraph::sharedXml: a paragraph unchanged since an earlier
// snapshot that is still held costs a pointer) and a copy of the settings with a control of
// its own, so writing it reads nothing of the document or its control.
//
// A host that answers the control's XML events (XmlEncodeTag, SaveXML) may only be asked in
// its own thread: then the XML is made when the snapshot is taken.
class DocumentSnapshot {
public:
    // `prepared`: the XML of every paragraph of the document as it is now, in order, when a
    // SnapshotPreparation has it (takeWhole); else the snapshot takes each paragraph's itself.
    explicit DocumentSnapshot(const FTDocument &document, std::vector<std::shared_ptr<const ParagraphXml>> prepared = {});
    ~DocumentSnapshot();
    DocumentSnapshot(const DocumentSnapshot &) = delete;
    DocumentSnapshot &operator=(const DocumentSnapshot &) = delete;

    // Hands the document XML in UTF-8 on to `take` in order, made a few paragraphs at a time
    // as it is handed on, so that the text is never held whole in another form; false as soon
    // as `take` answers false. Any thread may ask, one at a time (a picture made in the editor
    // keeps its encoding once made).
    bool handOn(const platform::ByteChunks::Take &take) const;
    // The same as one text.
    QString xml() const;

private:
    RichTextControl control_;
    std::unique_ptr<FTDocument> settings_;
    std::vector<std::shared_ptr<const ParagraphXml>> paragraphs_;
    QString madeAtOnce_;
};

// The paragraphs' XML a snapshot needs, made ahead of it a few at a time in the thread that
// edits the document, so that taking the snapshot neither writes nor visits every paragraph at
// once. Steps that reach the last paragraph after a change since they began (FTParagraph::
// changeCount) start again at the first: each paragraph unchanged since costs a pointer then.
class SnapshotPreparation {
public:
    // Takes the next paragraphs' XML, at least one, until `budget` has passed; answers whether
    // every paragraph has been reached, with no change since the first (or after a few rounds
    // without a moment free of changes, for the snapshot to complete).
    bool copyMore(const FTDocument &document, std::chrono::microseconds budget);
    // The XML of every paragraph of the document as it is now, in order, when the steps have
    // reached the last paragraph with no change since the first; else none.
    std::vector<std::shared_ptr<const ParagraphXml>> takeWhole(const FTDocument &document);
    // Lets what it took go and starts again at the first paragraph.
    void restart();

private:
    static constexpr int kRounds = 3;
    std::vector<std::shared_ptr<const ParagraphXml>> held_;
    // What the round before took, held until this one has taken it again.
    std::vector<std::shared_ptr<const ParagraphXml>> before_;
    int next_ = 0;
    int round_ = 0;
    unsigned changesAtFirst_ = 0;
};
