#pragma once

#include "platform/text_files.h"

#include <QString>

class FTDocument;
class RichTextControl;

// The editor's file operations on a document, apart from any window.
namespace editorfiles {

// The encoding the popup's text selects: "UTF-8", "Win…", "Mac…" (any case); UTF-8 otherwise.
platform::Encoding encodingOf(const QString &popupText);

// Reads the file into the document by its extension: "xml" document XML, "rtf" RTF, anything
// else plain text (decoded with `textEncoding` when the extension is "txt"). False when the
// file cannot be read or its content not taken; the document then holds what was read.
bool loadFile(FTDocument &document, const QString &path, platform::Encoding textEncoding);

// The document's paragraphs joined by CR, nothing after the last, in the encoding.
bool savePlainText(FTDocument &document, const QString &path, platform::Encoding encoding);
bool saveRtf(FTDocument &document, const QString &path);
// The document XML in UTF-8, as loading reads it back.
bool saveDocumentXml(FTDocument &document, const QString &path);
// The formatted save: document XML when the extension is "xml" (any case), else RTF.
bool saveFormatted(FTDocument &document, const QString &path);
// The whole document as HTML in UTF-8, one line without a line end.
bool saveHtml(RichTextControl &control, const QString &path);

// Replaces the formatted text by its plain text.
void convertToPlainText(FTDocument &document);

} // namespace editorfiles
