// The control words the RTF reader knows and what each does.
#include "richtext/rtf/rtf_reader.h"

#include "richtext/model/ft_utilities.h"
#include "richtext/rtf/rtf_hidden_groups.h"
#include "richtext/rtf/rtf_tokens.h"

#include <algorithm>
#include <array>
#include <bit>
#include <initializer_list>
#include <string_view>
#include <utility>

namespace {

enum Command {
    OpenBrace, CloseBrace, EscBackslash, EscOpenBrace, EscCloseBrace, EscTilde, EscUnderscore, EscDash, EscSpace,
    Font, FontSize, Bold, Italic, Underline, UnderlineNone, Strike, Super, Sub, NoSuperSub, CharacterStyle,
    ForegroundColor, BackgroundColor, Highlight, Plain, UnicodeCount, Hidden, TableEntry, TableEntryOption,
    HiddenGroupTaken,
    Pard, AlignLeft, AlignCenter, AlignRight, AlignFull, FirstIndent, LeftIndent, RightIndent, SpaceBefore,
    SpaceAfter, LineSpacing, TabStop, ParagraphShading, Page, PageBreakBefore, Par, Style,
    MarginLeft, MarginRight, MarginTop, MarginBottom, PaperWidth, PaperHeight,
    Pict, PictureWidth, PictureHeight, PictureGoalWidth, PictureGoalHeight, PictureScaleX, PictureScaleY, PngBlip,
    JpegBlip, MacPict, Metafile, Bitmap, BitmapLayout,
    Cell, Row, Line, Tab, LeftQuote, RightQuote, LeftDoubleQuote, RightDoubleQuote, Bullet, EnDash, EmDash,
    EmSpace, EnSpace, QmSpace,
};

} // namespace

namespace {

// Control words are short and few: an open-addressed table of a power-of-two size, keyed
// by their length and a few of their bytes, finds a word (or that it is none) in one or two
// probes. It is made as the program is compiled: a look-up asks for no guard.
class Dictionary {
public:
    constexpr Dictionary(std::initializer_list<std::pair<std::string_view, int>> words)
    {
        for (const auto &[word, command] : words) {
            size_t slot = slotOf(word);
            while (entries_[slot].command >= 0)
                slot = (slot + 1) & mask;
            entries_[slot] = {word, command};
        }
    }

    // Calls `use` with each word the table holds.
    template <typename Use>
    void forEachWord(Use use) const
    {
        for (const Entry &entry : entries_) {
            if (entry.command >= 0)
                use(entry.word);
        }
    }

    // The command of the word; -1 for none.
    constexpr int find(std::string_view word) const
    {
        for (size_t slot = slotOf(word);; slot = (slot + 1) & mask) {
            const Entry &entry = entries_[slot];
            if (entry.command < 0 || (entry.word.size() == word.size() && sameBytes(entry.word, word)))
                return entry.command;
        }
    }

private:
    static constexpr size_t slotCount = 512;   // far more than words: probes stay short
    static constexpr size_t mask = slotCount - 1;
    struct Entry {
        std::string_view word;
        int command = -1;
    };

    // Words are a few bytes long: compared here, without a call.
    static constexpr bool sameBytes(std::string_view a, std::string_view b)
    {
        for (size_t i = 0; i < a.size(); ++i) {
            if (a[i] != b[i])
                return false;
        }
        return true;
    }

    // The length, the two bytes behind the backslash and the last byte tell the known words
    // apart well (none takes more than three probes) without a walk over every byte of a
    // word; their product with a large odd number spreads them over the slots (its top bits).
    static constexpr size_t slotOf(std::string_view word)
    {
        const size_t size = word.size();
        if (size == 0)
            return 0;
        const auto byte = [&](size_t i) { return size_t(static_cast<unsigned char>(word[std::min(i, size - 1)])); };
        const quint64 key = ((size * 131 + byte(1)) * 131 + byte(2)) * 131 + byte(size - 1);
        return size_t((key * 0x9E3779B97F4A7C15ull) >> (64 - std::bit_width(mask)));
    }

