#pragma once

#include "platform/byte_source.h"
#include "platform/picture.h"
#include "platform/text_size.h"
#include "richtext/model/hidden_text_numbers.h"
#include "richtext/rtf/rtf_picture_goal.h"
#include "richtext/rtf/rtf_style.h"
#include "richtext/rtf/rtf_style_attributes.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QString>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace RTFTableGroups {
struct Table;
}

// Reads one RTF text into a stream of events (text runs, paragraph ends, escaped
// characters, pictures, groups, hidden text as the file holds it) while it keeps the character and paragraph state, the
// font, colour and style tables and the page geometry. It builds nothing itself: a
// subclass answers the events it needs. Malformed RTF is read as far as it goes; nothing
// is rejected, and nothing reported but groups nested, or a header, beyond any real text.
//
// The text is read a part at a time (RTFDocumentParts); each part goes through the rewrites
// (RTFPreprocessing), then its body is read token by token. The first part begins with the
// header: the document's opening words ("\ansi", "\ansicpg", "\mac", "\pc", "\uc" act
// whatever follows them), then the tables one behind the other. What a table is, and where one
// may stand, RTFTableGroups alone tells (see there): a table is one as its first words show it,
// wrapped in "\upr" or a group of its own or not, behind blanks and line ends; it is read as
// its table in the header and at the body's top level, before, between or behind text, and its
// words are never text. A damaged table costs no more than itself. A font number the file's
// table does not give is no font, whatever the number.
class RTFReader {
public:
    explicit RTFReader(bool applyStyles);
    virtual ~RTFReader();
    RTFReader(const RTFReader &) = delete;
    RTFReader &operator=(const RTFReader &) = delete;

    // Reads the whole text and raises the events.
    void parse(const QByteArray &rtf);
    // The same, the text taken from the source a part at a time.
    void parse(platform::ByteSource &rtf);
    // The same in parts of at least these sizes (the first holds the header).
    void parse(platform::ByteSource &rtf, qsizetype firstBytes, qsizetype bytes);
    static constexpr qsizetype firstPartBytes = 1 << 22;
    static constexpr qsizetype partBytes = 1 << 22;

    QString dump() const;
    std::vector<std::unique_ptr<RTFCharacterStyle>> getCharacterStyles() const;
    std::vector<std::unique_ptr<RTFParagraphStyle>> getParagraphStyles() const;
    RTFParagraphAttributes &getCurrentParagraphAttributes() { return currentParagraphAttributes; }
    const RTFStyleAttributes &getCurrentStyle() const { return *currentStyleAttributes_; }
    // A number that changes whenever the character state may have changed (a control word
    // run, a group opened or closed): text read under the same number has the same state.
    quint64 getStyleVersion() const { return styleVersion_; }
    // The pieces of the header read: its opening words and its tables' groups.
    const QList<QByteArrayView> &getHeaderGroups() const { return headerGroups_; }
    bool getPictureFlag() const { return pictureFlag_; }
    // The goal words of the last picture group, there while its AddPicture is raised.
    const RTFPictureGoal &getPictureGoal() const { return pictureGoal_; }
    // The words of the last picture group that name the kind of its bytes and their size in
    // the kind's units ("\\wmetafile8\\picw100\\pich100"), as they came, when the reader could
    // not size the picture from its bytes; else empty. There while its AddPicture is raised.
    const QByteArray &getPictureKindWords() const { return pictureKindWords_; }
    // The page size and margins read so far.
    const RTFDocumentAttributes &getDocumentAttributes() const { return documentAttributes_; }
    int getStackLevel() const { return stackLevel_; }
    int getCodePage() const { return codePage_; }
    int getEncoding() const { return encoding_; }
    QColor lookUpColor(int number) const;
    // The colour of a background word ("\\cb", "\\chcbpat", "\\highlight", "\\cbpat"): none for
    // entry 0, the automatic colour, and for a number outside the table.
    std::optional<QColor> lookUpBackground(int number) const;
    RTFFont lookUpFont(int number) const;
    // What the font and colour numbers of hidden text name in the tables read, and the font in
    // force, when its character set is one of its own.
    HiddenTextNumbers hiddenNumbers(const QByteArray &inside) const;
    QByteArray lookUpStyle(const QByteArray &key) const;
    void parseColors(const QByteArray &table);

