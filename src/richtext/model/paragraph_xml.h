#pragma once

#include <QByteArray>

#include <memory>

class FTParagraph;

// A paragraph's "FTParagraph" element of the document XML as it was at one moment, for a
// snapshot written in another thread (FTParagraph::sharedXml): its UTF-8 bytes, made in the
// thread that edits the paragraph, a fraction of what a copy of the paragraph holds. A
// paragraph with pictures, whose data is encoded only as it is written (seconds for a photo),
// gives a copy of itself instead, written in the other thread (FTParagraph::writeXML). Never
// changed once made.
struct ParagraphXml {
    QByteArray utf8;
    std::shared_ptr<const FTParagraph> copy;
    // The document's paragraph styles it names (FTDocument::paragraphStylesVersion).
    int stylesVersion = 0;
};