    std::array<Entry, slotCount> entries_{};
};

constexpr Dictionary dictionary{
    {"{", OpenBrace}, {"}", CloseBrace}, {"\\\\", EscBackslash}, {"\\{", EscOpenBrace},
    {"\\}", EscCloseBrace}, {"\\~", EscTilde}, {"\\_", EscUnderscore}, {"\\-", EscDash}, {"\\ ", EscSpace},
    {"\\f", Font}, {"\\pnf", Font}, {"\\fs", FontSize}, {"\\b", Bold}, {"\\i", Italic}, {"\\ul", Underline},
    {"\\ulnone", UnderlineNone}, {"\\strike", Strike}, {"\\super", Super}, {"\\sub", Sub},
    {"\\nosupersub", NoSuperSub}, {"\\cs", CharacterStyle}, {"\\cf", ForegroundColor},
    {"\\cb", BackgroundColor}, {"\\chcbpat", BackgroundColor}, {"\\highlight", Highlight},
    {"\\plain", Plain}, {"\\uc", UnicodeCount}, {"\\v", Hidden},
    {"\\tc", TableEntry}, {"\\tcn", TableEntry}, {"\\xe", TableEntry}, {"\\tcf", TableEntryOption},
    {"\\tcl", TableEntryOption}, {"\\xef", TableEntryOption}, {"\\bxe", TableEntryOption},
    {"\\ixe", TableEntryOption}, {RTFHiddenGroups::placeholderWord, HiddenGroupTaken},
    {"\\pard", Pard}, {"\\ql", AlignLeft}, {"\\qc", AlignCenter}, {"\\qr", AlignRight}, {"\\qf", AlignFull},
    {"\\fi", FirstIndent}, {"\\li", LeftIndent}, {"\\ri", RightIndent}, {"\\sb", SpaceBefore},
    {"\\sa", SpaceAfter}, {"\\sl", LineSpacing}, {"\\tx", TabStop}, {"\\cbpat", ParagraphShading},
    {"\\page", Page}, {"\\pagebb", PageBreakBefore}, {"\\par", Par}, {"\\s", Style},
    {"\\margl", MarginLeft}, {"\\margr", MarginRight}, {"\\margt", MarginTop}, {"\\margb", MarginBottom},
    {"\\paperw", PaperWidth}, {"\\paperh", PaperHeight},
    {"\\pict", Pict}, {"\\picw", PictureWidth}, {"\\pich", PictureHeight},
    {"\\picwgoal", PictureGoalWidth}, {"\\pichgoal", PictureGoalHeight}, {"\\picscalex", PictureScaleX},
    {"\\picscaley", PictureScaleY}, {"\\pngblip", PngBlip},
    {"\\jpegblip", JpegBlip}, {"\\macpict", MacPict}, {"\\emfblip", Metafile},
    {"\\pmmetafile", Metafile}, {"\\wmetafile", Metafile}, {"\\dibitmap", Bitmap},
    {"\\wbitmap", Bitmap}, {"\\wbmbitspixel", BitmapLayout}, {"\\wbmplanes", BitmapLayout},
    {"\\wbmwidthbytes", BitmapLayout}, {"\\picbmp", BitmapLayout}, {"\\picbpp", BitmapLayout},
    {"\\tab", Tab}, {"\\cell", Cell}, {"\\nestcell", Cell}, {"\\row", Row}, {"\\line", Line},
    {"\\lquote", LeftQuote}, {"\\rquote", RightQuote}, {"\\ldblquote", LeftDoubleQuote},
    {"\\rdblquote", RightDoubleQuote}, {"\\bullet", Bullet}, {"\\endash", EnDash}, {"\\emdash", EmDash},
    {"\\emspace", EmSpace}, {"\\enspace", EnSpace}, {"\\qmspace", QmSpace},
};

} // namespace

QByteArrayList RTFReader::knownControlWords()
{
    QByteArrayList words;
    dictionary.forEachWord([&words](std::string_view word) {
        if (word.size() > 1 && word.front() == '\\' && RTFTokens::isLetter(word[1]))
            words.append(QByteArray(word.data(), qsizetype(word.size())));
    });
    return words;
}

int RTFReader::findCommand(QByteArrayView word)
{
    // The braces, the most frequent tokens of all, without a look-up.
    if (word.size() == 1 && (word.front() == '{' || word.front() == '}'))
        return word.front() == '{' ? OpenBrace : CloseBrace;
    return dictionary.find(std::string_view(word.data(), size_t(word.size())));
}

