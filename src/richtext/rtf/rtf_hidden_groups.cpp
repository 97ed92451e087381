#include "richtext/rtf/rtf_hidden_groups.h"

#include "richtext/rtf/rtf_byte_scan.h"
#include "richtext/rtf/rtf_reader.h"
#include "richtext/rtf/rtf_tokens.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace RTFHiddenGroups {

namespace {

bool isOneOf(QByteArrayView word, std::initializer_list<const char *> names)
{
    return std::any_of(names.begin(), names.end(), [&](const char *name) { return word == QByteArrayView(name); });
}

// The first word of a group the reader takes for a table or leaves out.
bool opensSkippedGroup(QByteArrayView word)
{
    return word.startsWith("\\*") || RTFReader::opensSkippedGroup(word);
}

// Words that make text or a break: the control symbols ("\'e9", "\~") and these words.
bool makesText(QByteArrayView word)
{
    return word.size() < 2 || !RTFTokens::isLetter(word[1]) || isOneOf(word, {"\\par", "\\line", "\\row", "\\cell", "\\nestcell", "\\nestrow", "\\page", "\\sect",
                          "\\tab", "\\lquote", "\\rquote", "\\ldblquote", "\\rdblquote", "\\bullet", "\\endash",
                          "\\emdash", "\\emspace", "\\enspace", "\\qmspace", "\\u", "\\bin"});
}

// Words that hide text or give an entry's options.
bool hidesText(QByteArrayView word)
{
    return isOneOf(word, {"\\v", "\\tc", "\\tcn", "\\xe", "\\tcf", "\\tcl", "\\xef", "\\bxe", "\\ixe", "\\txe",
                          "\\rxe", "\\yxe"});
}

// The length up to which an entry's words take options.
constexpr qsizetype maxHidingWords = 256;

// The words that hide the text after the word, as the reader keeps them: "\v" alone, or an
// entry's word with its options; "\v0" ends "\v", "\plain" any.
void applyHiding(QByteArray &hidden, QByteArrayView word, QByteArrayView param)
{
    if (word == QByteArrayView("\\v")) {
        const bool on = RTFReader::booleanValue(param);
        if (!on && hidden == "\\v")
            hidden.clear();
        else if (on && hidden.isEmpty())
            hidden = "\\v";
    } else if (isOneOf(word, {"\\tc", "\\tcn", "\\xe"})) {
        hidden = word.toByteArray();
    } else if (isOneOf(word, {"\\tcf", "\\tcl", "\\xef", "\\bxe", "\\ixe"})) {
        // An entry has a few options; more are kept in the text, not in the words.
        if (!hidden.isEmpty() && hidden != "\\v" && hidden.size() < maxHidingWords)
            hidden += word.toByteArray() + param.trimmed().toByteArray();
    } else if (word == QByteArrayView("\\plain")) {
        hidden.clear();
    }
}

// Whether the text holds a word that hides text: "\v", "\xe", "\tc" or "\tcn".
bool mayHide(const QByteArray &text, RTFByteScan::PassWatch &watch)
{
    const auto candidate = [](auto a, auto b, auto c) {
        const auto notLetter = ((c | 0x20) < 'a') | ((c | 0x20) > 'z');
        return (a == '\\') & (((b == 'v') & notLetter) | ((b == 'x') & (c == 'e')) | ((b == 't') & (c == 'c')));
    };
    const char *data = text.constData();
    const qsizetype size = text.size();
    for (qsizetype i = RTFByteScan::find(data, size, 0, candidate, watch); i >= 0;
         i = RTFByteScan::find(data, size, i + 1, candidate, watch)) {
        qsizetype end = i + 1;
        while (end < size && RTFTokens::isLetter(data[end]))
            ++end;
        if (hidesText(QByteArrayView(data + i, end - i)))
            return true;
    }
    return false;
}

} // namespace

class Scanner {
public:
    explicit Scanner(QByteArrayList &taken) : taken_(taken) { levels_.push_back(Level{}); }