    RTFParagraphAttributes currentParagraphAttributes;

    // The deepest group nesting that keeps its own character state; deeper groups share
    // the state of the group at the limit.
    static constexpr int maxGroupDepth = 512;

protected:
    // --- events ------------------------------------------------------------------------------
    // A picture as the file holds it, its size read from the header or stated by the file.
    virtual void AddPicture(const platform::EncodedPicture &picture) { (void)picture; }
    virtual void CommandSegment(const QByteArray &word, const QByteArray &param) { (void)word; (void)param; }
    virtual void EndOfParsing(const RTFDocumentAttributes &attributes) { (void)attributes; }
    virtual void EscapedCharacter(QStringView character) { (void)character; }
    // A group's end and start. Braces that leave the state as they found it (empty groups,
    // closing braces that close no group) raise them once for a run of them: GroupStart when
    // they open a group, GroupEnd.
    virtual void GroupEnd() {}
    virtual void GroupStart() {}
    // Hidden text as the file holds it: the inside of a group that hides its text, with what
    // its font and colour numbers name in the file's tables.
    virtual void HiddenGroup(const QByteArray &inside, const HiddenTextNumbers &numbers)
    {
        (void)inside;
        (void)numbers;
    }
    virtual void HyphenationPoint() {}
    virtual void InfoGroupSegment(const QByteArray &group) { (void)group; }
    virtual void NewParagraph() {}
    virtual void NonbreakingHyphen() {}
    virtual void NonbreakingSpace() {}
    // "\page": the text after it starts a new page.
    virtual void PageBreak() {}
    virtual void SkippedGroup(const QByteArray &text) { (void)text; }
    virtual void StartOfParsing() {}
    // How far the reading is: `done` of the `inAll` bytes of its source, raised at least every
    // readingStep bytes of a part as the passes before the body left it; while those passes go
    // over a part, as often, at the part's start. It may throw to end the reading there.
    virtual void ReadingAt(qint64 done, qint64 inAll) { (void)done; (void)inAll; }
    // A bound of the file passed: groups nested deeper than limits::TextGroupDepth
    // (TextUnit::Nesting), more groups in front of the body than limits::TextHeaderGroups
    // (TextUnit::HeaderGroups). Raised once for each, as the reading meets the first group beyond
    // it, before it holds what lies inside. It may throw to end the reading there; else the text
    // is read as it goes, held whole up to the end of its deepest groups and of its header.
    virtual void BeyondFileBound(platform::TextUnit unit) { (void)unit; }
    // The characters of the names the font table and the stylesheet gave so far, raised as each
    // name is read.
    virtual void NamesRead(qint64 characters) { (void)characters; }
    // Text runs decoded from the document's character set, and "\u" characters. The text
    // (as the escaped character above) lies in the reader's buffers only during the call.
    virtual void TextSegment(QStringView text) { (void)text; }

    // The characters a buffer that collects text keeps room for between texts: one that grew
    // past this for a long text (a word of millions of characters) is let go.
    static constexpr qsizetype keptBufferCharacters = 1 << 16;
    // The most bytes of text raised at once (a text run of the file may be gigabytes long), and
    // the most bytes read between two ReadingAt.
    static constexpr qsizetype textStep = 1 << 16;
    static constexpr qsizetype readingStep = 1 << 18;
    // The position of the token read last in the source ReadingAt tells of, and the source's size.
    qint64 readingDone() const;
    qint64 readingInAll() const { return readingInAll_; }

public:
    // Splits a token into its control word (with a "\*" prefix) and its parameter (the
    // signed number with its delimiting blank); other tokens are their own word.
    static void parseCommand(const QByteArray &token, QByteArray &word, QByteArray &param);
    // The same without copying: word and parameter point into the token's bytes.
    static void splitToken(QByteArrayView token, QByteArrayView &word, QByteArrayView &param);
    static bool booleanValue(QByteArrayView param);
    static int scriptValue(int level, QByteArrayView param);
    // The leading signed decimal number (0 when none), kept inside the Int32 range.
    static int integerValue(QByteArrayView param);
    // The whole points of a font size in half points ("\\fs"), rounded to the nearest and kept
    // within the sizes a text holds: 0 (none) to FTUtilities::maxFontSize.
    static int fontSizeValue(QByteArrayView param);
    // The number of bytes that `count` fallback units take from `start` on. A control word is
    // one unit, with its number and blank; a line end of the source is none; a brace ends the
    // skip (a group's end ends it, and no group is skipped into).
    static qsizetype calculateSkip(const QByteArray &text, qsizetype start, int count);
    // Whether a group whose first word this is is left out of the text (with what it holds).
    static bool opensSkippedGroup(QByteArrayView word);
    // The control words of letters the reader acts on ("\\fs", "\\par", ...), in no order.
    static QByteArrayList knownControlWords();

private:
    // The kind of picture a group names: metafiles state their size in hundredths of a
    // millimetre, the others in pixels.
    enum class PictureType { None, Png, Jpeg, QuickDraw, Metafile, Bitmap };

