#pragma once

#include "richtext/model/ft_iterator.h"

#include <QString>
#include <QStringList>

class RichTextControl;

// Writes a document as simple HTML: paragraphs with their alignment, and bold, italic and
// underline of text runs. Text is escaped; everything else of the document is dropped.
class HTMLIterator : public FTIteratorBase {
public:
    QStringList lines;

    // The pieces joined without separators: one line, no line end.
    QString getHTML() const { return lines.join(QString()); }

protected:
    void PreParse() override;
    void PostParse() override;
    void ParagraphStart(FTParagraph &paragraph) override;
    void ParagraphEnd(FTParagraph &paragraph) override;
    void StyleRun(FTObject &item) override;
};

// The whole document of the control as HTML.
QString documentHtml(RichTextControl &control);
