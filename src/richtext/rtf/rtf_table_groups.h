#pragma once

#include <QByteArrayView>

#include <vector>

// The one answer to whether a group of an RTF text is a table, and which, told from its first
// tokens; the header's end, the header's reading and the body's all ask it.
//
// A table is a group whose first word names one: "\fonttbl", "\filetbl", "\colortbl",
// "\stylesheet", "\listtable", "\listoverridetable", "\revtbl", "\rsidtbl", "\generator" (and
// "\info", which is told, not read). Blanks, tabs and line ends (raw, or the word a rewritten
// one became) in front of the word are passed; so is "\*", which sets the group aside. A group
// that wraps a table is seen through: "\upr" (a table, then its "\ud" twin), "\ud" (the twin,
// set aside) and a group that opens with another, up to two of them one inside the other.
// Only the font, colour and style tables are read, and only those not set aside; the words of
// no table are ever text.
//
// A table's group ends at its closing brace. One that a brace too many or too few leaves open
// ends in front of what no table holds: another table's group, or a paragraph's word ("\par",
// "\pard") among its entries (not inside one); what stands behind it is read as it would be
// behind the table.
//
// Tables may stand anywhere at the document's top level: in its header (behind the document's
// opening words, one behind the other, white space between), and before, between or behind its
// text, where each is read where it stands. A group that wraps a table and goes on with other
// words has the tables at its start read, and the rest read as text. A table inside a group of
// text is not read; it shows nothing.
namespace RTFTableGroups {

enum class Kind { None, Fonts, Files, Colours, Styles, Lists, Revisions, Rsids, Info, Generator };

// What the group whose "{" stands at the position opens.
struct Opening {
    Kind kind = Kind::None;
    QByteArrayView word;            // its first word behind the wrappers, "\*" left out
    bool setAside = false;          // starred or a twin, the group or a wrapper in it
    bool wraps = false;             // it wraps the table: its inside begins at `inside`
    bool wrapperSetsAside = false;  // a wrapper that is starred or a twin
    qsizetype inside = 0;
};
Opening openingAt(QByteArrayView text, qsizetype brace);

// Whether a table, or a group that wraps one, begins the text ("{" first), told from the bytes
// there: information does not count.
bool opensTable(QByteArrayView text);

// Whether a group whose first word this is (as the reader splits it, "\*" kept) is a table or
// wraps one: it holds no text.
bool isTableWord(QByteArrayView word);

// A table found: positions in the text walked.
struct Table {
    Kind kind = Kind::None;
    bool setAside = false;
    qsizetype start = 0;        // its "{"
    qsizetype word = 0;         // its first word
    qsizetype entriesEnd = 0;   // its closing brace, or where a damaged one ends
    qsizetype end = 0;          // behind its group, or where a damaged one ends
    bool isRead() const
    {
        return !setAside && (kind == Kind::Fonts || kind == Kind::Colours || kind == Kind::Styles);
    }
};

// The tables one behind the other from the position on (white space between), wrappers entered
// and left: each added to `tables`. Where they end: behind the last table or the last wrapper
// left; `from` when none stands there. Information ends them.
qsizetype walkTables(QByteArrayView text, qsizetype from, std::vector<Table> &tables);

// The header at the start of a document's text: its opening words (control words up to the
// first group, text or a paragraph's word), then its tables.
struct Header {
    qsizetype openingEnd = 0;
    qsizetype end = 0;   // behind its last table; 0 without one
    std::vector<Table> tables;
};
Header findHeader(QByteArrayView text);
inline qsizetype findHeaderEnd(QByteArrayView text) { return findHeader(text).end; }

} // namespace RTFTableGroups
