#pragma once

#include "richtext/model/rich_text_control.h"

#include <QString>

#include <chrono>
#include <memory>
#include <vector>

class FTDocument;
class FTParagraph;

// A document as it is at one moment, taken in the thread that edits it and written as
// document XML in another: byte for byte what FTDocument::getXML gave at that moment. It
// holds shared copies of the paragraphs (FTParagraph::sharedCopy: a paragraph unchanged since
// an earlier snapshot that is still held costs a pointer) and a copy of the settings with a
// control of its own, so writing it reads nothing of the document or its control.
//
// A host that answers the control's XML events (XmlEncodeTag, SaveXML) may only be asked in
// its own thread: then the XML is made when the snapshot is taken.
class DocumentSnapshot {
public:
    explicit DocumentSnapshot(const FTDocument &document);
    ~DocumentSnapshot();
    DocumentSnapshot(const DocumentSnapshot &) = delete;
    DocumentSnapshot &operator=(const DocumentSnapshot &) = delete;

    // The document XML; any thread may ask, one at a time (a picture made in the editor keeps
    // its encoding once made).
    QString xml() const;

private:
    RichTextControl control_;
    std::unique_ptr<FTDocument> settings_;
    std::vector<std::shared_ptr<const FTParagraph>> paragraphs_;
    QString madeAtOnce_;
};

// The copies a snapshot needs, made ahead of it a few at a time in the thread that edits the
// document, so that taking the snapshot copies only the paragraphs changed since (their copies
// are made again) instead of every paragraph at once. Paragraphs added or moved meanwhile are
// copied by the snapshot; the copies made here are let go once it holds them.
class SnapshotPreparation {
public:
    // Copies the next paragraphs, at least one, until `budget` has passed; answers whether
    // every paragraph has been reached.
    bool copyMore(const FTDocument &document, std::chrono::microseconds budget);
    // Lets the copies go and starts again at the first paragraph.
    void restart();

private:
    std::vector<std::shared_ptr<const FTParagraph>> held_;
    int next_ = 0;
};
