#pragma once

#include <QString>

#include <stdexcept>

class FTDocument;
class FTInsertionOffset;
class RichTextControl;

// The document's own XML format: root, "version", "FTDocument", "ParagraphStyles",
// "CharacterStyles" and "Paragraphs"; paragraphs, items and styles write and read their
// own elements.

// Text that is no readable document XML; the message is for the user.
class DocumentXmlError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

QString getXML(FTDocument &document);
QString getXML(FTDocument &document, const FTInsertionOffset &start, const FTInsertionOffset &end);
// The selection as XML with its range; without a selection an empty text and the caret.
QString getSelectedXML(FTDocument &document, FTInsertionOffset &start, FTInsertionOffset &end);
// Replaces the document section by section and puts the caret at the start. Empty text,
// XML without paragraphs and a failed read each leave one empty paragraph; a failure is
// passed on (DocumentXmlError for text that is not well-formed).
void setXML(FTDocument &document, const QString &xml);
// Inserts the paragraphs of a document XML at the caret; the first and the last merge with
// the text around the caret.
void insertXml(FTDocument &document, const QString &xml, bool singleParagraphAttributes,
               bool firstParagraphAttributes);
// Appends the other control's document after the last paragraph.
void appendRUZ(FTDocument &document, RichTextControl &other);
