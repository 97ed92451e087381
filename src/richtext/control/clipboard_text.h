#pragma once

#include <QString>

class FTDocument;
class FTInsertionOffset;

// Plain text between the document and the clipboard or a drag.
namespace clipboard_text {

// The mime type under which the document XML of a range travels.
inline constexpr const char *kDocumentXmlType = "application/x-velorin-ftcx";
// The mime type of RTF.
inline constexpr const char *kRtfType = "text/rtf";

// The plain text of a range; paragraphs are separated by the platform's line end "\n".
QString rangeText(FTDocument &document, const FTInsertionOffset &start, const FTInsertionOffset &end);
// The model's text (paragraphs separated by CR) with the platform's line ends.
QString outsideText(QString modelText);

// Outside text in the model's form: every line end (CR LF, LF, CR, U+2029) becomes CR.
QString toModelText(const QString &text);

} // namespace clipboard_text