    // The part with the stretches of hidden text that end in it replaced by their placeholders;
    // a stretch that goes on behind it is taken out of it, and its placeholder stands in front of
    // the next part.
    QByteArray run(const QByteArray &text, bool last, RTFByteScan::PassWatch &watch)
    {
        text_ = &text;
        out_.clear();
        copied_ = 0;
        changed_ = spanStart_ >= 0;
        const char *data = text.constData();
        const qsizetype size = text.size();
        qsizetype readPos = 0;
        qsizetype start = 0;
        qsizetype end = 0;
        while (RTFTokens::findToken(data, size, readPos, start, end)) {
            watch.reached(start);
            if (start > readPos)
                textAt(readPos, start);
            readPos = end;
            if (data[start] == '{') {
                openGroup(start, end);
            } else if (data[start] == '}') {
                closeGroup(start);
            } else {
                QByteArrayView word;
                QByteArrayView param;
                RTFReader::splitToken(QByteArrayView(data + start, end - start), word, param);
                wordAt(start, word, param);
                // The raw data of "\bin" is no token.
                if (word == QByteArrayView("\\bin"))
                    readPos = qMin(size, end + qMax(0, RTFReader::integerValue(param)));
            }
        }
        if (readPos < size)
            textAt(readPos, size);
        if (spanStart_ >= 0 && last)
            endSpan(size);
        if (!changed_ && spanStart_ < 0)
            return text;
        if (spanStart_ >= 0) {
            // The stretch goes on: what of it stands here is kept for its entry.
            out_.append(data + copied_, spanStart_ - copied_);
            spanSoFar_.append(data + spanStart_, size - spanStart_);
            spanStart_ = 0;
        } else {
            out_.append(data + copied_, size - copied_);
        }
        return out_;
    }

    // A part without words that hide text, the stretch and the hiding of its top level ended
    // before it, that ends with `depth` groups open: read as the scan would have read it.
    bool passesOver() const { return spanStart_ < 0 && overflowDepth_ == 0 && levels_.back().hidden.isEmpty(); }
    void passOver(const QByteArray &text, int depth)
    {
        if (text.isEmpty())
            return;
        Level &root = levels_.front();
        if (levels_.size() == 1 && root.firstToken) {
            qsizetype start = 0;
            qsizetype end = 0;
            const char *data = text.constData();
            if (RTFTokens::findToken(data, text.size(), 0, start, end) && data[start] == '\\'
                && std::all_of(data, data + start, [](char c) { return c == '\r' || c == '\n'; })) {
                QByteArrayView word;
                QByteArrayView param;
                RTFReader::splitToken(QByteArrayView(data + start, end - start), word, param);
                root.skipped = opensSkippedGroup(word);
            }
        }
        while (levels_.size() < size_t(depth) + 1) {
            Level level;
            level.skipped = levels_.back().skipped;
            levels_.push_back(std::move(level));
        }
        for (Level &level : levels_) {
            level.leading = false;
            level.firstToken = false;
        }
    }

private:
    struct Level {
        QByteArray hidden;        // the words that hide the group's text
        QByteArray heldWords;     // the group's words inside its stretches of hidden text
        qsizetype inside = 0;     // behind its "{"
        bool leading = true;      // nothing but words that make no text since its "{"
        bool firstToken = true;
        bool skipped = false;
    };

    qsizetype depth() const { return qsizetype(levels_.size()) - 1; }

    // A stretch at the position that continues hidden text of the group.
    void continueHidden(qsizetype at)
    {
        const Level &level = levels_.back();
        if (spanStart_ < 0 && !level.skipped && !level.hidden.isEmpty())
            startSpan(at, level.hidden + ' ');
    }

    void textAt(qsizetype from, qsizetype to)
    {
        const char *data = text_->constData();
        if (std::all_of(data + from, data + to, [](char c) { return c == '\r' || c == '\n'; }))
            return;
        continueHidden(from);
        levels_.back().leading = false;
        levels_.back().firstToken = false;
    }

    void openGroup(qsizetype start, qsizetype end)
    {
        continueHidden(start);
        // Groups beyond the reader's depth limit share the state of the group at the limit.
        if (levels_.size() > size_t(RTFReader::maxGroupDepth)) {
            ++overflowDepth_;
            return;
        }
        Level &parent = levels_.back();
        parent.leading = false;
        parent.firstToken = false;
        Level level;
        level.hidden = parent.hidden;
        level.inside = end;
        level.skipped = parent.skipped;
        levels_.push_back(std::move(level));
        if (spanStart_ >= 0 && depth() == spanDepth_ + 1)
            nestedStart_ = start;
    }

    void closeGroup(qsizetype start)
    {
        if (overflowDepth_ > 0) {
            --overflowDepth_;
            return;
        }
        if (depth() == 0)
            return;   // a surplus brace: the text goes on
        if (spanStart_ >= 0 && depth() == spanDepth_)
            endSpan(start);
        levels_.pop_back();
    }