    // --- pipeline and header ---------------------------------------------------------------
    void reset();
    // Splits the first part's text into its header and its body, and reads the header: the
    // document's opening words, then its tables.
    void parseHeaderAndDocument(const QByteArray &text);
    bool isSkipGroup(QByteArrayView previousWord, QByteArrayView word) const;
    // The bytes read go into the skipped group being read, if there is one. Called for every
    // token and run of text: defined here, so that its test costs no call.
    void addToSkipText(const char *text, qsizetype length)
    {
        if (skipping_)
            skipGroup_.append(text, length);
    }
    // A table found in the text: read as its table when it is one the reader keeps.
    void parseTable(const RTFTableGroups::Table &table, const char *text);
    void parsePreamble(const QByteArray &piece);
    void parseFonts(const QByteArray &piece);
    // The piece begins with its word "\\stylesheet".
    void parseStyles(QByteArrayView piece);
    // One entry of the stylesheet, without its group braces and trimmed: kept under its key.
    void addStyleEntry(QByteArrayView entry);
    void processStyle(const QByteArray &number);
    template <typename Style>
    std::vector<std::unique_ptr<Style>> rebuildStyles(const char *prefix, bool paragraph) const;

    // --- body -------------------------------------------------------------------------------
    void parseDocument();
    void processText(const QByteArray &text);
    void raiseText(const char *text, qsizetype length);
    void raiseTextPiece(const char *text, qsizetype length);
    // The reading is at the position of the text (a pointer into `preprocessed_`): ReadingAt
    // when it moved readingStep bytes or more since it was last raised.
    void readingReached(const char *at);
    // The style's name in its stylesheet entry (the definition behind its key).
    QString styleName(const QByteArray &definition, qsizetype *nameStart = nullptr) const;
    int processToken(QByteArrayView word, QByteArrayView param);
    bool processCommand(const QByteArray &word, const QByteArray &param);
    void raiseUnicode(int code);
    // One character as a text run.
    void raiseCharacter(char32_t character);
    void processGroupStart();
    void processGroupEnd();
    // Whether a "}" read now closes no group: one behind the text's outermost group.
    bool closesNoGroup() const;
    // The braces from `start` on, read now, as far as they leave the state as they found it:
    // groups opened and closed among them, and closing braces that close no group. Read at
    // once, no more than textStep of them; where they were left (`start` when the first brace
    // is none of those, or opens a group that stays open). Its cost grows with the braces passed:
    // a run of braces is looked at once, however many groups stay open in it.
    qsizetype passBraces(const char *data, qsizetype size, qsizetype start);
    // The braces from `start` on passed, `surplus` of them closing no group; where they end.
    qsizetype passedBraces(const char *data, qsizetype start, qsizetype passed, qsizetype surplus);
    // A stretch of a run of braces of the text read, no longer than textStep, as `passBraces`
    // paired them: the offsets of those among them that pair with none among them (the closing
    // braces, then the opening ones), and the first of those the reading has not passed.
    struct BraceStretch {
        const char *start = nullptr;
        const char *end = nullptr;
        std::unique_ptr<qint32[]> unpaired;   // room for textStep of them
        qsizetype count = 0;
        qsizetype closing = 0;   // the closing braces among them
        qsizetype next = 0;
    };
    void pushStyle();
    void popStyle();
    // The character set that bytes of text in the font are read in: the font's own, else the
    // document's code page, else the character-set word of the preamble. Text comes in many
    // runs of a few fonts: the answer for the font asked for last is kept with it.
    int textCharacterSet(const RTFFont &font) const;
    int characterSetOf(const RTFFont &font) const;   // the same, worked out anew
    void processEscapedCharacter(int byte);
    // Whether text and binary data read now are picture data: those of the open picture group
    // and of the groups inside it, but none of a skipped group inside it ("\\*\\blipuid").
    bool readsPictureData() const;
    void gatherPictureDigits(const char *text, qsizetype length);
    // A word naming the open picture group's kind or its size in the kind's units, kept with
    // its number as the reader takes it (inside the Int32 range).
    void keepPictureKindWord(QByteArrayView word, QByteArrayView param);
    void closePicture();
    // The size a picture of the type the reader cannot size from its bytes is shown at: the
    // goal; else the size the group states in the type's units; else an inch square.
    QSize statedPictureSize(PictureType type) const;
    // The size a picture group without data states: its width and height, else its goal;
    // invalid when it states neither.
    QSize sizeWithoutData() const;

