#pragma once

#include <QByteArray>
#include <QString>

class FTDocument;
class FTInsertionOffset;
class FTParagraph;
class RTFWriter;

// A document as RTF and as plain text, and back.

// Describes the paragraph to the writer: its attributes, then each item.
void describeParagraph(FTParagraph &paragraph, RTFWriter &writer);

// The whole document, or the range start..end, as one RTF document (the range carries
// every style, the page size and the margins of the whole document).
QString getRTF(FTDocument &document);
QString getRTF(FTDocument &document, const FTInsertionOffset &start, const FTInsertionOffset &end);
// Reads RTF into the document at the caret with its page size and margins and puts the
// caret at the start. On failure the document is left with one empty paragraph and the
// error passes on.
void setRTF(FTDocument &document, const QByteArray &rtf);
// Inserts RTF at the caret (replacing a selection); false for empty text.
bool insertRtfString(FTDocument &document, const QByteArray &rtf);

// Paragraphs separated by one CR; tabs as tab characters, other non-text items as a blank.
QString getText(FTDocument &document);
QString getText(FTDocument &document, const FTInsertionOffset &start, const FTInsertionOffset &end);
// Replaces the paragraphs by the lines of the text (CR, LF or CR LF) and puts the caret at
// the start.
void setText(FTDocument &document, const QString &text);
