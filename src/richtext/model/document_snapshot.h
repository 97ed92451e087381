#pragma once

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
    explicit DocumentSnapshot(const FTDocument &document);
    ~DocumentSnapshot();
    DocumentSnapshot(const DocumentSnapshot &) = delete;
    DocumentSnapshot &operator=(const DocumentSnapshot &) = delete;

    // The document XML in UTF-8, in pieces to be joined in order; any thread may ask, one at
    // a time (a picture made in the editor keeps its encoding once made).
    QByteArrayList utf8() const;
    // The same as one text.
    QString xml() const;

private:
    RichTextControl control_;
    std::unique_ptr<FTDocument> settings_;
    std::vector<std::shared_ptr<const ParagraphXml>> paragraphs_;
    QString madeAtOnce_;
};

// The paragraphs' XML a snapshot needs, made ahead of it a few at a time in the thread that
// edits the document, so that taking the snapshot writes only the paragraphs changed since
// (theirs is made again) instead of every paragraph at once. Paragraphs added or moved
// meanwhile are written by the snapshot; what is made here is let go once it holds it.
class SnapshotPreparation {
public:
    // Writes the next paragraphs, at least one, until `budget` has passed; answers whether
    // every paragraph has been reached.
    bool copyMore(const FTDocument &document, std::chrono::microseconds budget);
    // Lets what it made go and starts again at the first paragraph.
    void restart();

private:
    std::vector<std::shared_ptr<const ParagraphXml>> held_;
    int next_ = 0;
};
