#pragma once

#include "richtext/model/small_list.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QString>

#include <memory>

class FTParagraph;

// A paragraph's "FTParagraph" element of the document XML as it was at one moment, for a
// snapshot written in another thread (FTParagraph::sharedXml), made in the thread that edits the
// paragraph. Its UTF-8 bytes are held up to each run's text, and the text itself, shared with
// the run (a string changed in the editor is copied first), goes in as Base64 only as the
// element is written: what a long text holds over its own is a few pointers a paragraph. A
// paragraph with pictures, whose data is encoded only as it is written (seconds for a photo),
// gives a copy of itself instead, written in the other thread (FTParagraph::writeXML). Never
// changed once made.
struct ParagraphXml {
    struct Run {
        QByteArray before;   // the bytes since the text before, the same bytes shared
        QString text;
    };
    SmallList<Run> runs;   // nearly always one: held in place
    QByteArray end;   // the bytes after the last text
    std::shared_ptr<const FTParagraph> copy;
    // The document's paragraph styles it names (FTDocument::paragraphStylesVersion).
    int stylesVersion = 0;

    // Appends the element's UTF-8 bytes (not for a copy).
    void appendUtf8(QByteArrayList &pieces) const;
    // While it is made: a run's text with the bytes before it, and the bytes after the last.
    void addRun(const QByteArray &before, const QString &text);
    void endWith(const QByteArray &bytes);
};