int RTFReader::fontSizeValue(QByteArrayView param)
{
    return std::clamp(RTFUtilities::toInt32(integerValue(param) / 2.0), 0, FTUtilities::maxFontSize);
}

void RTFReader::runCommand(int command, QByteArrayView word, QByteArrayView param)
{
    ++styleVersion_;   // most commands change the character state
    RTFStyleAttributes &style = *currentStyleAttributes_;
    RTFParagraphAttributes &paragraph = currentParagraphAttributes;
    RTFDocumentAttributes &page = documentAttributes_;
    const auto integer = [&] { return integerValue(param); };
    const auto decimal = [&] { return double(integerValue(param)); };
    switch (command) {
    case OpenBrace: processGroupStart(); break;
    case CloseBrace: processGroupEnd(); break;
    case EscBackslash: EscapedCharacter(QStringLiteral("\\")); break;
    case EscOpenBrace: EscapedCharacter(QStringLiteral("{")); break;
    case EscCloseBrace: EscapedCharacter(QStringLiteral("}")); break;
    case EscTilde: NonbreakingSpace(); break;
    case EscUnderscore: NonbreakingHyphen(); break;
    case EscDash: HyphenationPoint(); break;
    // A backslash before a space is the space, text as any other.
    case EscSpace: raiseText(" ", 1); break;

    // "\pnf" is the font of a list's number or bullet, in the group of its text.
    case Font: style.font = lookUpFont(integer()); break;
    case FontSize: style.fontSize = fontSizeValue(param); break;
    case Bold: style.bold = booleanValue(param); break;
    case Italic: style.italic = booleanValue(param); break;
    case Underline: style.underline = booleanValue(param); break;
    case UnderlineNone: style.underline = false; break;
    case Strike: style.strikeThrough = booleanValue(param); break;
    case Super: style.scriptLevel = scriptValue(1, param); break;
    case Sub: style.scriptLevel = scriptValue(-1, param); break;
    case NoSuperSub: style.scriptLevel = 0; break;
    case CharacterStyle: style.characterStyle = integer(); break;
    case ForegroundColor:
        style.textColor = lookUpColor(integer());
        style.useForegroundColor = true;
        break;
    // A marker pen's colour shows as the text's background; the automatic colour is none.
    case Highlight:
    case BackgroundColor:
        if (const std::optional<QColor> background = lookUpBackground(integer())) {
            style.backgroundColor = *background;
            style.useBackgroundColor = true;
        } else {
            style.useBackgroundColor = false;
        }
        break;
    case Plain: style.reset(); break;
    case UnicodeCount: style.unicodeSkipCount = integer(); break;
    case Hidden:
        if (!booleanValue(param) && style.hidden == "\\v")
            style.hidden.clear();
        else if (booleanValue(param) && style.hidden.isEmpty())
            style.hidden = "\\v";
        break;
    // The entry's text is for a table of contents or an index made elsewhere, not for the page;
    // the entry keeps its options (level, table, page number style) to be written back.
    case TableEntry: style.hidden = word.toByteArray(); break;
    case TableEntryOption:
        if (!style.hidden.isEmpty() && style.hidden != "\\v")
            style.hidden += word.toByteArray() + param.trimmed().toByteArray();
        break;
    case HiddenGroupTaken:
        if (const int number = integer(); !skipping_ && !pictureFlag_ && number >= 0 && number < hiddenGroups_.size())
            HiddenGroup(hiddenGroups_.at(number), hiddenNumbers(hiddenGroups_.at(number)));
        break;

    case Pard: paragraph.reset(); break;
    case AlignLeft: paragraph.alignment = RTFUtilities::Left; break;
    case AlignCenter: paragraph.alignment = RTFUtilities::Center; break;
    case AlignRight: paragraph.alignment = RTFUtilities::Right; break;
    case AlignFull: paragraph.alignment = RTFUtilities::Full; break;
    case FirstIndent: paragraph.firstIndent = decimal(); break;
    case LeftIndent: paragraph.leftMargin = decimal(); break;
    case RightIndent: paragraph.rightMargin = decimal(); break;
    case SpaceBefore: paragraph.beforeSpace = decimal(); break;
    case SpaceAfter: paragraph.afterspace = decimal(); break;
    case LineSpacing: paragraph.lineSpacing = decimal(); break;
    case TabStop:
        // A paragraph keeps at most a few hundred stops; more are left out.
        if (paragraph.tabStops.size() < 1000)
            paragraph.tabStops.push_back(integer());
        break;
    case ParagraphShading:
        paragraph.backgroundColor = lookUpBackground(integer()).value_or(QColor(255, 255, 255));
        break;
    case Page: PageBreak(); break;
    case PageBreakBefore: paragraph.pageBreak = true; break;
    case Par:
        // A hidden paragraph end joins its paragraph to the next on the page; the hidden text keeps it.
        if (!style.hidden.isEmpty()) {
            TextSegment(QString(QChar(QChar::ParagraphSeparator)));
            break;
        }
        NewParagraph();
        paragraph.pageBreak = false;
        break;
    case Style:
        if (applyStyles_)
            processStyle(param.trimmed().toByteArray());
        break;

    case MarginLeft: page.leftMargin = integer(); break;
    case MarginRight: page.rightMargin = integer(); break;
    case MarginTop: page.topMargin = integer(); break;
    case MarginBottom: page.bottomMargin = integer(); break;
    case PaperWidth: page.pageWidth = integer(); break;
    case PaperHeight: page.pageHeight = integer(); break;

    case Pict:
        pictureFlag_ = true;
        pictureStackLevel_ = getStackLevel();
        picw_ = 0;
        pich_ = 0;
        pictureGoal_ = {};
        pictureData_.clear();
        pictureHighDigit_ = -1;
        pictureKindWords_.clear();
        break;
    case PictureWidth: picw_ = integer(); keepPictureKindWord(word, param); break;
    case PictureHeight: pich_ = integer(); keepPictureKindWord(word, param); break;
    case PictureGoalWidth: pictureGoal_.width = integer(); break;
    case PictureGoalHeight: pictureGoal_.height = integer(); break;
    case PictureScaleX: pictureGoal_.scaleX = integer(); break;
    case PictureScaleY: pictureGoal_.scaleY = integer(); break;
    case PngBlip: pictureType_ = PictureType::Png; keepPictureKindWord(word, param); break;
    case JpegBlip: pictureType_ = PictureType::Jpeg; keepPictureKindWord(word, param); break;
    case MacPict: pictureType_ = PictureType::QuickDraw; keepPictureKindWord(word, param); break;
    case Metafile: pictureType_ = PictureType::Metafile; keepPictureKindWord(word, param); break;
    case Bitmap: pictureType_ = PictureType::Bitmap; keepPictureKindWord(word, param); break;
    case BitmapLayout: keepPictureKindWord(word, param); break;

    case Tab: TextSegment(QStringLiteral("\t")); break;
    // A table row is read as one paragraph whose cells are separated by tabs; the cells of a
    // table nested in a cell are separated so too (writers end its rows in a paragraph for
    // readers without nested tables).
    case Cell: TextSegment(QStringLiteral("\t")); break;
    // The document has no line break of its own inside a paragraph: a line ends one.
    case Row:
    case Line: NewParagraph(); break;
    // Typographic quotes as the writer set them: a German „Text“ keeps its closing mark.
    case LeftQuote: TextSegment(QString(QChar(0x2018))); break;
    case RightQuote: TextSegment(QString(QChar(0x2019))); break;
    case LeftDoubleQuote: TextSegment(QString(QChar(0x201C))); break;
    case RightDoubleQuote: TextSegment(QString(QChar(0x201D))); break;
    case Bullet: TextSegment(QString(QChar(0x2022))); break;
    case EnDash: TextSegment(QString(QChar(0x2013))); break;
    case EmDash: TextSegment(QString(QChar(0x2014))); break;
    case EmSpace: TextSegment(QString(QChar(0x2003))); break;
    case EnSpace: TextSegment(QString(QChar(0x2002))); break;
    case QmSpace: TextSegment(QString(QChar(0x2001))); break;
    default: break;
    }
}
