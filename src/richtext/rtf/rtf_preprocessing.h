#pragma once

#include "richtext/rtf/rtf_byte_scan.h"

#include <QByteArray>
#include <QByteArrayList>

#include <functional>

// The rewriting of an RTF text before it is split into header and body, and the group
// splitting both stages share. Byte strings; positions are 0-based.
namespace RTFPreprocessing {

// The word that stands for a line end of the source: it ends a control word and is no text.
inline constexpr char lineEndWord[] = "\\null";
// The word that the raw data of "\bin" becomes, with the number of hexadecimal digits that
// follow it.
inline constexpr char binaryDataWord[] = "\\binhex";

// The ends of a text that are the ends of the whole: a part of a text has neither, or one.
struct Ends {
    bool first = true;
    bool last = true;
};

// All the rewrites below in the order the reader needs them, white space at the ends of the
// whole trimmed after the binary data and the NUL bytes. A text they cannot change (no "\bin", no "*", which begins
// comment groups and fields, no NUL byte, no line end) comes back as it is, without a copy;
// one whose only rewrites are its line ends goes through `removeReturns` alone.
// The watch hears how far the passes are as they go.
QByteArray rewriteForReading(const QByteArray &rtf, RTFByteScan::PassWatch watch = {}, Ends ends = {});
// The raw bytes after each "\bin<n>" (behind the blank that may end the word) become
// "\binhex<2n> " and the bytes as hexadecimal text.
QByteArray convertBinaryCommands(const QByteArray &text);
// A field whose result shows no text becomes a group with the result's words and what its
// instruction shows: a SYMBOL field its character in its font, an "eq" field the characters
// of its arguments; a field with a result shows that, and other fields nothing.
QByteArray makeSubsitutions(const QByteArray &text);
// NUL bytes removed, before the passes that look for words: a NUL splits none.
QByteArray removeNulBytes(const QByteArray &text);
// NUL bytes removed; "\" before a line end becomes "\par ", other line ends "\null ".
QByteArray removeReturns(const QByteArray &text, RTFByteScan::PassWatch watch = {});
// Every group beginning "{\*\" (line ends may stand between "{" and "\*") is removed with
// what it holds, except character- and table-style entries ("{\*\cs<n>", "{\*\ts<n>"),
// which the stylesheet reads, picture groups "{\*\shppict" and the rows of nested tables
// "{\*\nesttableprops", which the body reads. What `inPlaceOfGroup` names takes the place
// of each.
QByteArray stripCommentGroups(const QByteArray &text);
// What takes the place of a group taken out of the text in front of `position`, so that the
// text around it reads as it read around the group: an empty group where a "\u" word stands
// between `from` (where a group before it stood, or the text begins) and the position with no
// brace behind it (the group ended the word's fallback, which would go on), a blank where a
// control word ends at the position (the group ended it), else nothing.
QByteArrayView inPlaceOfGroup(const QByteArray &text, qsizetype from, qsizetype position);
// Whether a group beginning "{\*\" starts at the position that the reader leaves out.
bool isCommentGroupAt(const QByteArray &text, qsizetype position);
// Whether an odd number of backslashes stands right before the position.
bool isEscaped(const QByteArray &text, qsizetype position);
// The length of the opening of the group "{\rtf" that holds a whole document at the start of
// the text: its "{" and the blanks, tabs and line ends behind it (the word a rewritten line end
// became too), up to "\rtf"; 0 when the text opens no document (the reader trims the text
// first); -1 when the text ends before it tells.
qsizetype documentOpening(QByteArrayView text);
// Whether a text has anything of RTF's form, told from its parts in turn (no part is kept): the
// group "{\rtf" of a document at its start (behind white space and a byte-order mark; whatever
// else it holds), or text free of NUL bytes with a group or a control word in it.
class FormCheck {
public:
    // Looks at the next part; false once the answer is known whatever parts follow.
    bool take(QByteArrayView part);
    // The answer for the parts taken.
    bool hasRtfForm() const { return start_ == Start::Document || (!nul_ && form_); }
    // Whether a NUL byte stood in them.
    bool sawNul() const { return nul_; }

private:
    // How far the start has been matched: the byte-order mark, white space, the group's word.
    enum class Start { Mark, Space, Word, Document, Other };
    void matchStart(QByteArrayView part);

    Start start_ = Start::Mark;
    qsizetype matched_ = 0;   // bytes of the mark or of the word matched so far
    bool nul_ = false;
    bool form_ = false;
    bool afterBackslash_ = false;   // the last part ended with a backslash
};
// The top-level pieces: groups with their braces and the text runs between them; a surplus
// "}" is part of its run. A group that never closes is the last piece, without repeating the
// text before it.
QByteArrayList findGroups(const QByteArray &text);
// The same as views into the text.
QList<QByteArrayView> groupViews(const QByteArray &text);
// Each of them in turn, none kept.
void forEachGroupView(const QByteArray &text, const std::function<void(QByteArrayView)> &use);
// White space, as the trimming of a text takes it off.
inline bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}
// Behind the blanks, tabs and line ends (raw, or the word a rewritten one became) from the position on.
qsizetype blanksEnd(QByteArrayView text, qsizetype from);
// Whether the text, leading white space removed, starts with the prefix (any letter case).
bool startsWith(QByteArrayView text, QByteArrayView prefix);

} // namespace RTFPreprocessing
