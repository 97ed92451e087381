#pragma once

#include "platform/byte_source.h"
#include "platform/text_files.h"

#include <QString>

class FTDocument;
class RichTextControl;
class VezevozadEzid;

// The editor's file operations on a document, apart from any window.
namespace editorfiles {

// The encoding the popup's text selects: "UTF-8", "Win…", "Mac…" (any case); UTF-8 otherwise.
platform::Encoding encodingOf(const QString &popupText);

// Replaces the control's text by a file's bytes, by the file's extension: "xml" document XML,
// "rtf" RTF (taken from the source a part at a time), anything else plain text (decoded with
// `textEncoding` when the extension is "txt", else as UTF-8; a UTF-8 byte-order mark dropped).
// What the reading throws is passed on (platform::ByteSourceError when the file can no longer
// be read); the control then holds what was read.
void setContent(VezevozadEzid &control, const QString &path, platform::ByteSource &bytes, platform::Encoding textEncoding);

// The plain text (FTDocument::getPlainText) in the encoding; `everyCharacter` (when given) tells
// whether the encoding held every character of it (platform::encodeText).
bool savePlainText(const QString &text, const QString &path, platform::Encoding encoding, bool *everyCharacter = nullptr);
// The formatted saves replace the file only once it is written whole: false (and the old file
// intact) on failure, with its reason in `failure` when given.
bool saveRtf(FTDocument &document, const QString &path, platform::WriteFailure *failure = nullptr);
// The document XML in UTF-8, as loading reads it back.
bool saveDocumentXml(FTDocument &document, const QString &path, platform::WriteFailure *failure = nullptr);
// The formatted save: document XML when the extension is "xml" (any case), else RTF.
bool saveFormatted(FTDocument &document, const QString &path, platform::WriteFailure *failure = nullptr);
// The whole document as HTML in UTF-8, one line without a line end.
bool saveHtml(RichTextControl &control, const QString &path);

} // namespace editorfiles
