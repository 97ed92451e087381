#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>

#include <memory>
#include <optional>
#include <vector>

namespace platform {
struct EncodedPicture;
}

// The pictures' data in document XML: the values of the "e" (the picture's file in Base64) and
// "d" (the raw pixels earlier files hold) attributes of the picture elements' start tags,
// however the tag is written, found by walking the markup from the XML's bytes or its text
// without parsing it: comments, processing instructions, CDATA sections, declarations and end
// tags are passed over, the attributes of every start tag read in turn. A value cut off by the
// end of the XML ends the walk.
namespace PictureDataInXml {

// A value within the XML: [start, end).
struct Value {
    qsizetype start;
    qsizetype end;
};

struct Found {
    std::vector<Value> values;
    // Whether the XML has a document type declaration, which may declare entities.
    bool declaresType = false;

    // The characters of all the values.
    qint64 characters() const
    {
        qint64 all = 0;
        for (const Value &value : values)
            all += value.end - value.start;
        return all;
    }
};

// The files of pictures that go beside a document XML within the program instead of in it:
// a picture element names its file's place in the list ("ea") in place of its data ("e"), and
// the picture read takes that very file, its bytes shared, never encoded or decoded. Such XML
// never leaves the program.
using FilesAside = std::vector<std::shared_ptr<const platform::EncodedPicture>>;
// The attribute that names a file's place in the list.
inline constexpr const char *kFileAsideAttribute = "ea";

// A picture element's data as its reader decoded it from the XML, for the picture to take in
// place of its attributes' values: the file ("e") and the raw pixels ("d"), each when read,
// or the file that went beside the XML (`aside`).
struct Decoded {
    std::optional<QByteArray> file;
    std::optional<QByteArray> pixels;
    std::shared_ptr<const platform::EncodedPicture> aside;
};

// The walk a part of the XML at a time: parts handed to it one after another are walked as the
// whole they make, wherever they end (in a tag's name, a value or a comment's end).
class Walker {
public:
    // Walks on over `part`, which follows what was walked before; `at` is where it begins in
    // the whole XML. The values it ends go to found().
    void walk(QByteArrayView part, qsizetype at);
    void walk(QStringView part, qsizetype at);

    Found &found() { return found_; }
    // The start of a picture value begun and not yet ended where the walk stands: only the XML
    // before it is known to hold no more values.
    std::optional<qsizetype> openValue() const;
    // Where the stretch of markup the walk stands in began: a tag with its attributes, a
    // comment, a CDATA section, an instruction, a declaration, or the text between two of them;
    // in a picture's tag, behind its last value ended (the pictures' data is no markup).
    qsizetype stretchStart() const { return stretchStart_; }
    // The longest of the stretches the walk has passed the end of.
    qsizetype longestStretch() const { return longestStretch_; }
    // Whether the walk stands between tags, in text.
    bool inText() const { return state_ == State::Text; }
    // Passes on, from text, to `end` over elements whole that hold no picture and no stretch of
    // markup near the longest a reading allows (longestStretch does not count theirs): where
    // walking them would have gone.
    void passElements(qsizetype end) { stretchStart_ = end; }

private:
    enum class State {
        Text,
        Opener,        // the characters behind a '<' that tell what it opens
        Comment,
        CData,
        Instruction,
        Declaration,   // an end tag or a declaration, to its '>'
        TagName,
        BeforeAttribute,
        AttributeName,
        BeforeEquals,
        BeforeValue,
        Value,
    };
    template <typename View>
    void walkPart(View part, qsizetype at);
    // Walks one character; true when the state it moved to is to look at it again.
    template <bool IsText>
    bool step(char16_t c, qsizetype at);
    // Tells what the characters behind a '<' open, once they can; as step.
    template <bool IsText>
    bool opened(qsizetype at);
    // Whether `c` ends the tag's or the attribute's name being walked; takes one of its
    // characters.
    bool endsName(char16_t c) const;
    template <bool IsText>
    void takeNameCharacter(char16_t c);
    // Passes the characters of a tag's or an attribute's name from `i` on; where the name ends.
    template <bool IsText, typename View>
    qsizetype passName(View part, qsizetype i);
    void lookFor(State state, const char *end);
    void toText(qsizetype at);
    // The stretch walked in ends at `end`; the next begins at `next`.
    void endStretch(qsizetype end, qsizetype next);

    State state_ = State::Text;
    qsizetype stretchStart_ = 0;
    qsizetype longestStretch_ = 0;
    // What follows the '<' while it is told apart.
    char16_t opener_[8] = {};
    int openerLength_ = 0;
    // The end looked for in a comment, a CDATA section, an instruction or a declaration, and
    // how much of it the last characters walked match.
    const char *end_ = "";
    int matched_ = 0;
    // The start tag's name, how long and whether it is a picture's so far.
    int nameLength_ = 0;
    bool pictureName_ = false;
    bool picture_ = false;
    // The attribute's name: its first character and length.
    char16_t attributeFirst_ = 0;
    int attributeLength_ = 0;
    char16_t quote_ = 0;
    qsizetype valueStart_ = 0;
    bool pictureValue_ = false;
    Found found_;
};

Found in(QByteArrayView xml);
Found in(QStringView xml);

} // namespace PictureDataInXml