    // Picture data of a format the group names only loosely (metafiles, bitmaps): the bytes
    // as they are or as a bitmap file, with the size the group states.
    platform::EncodedPicture statedPicture(const QByteArray &data) const;

    // --- control words ------------------------------------------------------------------------
    // The number of the action of a control word the reader knows; -1 for any other word.
    static int findCommand(QByteArrayView word);
    void runCommand(int command, QByteArrayView word, QByteArrayView param);

    bool applyStyles_;
    int codePage_ = 0;
    QList<QColor> colors_;
    std::unique_ptr<RTFStyleAttributes> currentStyleAttributes_;
    QByteArray document_;            // raw data: the body as it lies in `preprocessed_`
    RTFDocumentAttributes documentAttributes_;
    int encoding_ = 0;
    QHash<int, RTFFont> fonts_;
    QByteArray header_;
    QByteArrayList hiddenGroups_;    // the hidden text taken out of the text before it is read
    QList<QByteArrayView> headerGroups_;   // views into `header_`
    QByteArray preprocessed_;        // the part read, after the pre-passes
    qint64 readingInAll_ = 0;        // the bytes of the source
    qint64 readingPart_ = 0;         // where the part read begins in the source
    qint64 readingPartBytes_ = 0;    // and its bytes there
    QString decoded_;                // the text run being raised, its buffer kept between runs
    QByteArrayView lastToken_;      // while the body is read: a view into it
    const char *readingAt_ = nullptr;     // the position read last in `preprocessed_`
    const char *readingTold_ = nullptr;   // the position ReadingAt told last
    qint64 namesRead_ = 0;          // the characters of the font and style names read
    int overflowDepth_ = 0;          // groups opened beyond the depth limit
    int pendingLeadByte_ = -1;       // a double-byte character's first byte, waiting for its second
    // The answer of textCharacterSet for the font asked for last, with what it was told from.
    struct KeptCharacterSet {
        RTFFont font;
        int codePage = 0;
        int encoding = 0;
        int characterSet = 0;
    };
    mutable std::optional<KeptCharacterSet> lastCharacterSet_;
    char16_t pendingHighSurrogate_ = 0;
    int pich_ = 0;
    QByteArray pictureData_;         // the bytes the open picture group's digits give so far
    int pictureHighDigit_ = -1;      // a digit read whose pair is still to come
    bool pictureFlag_ = false;
    RTFPictureGoal pictureGoal_;
    QByteArray pictureKindWords_;
    int pictureStackLevel_ = 0;
    PictureType pictureType_ = PictureType::None;
    int picw_ = 0;
    QByteArray skipGroup_;
    int skipLevel_ = 10000000;
    bool skipping_ = false;
    int stackLevel_ = 0;
    quint64 styleVersion_ = 0;
    std::vector<std::unique_ptr<RTFStyleAttributes>> styleAttributes_;
    std::unique_ptr<RTFStyleAttributes> spareStyleAttributes_;   // the state of the last group closed
    BraceStretch braceStretch_;      // the braces paired last, in the text being read
    QByteArrayList styleKeys_;       // the stylesheet's keys in the order first read
    QHash<QByteArray, QByteArray> styles_;
    int replayDepth_ = 0;
};
