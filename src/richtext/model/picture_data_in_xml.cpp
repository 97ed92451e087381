/*
 * Runs a state machine over document XML, as UTF-8 bytes or as text, and records where the picture
 * values lie. walkPart leaps to the next character that matters and gives it to step, which
 * returns true when it changed state without using the character up and is then called again with
 * it. What the walk knows lives in the members, so a part may end anywhere, provided the parts
 * come in order with their true offsets. Positions count bytes or UTF-16 units depending on the
 * input, so one walk must keep to one kind.
 */
#include "richtext/model/picture_data_in_xml.h"

#include <QChar>

#include <algorithm>
#include <type_traits>

namespace PictureDataInXml {

namespace {

bool isXmlSpace(char16_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool isQuote(char16_t c) { return c == '"' || c == '\''; }

// Whether `c` is `letter` (an ASCII one) in any case: the bytes' name compared as ASCII, the
// text's as the parser compares it.
template <bool IsText>
bool isLetter(char16_t c, char letter)
{
    if constexpr (IsText)
        return QChar::toCaseFolded(c) == QChar::toCaseFolded(char16_t(letter));
    else
        return c < 0x80 && QChar::toLower(c) == QChar::toLower(char16_t(letter));
}

constexpr char pictureName[] = "FTPicture";
constexpr int pictureNameLength = sizeof(pictureName) - 1;

// What may follow "<": the openers that are no start tag or end tag, behind the '<'.
constexpr const char *comment = "!--";
// This and documentType are the longest openers, eight characters each, which is all opener_
// holds. By the eighth character an opener is whole or ruled out, so the buffer cannot overflow.
constexpr const char *cdata = "![CDATA[";
constexpr const char *documentType = "!DOCTYPE";

// Whether the characters are `opener` so far (true), all of it (`whole`), or neither.
bool opens(const char16_t *characters, int length, const char *opener, bool &whole)
{
    int i = 0;
    for (; i < length && opener[i]; ++i) {
        if (characters[i] != char16_t(uchar(opener[i])))
            return false;
    }
    // A mismatch above leaves `whole` as it was, so it may be read only after a result of true.
    whole = i == length && opener[i] == 0;
    return i == length;
}

// Only ASCII characters are looked for, and in UTF-8 such a byte is never part of a longer
// character, so narrowing to char loses nothing.
qsizetype indexOf(QByteArrayView part, char16_t c, qsizetype from) { return part.indexOf(char(c), from); }
qsizetype indexOf(QStringView part, char16_t c, qsizetype from) { return part.indexOf(QChar(c), from); }

char16_t characterAt(QByteArrayView part, qsizetype i) { return uchar(part[i]); }
char16_t characterAt(QStringView part, qsizetype i) { return part[i].unicode(); }

} // namespace

void Walker::walk(QByteArrayView part, qsizetype at)
{
    walkPart(part, at);
}

void Walker::walk(QStringView part, qsizetype at)
{
    walkPart(part, at);
}

std::optional<qsizetype> Walker::openValue() const
{
    if (state_ == State::Value && pictureValue_)
        return valueStart_;
    return std::nullopt;
}

template <typename View>
void Walker::walkPart(View part, qsizetype at)
{
    constexpr bool isText = std::is_same_v<View, QStringView>;
    const qsizetype size = part.size();
    for (qsizetype i = 0; i < size; ++i) {
        // Where one character is looked for, what stands before it is passed at once.
        char16_t wanted = 0;
        switch (state_) {
        case State::Text:
            wanted = '<';
            break;
        case State::Value:
            wanted = quote_;
            break;
        case State::Comment:
        case State::CData:
        case State::Instruction:
        case State::Declaration:
            // Once part of the end has matched, the leap must stop: after the first '-' only the
            // very next character can continue "-->".
            if (matched_ == 0)
                wanted = char16_t(end_[0]);
            break;
        default:
            break;
        }
        if (wanted) {
            i = indexOf(part, wanted, i);
            // The state stays as it is, so the next part goes on with the same search.
            if (i < 0)
                return;
        } else if (state_ == State::TagName || state_ == State::AttributeName) {
            i = passName<isText>(part, i);
            if (i == size)
                return;
        }
        const char16_t c = characterAt(part, i);
        // In "<a>" the '>' goes through step three times: it ends the name, then the tag, and is
        // then passed as text.
        while (step<isText>(c, at + i)) {
        }
    }
}

bool Walker::endsName(char16_t c) const
{
    return isXmlSpace(c) || c == '>' || (state_ == State::TagName ? c == '/' : c == '=');
}

template <bool IsText>
void Walker::takeNameCharacter(char16_t c)
{
    if (state_ == State::AttributeName) {
        attributeLength_ = 2;   // more than one character: no picture value's name
    } else if (pictureName_) {
        // The length grows only while the name fits: "FTPic" ends with 5, and "FTPictures" clears
        // the flag at its tenth character. So the end of the name has to check both.
        pictureName_ = nameLength_ < pictureNameLength && isLetter<IsText>(c, pictureName[nameLength_]);
        ++nameLength_;
    }
}

template <bool IsText, typename View>
qsizetype Walker::passName(View part, qsizetype i)
{
    for (; i < part.size(); ++i) {
        const char16_t c = characterAt(part, i);
        if (endsName(c))
            return i;
        takeNameCharacter<IsText>(c);
    }
    return i;
}

void Walker::endStretch(qsizetype end, qsizetype next)
{
    longestStretch_ = std::max(longestStretch_, end - stretchStart_);
    stretchStart_ = next;
}

void Walker::toText(qsizetype at)
{
    state_ = State::Text;
    endStretch(at, at);
}

void Walker::lookFor(State state, const char *end)
{
    state_ = state;
    end_ = end;
    matched_ = 0;
}

template <bool IsText>
Q_ALWAYS_INLINE bool Walker::step(char16_t c, qsizetype at)
{
    switch (state_) {
    case State::Text:
        if (c == '<') {
            state_ = State::Opener;
            openerLength_ = 0;
            endStretch(at, at);
        }
        break;
    case State::Opener:
        opener_[openerLength_++] = c;
        return opened<IsText>(at);
    case State::Comment:
    case State::CData:
    case State::Instruction:
    case State::Declaration:
        if (c == char16_t(end_[matched_])) {
            if (end_[++matched_] == 0)
                toText(at + 1);
        } else if (c != char16_t(end_[0])) {
            // ("--->": the last two of three dashes still begin the end.)
            matched_ = 0;
        }
        break;
    case State::TagName:
        if (endsName(c)) {
            picture_ = pictureName_ && nameLength_ == pictureNameLength;
            state_ = State::BeforeAttribute;
            return true;
        }
        takeNameCharacter<IsText>(c);
        break;
    case State::BeforeAttribute:
        if (isXmlSpace(c))
            break;
        // A '/' ends the tag here and its '>' passes as text; a '<' is looked at again as text and
        // so opens the next tag.
        if (c == '>' || c == '/' || c == '<') {
            toText(at);
            return true;
        }
        state_ = State::AttributeName;
        attributeFirst_ = c;
        attributeLength_ = 1;
        break;
    case State::AttributeName:
        if (endsName(c)) {
            state_ = State::BeforeEquals;
            return true;
        }
        takeNameCharacter<IsText>(c);
        break;
    case State::BeforeEquals:
        if (isXmlSpace(c))
            break;
        if (c == '=') {
            state_ = State::BeforeValue;
            break;
        }
        // A name without '=' gives up the tag: what remains of it is walked as text and yields no
        // values.
        toText(at);
        return true;
    case State::BeforeValue:
        if (isXmlSpace(c))
            break;
        if (!isQuote(c)) {
            toText(at);
            return true;
        }
        state_ = State::Value;
        quote_ = c;
        valueStart_ = at + 1;
        // Unlike the element's name, "e" and "d" must match in case.
        pictureValue_ = picture_ && attributeLength_ == 1 && (attributeFirst_ == 'e' || attributeFirst_ == 'd');
        break;
    case State::Value:
        if (c == quote_) {
            if (pictureValue_) {
                found_.values.push_back({valueStart_, at});
                // The value itself counts in neither stretch. With e="QUJD" and its opening quote
                // at 13, the value is [14, 18), the stretch before it ends at 14 and the next
                // begins at 18, on the closing quote.
                endStretch(valueStart_, at);
            }
            state_ = State::BeforeAttribute;
        }
        break;
    }
    return false;
}

template <bool IsText>
bool Walker::opened(qsizetype at)
{
    const char16_t first = opener_[0];
    if (first == '?') {
        // The search begins behind this '?', so "<?>" does not end itself.
        lookFor(State::Instruction, "?>");
        return false;
    }
    if (first == '/') {
        lookFor(State::Declaration, ">");
        return false;
    }
    if (first != '!') {
        // The name begins with this character.
        state_ = State::TagName;
        nameLength_ = 0;
        pictureName_ = true;
        return true;
    }
    bool whole = false;
    bool begun = false;
    for (const auto &[opener, state] : {std::pair{comment, State::Comment}, std::pair{cdata, State::CData}}) {
        if (!opens(opener_, openerLength_, opener, whole))
            continue;
        if (whole)
            lookFor(state, state == State::Comment ? "-->" : "]]>");
        begun = true;
    }
    if (opens(opener_, openerLength_, documentType, whole)) {
        if (whole) {
            found_.declaresType = true;
            lookFor(State::Declaration, ">");
        }
        begun = true;
    }
    // After "!" or "!D" the characters still fit an opener and nothing is decided; after a whole
    // one lookFor has already set the new state.
    if (begun)
        return false;
    // Another declaration: its end is looked for from the '!' on.
    const int length = openerLength_;
    char16_t behind[sizeof(opener_) / sizeof(opener_[0])];
    std::copy(opener_ + 1, opener_ + length, behind);
    lookFor(State::Declaration, ">");
    // Replays the characters held back, each at its own position. For "!D>" with the '>' at 40,
    // length is 3: 'D' is stepped at 39 and '>' at 40, after which text begins at 41.
    for (int i = 0; i + 1 < length; ++i) {
        while (step<IsText>(behind[i], at - length + 2 + i)) {
        }
    }
    return false;
}

Found in(QByteArrayView xml)
{
    Walker walker;
    walker.walk(xml, 0);
    // found() returns a reference, so without the move the list of values would be copied.
    return std::move(walker.found());
}

Found in(QStringView xml)
{
    Walker walker;
    walker.walk(xml, 0);
    return std::move(walker.found());
}

} // namespace PictureDataInXml
