#pragma once

class FTDocument;
class FTInsertionOffset;
class FTObject;
class FTParagraph;
class RichTextControl;

// The visitor of a document walk; subclasses answer the events they need.
class FTIteratorBase {
public:
    virtual ~FTIteratorBase();

    RichTextControl *ruz = nullptr;
    FTDocument *doc = nullptr;

    void callParagraphEnd(FTParagraph &paragraph) { ParagraphEnd(paragraph); }
    void callPostParse() { PostParse(); }
    void callPreParse() { PreParse(); }
    void callStyleRun(FTObject &item) { StyleRun(item); }
    void callYield() { Yield(); }
    void callParagraphStart(FTParagraph &paragraph) { ParagraphStart(paragraph); }

protected:
    virtual void PreParse() {}
    virtual void PostParse() {}
    virtual void ParagraphEnd(FTParagraph &) {}
    virtual void StyleRun(FTObject &) {}
    virtual void Yield() {}
    virtual void ParagraphStart(FTParagraph &) {}
};

// Walks a copy of a document range and drives a visitor over it.
class FTIterator {
public:
    FTIterator(RichTextControl *control, FTIteratorBase *visitor);

    // No start: the beginning; no end: the end of the document.
    void run(const FTInsertionOffset *start, const FTInsertionOffset *end);

private:
    RichTextControl *ruz_;
    FTIteratorBase *iterator_;
};