    void wordAt(qsizetype start, QByteArrayView word, QByteArrayView param)
    {
        Level &level = levels_.back();
        // Inside hidden text too: its words then neither end nor start a stretch, and its bytes
        // stay in the stretch they stand in.
        if (level.firstToken && opensSkippedGroup(word))
            level.skipped = true;
        level.firstToken = false;
        if (level.skipped)
            return;
        const bool wasHidden = !level.hidden.isEmpty();
        const QByteArray before = level.hidden;
        applyHiding(level.hidden, word, param);
        const bool hidden = !level.hidden.isEmpty();
        if (spanStart_ < 0 && hidden) {
            // A group whose leading words hide its text is hidden from its "{" on (not the document's).
            if (!wasHidden && level.leading && depth() >= 2) {
                startSpan(level.inside, QByteArray());
                // The words in front of the hiding one format the text that may show after it.
                const QByteArray leadingWords = text_->mid(level.inside, start - level.inside).trimmed();
                if (!leadingWords.isEmpty())
                    level.heldWords = leadingWords + ' ';
            } else if (!wasHidden)
                startSpan(start, QByteArray());
            else
                startSpan(start, before + ' ');
        } else if (spanStart_ >= 0 && wasHidden && !hidden) {
            if (depth() == spanDepth_) {
                // The group's words stand behind the placeholder again for the text that shows.
                endSpan(start);
                out_ += level.heldWords;
                level.heldWords.clear();
                // Its start is taken out with the stretch: no later stretch begins there.
                level.leading = false;
            } else {
                // Shown in a group inside the stretch: the stretch ends before that group, which
                // hides its text itself up to the word.
                const QByteArray hiding = levels_[size_t(spanDepth_)].hidden;
                endSpan(nestedStart_);
                out_ += '{' + hiding + ' ';
                copied_ = nestedStart_ + 1;
            }
        } else if (spanStart_ >= 0 && depth() == spanDepth_ && !makesText(word) && !hidesText(word)) {
            level.heldWords += word.toByteArray() + param.trimmed().toByteArray() + ' ';
        }
        if (makesText(word))
            level.leading = false;
    }

    void startSpan(qsizetype at, const QByteArray &prefix)
    {
        spanStart_ = at;
        spanDepth_ = depth();
        spanPrefix_ = prefix;
    }

    void endSpan(qsizetype at)
    {
        out_.append(text_->constData() + copied_, spanStart_ - copied_);
        out_ += placeholderWord + QByteArray::number(taken_.size()) + ' ';
        taken_.append(spanPrefix_ + spanSoFar_ + text_->mid(spanStart_, at - spanStart_));
        spanSoFar_.clear();
        changed_ = true;
        copied_ = at;
        spanStart_ = -1;
    }

    const QByteArray *text_ = nullptr;   // the part being read
    QByteArrayList &taken_;
    QByteArray out_;
    bool changed_ = false;               // the part is not given back as it came
    qsizetype copied_ = 0;
    std::vector<Level> levels_;
    int overflowDepth_ = 0;       // groups opened beyond the depth limit
    qsizetype spanStart_ = -1;    // the stretch of hidden text being taken out
    qsizetype spanDepth_ = 0;
    qsizetype nestedStart_ = 0;   // the "{" of the group inside it open last
    QByteArray spanPrefix_;
    QByteArray spanSoFar_;        // the stretch in the parts before, when it began in one of them
};

TakingOut::TakingOut(QByteArrayList &taken) : scanner_(std::make_unique<Scanner>(taken)) {}

TakingOut::~TakingOut() = default;

QByteArray TakingOut::part(const QByteArray &part, int depthBehind, bool last, RTFByteScan::PassWatch &watch)
{
    if (scanner_->passesOver() && !mayHide(part, watch)) {
        scanner_->passOver(part, depthBehind);
        return part;
    }
    watch.tellNow(0);
    return scanner_->run(part, last, watch);
}

QByteArray takeOut(const QByteArray &rtf, QByteArrayList &taken, RTFByteScan::PassWatch watch)
{
    taken.clear();
    return TakingOut(taken).part(rtf, 0, true, watch);
}

bool isHiddenGroup(const QByteArray &inside)
{
    // Inside a group of the document, the bytes must be read as one stretch that is all of them.
    QByteArrayList taken;
    const QByteArray rest = takeOut("{{" + inside + "}}", taken);
    return taken.size() == 1 && taken.front() == inside && rest == QByteArray("{{") + placeholderWord + "0 }}";
}

} // namespace RTFHiddenGroups
