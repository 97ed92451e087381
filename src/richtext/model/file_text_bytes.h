#pragma once

#include <QString>

class FTDocument;

// How many bytes a document's text takes at most in its files, in RTF and in the document XML
// alike, not counting its pictures' data: counted on the document, without writing it. What
// the editor lets a text hold is held to this count, so that every text it saves is read
// again within the limit on a file's text (limits::EditorFileBytes).
namespace FileTextBytes {

qint64 atMost(const FTDocument &document);
// The same, closer: measured by the writers themselves, each paragraph written on its own in
// either form and charged the larger, with room for the numbers of fonts and colours that the
// whole document may write with more digits. Each paragraph's measure is kept with it until it
// or the document's styles change, so only a text's first asking writes every paragraph.
qint64 writtenAtMost(const FTDocument &document);
// What a plain text inserted at the caret adds at most: its characters, a run in the caret's
// formatting, and for each paragraph it begins such a run in a paragraph formatted as the
// caret's.
qint64 ofPlainTextAtCaret(const FTDocument &document, const QString &text);

} // namespace FileTextBytes
