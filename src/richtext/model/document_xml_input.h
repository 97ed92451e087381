#pragma once

#include "richtext/model/picture_data_in_xml.h"
#include "richtext/model/plain_paragraph_xml.h"

#include "platform/byte_source.h"
#include "platform/text_size.h"

#include <QByteArray>
#include <QDomElement>
#include <QString>
#include <QXmlStreamReader>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

// Document XML as its reader takes it in: taken from its source and handed to a
// QXmlStreamReader a block at a time as the reading goes, so that neither the whole input nor a
// parsed copy of it is held. The pictures' data (the "e" and "d" values of picture elements,
// see PictureDataInXml) is left out of what the parser sees, which would check and copy the
// megabytes of a photo character by character: each value is held as the input has it until
// the reading reaches its picture, and decoded then. Values with a reference, short ones and
// all of an XML that declares a type stay in what is parsed. Paragraphs of the plain form the
// program writes are read from UTF-8 bytes past the parser (see plainParagraph).
class DocumentXmlInput {
public:
    // The bytes of `source`, of whatever encoding their declaration names (UTF-8 without one),
    // taken from its first a block at a time; a source that can no longer be read ends the
    // reading with platform::ByteSourceError.
    explicit DocumentXmlInput(platform::ByteSource &source);
    explicit DocumentXmlInput(const QByteArray &utf8);
    // The text, of whatever encoding its declaration names.
    explicit DocumentXmlInput(const QString &text);
    DocumentXmlInput(const DocumentXmlInput &) = delete;
    DocumentXmlInput &operator=(const DocumentXmlInput &) = delete;

    QXmlStreamReader &reader() { return reader_; }
    // Reads under `limits`: a stretch of markup (a tag with its attributes but a picture's
    // data, a text between tags, a comment) longer than kCharactersPerCharacter times the
    // characters limit and kMarkupAllowance more holds more than a text within them, or than
    // the reader takes, and ends the reading with platform::TextBeyondLimits, wherever the
    // stretch lies and however the source hands its bytes out; one longer than kLongestFed is
    // taken in whole before the parser is fed with it (which would hold it in two bytes a
    // character).
    void setLimits(const platform::TextSize &limits);
    // The most characters the markup takes for one of the text's: "&#65535;".
    static constexpr qint64 kCharactersPerCharacter = 8;
    // What a stretch may hold beside its text: the other attributes of a run's tag, a style's
    // tag with its names. No more than the parser is fed at a time, it costs the reading nothing.
    static constexpr qint64 kMarkupAllowance = 256 * 1024;
    static constexpr qint64 kLongestFed = 16 * 1024 * 1024;
    // What is taken from a source at a time: a file is read in few calls.
    static constexpr qsizetype kSourceBlock = 4 * 1024 * 1024;
    // Hears how far the parser has been fed (see done) each time it is fed.
    using FedWatch = std::function<void(qint64 done, qint64 inAll)>;
    void setFedWatch(FedWatch watch);
    // Reads the next token, feeding the parser as it needs; an error ends the reading with
    // the reader's error.
    QXmlStreamReader::TokenType next();
    // Reads to the end of the element whose start is the current token.
    void skipElement();
    // Within the element of the paragraphs, a child of the root, where the parser stands behind
    // the tag of the last token it gave: the next paragraph, when the XML's bytes there are one
    // of the plain form, read past the parser (which goes on behind it); none when they are
    // something else, which the parser reads. In UTF-8 without a document type declaration
    // alone. The bytes the parser is fed end before every "<FTParagraph" in them, so that it
    // stands at each paragraph's start however the bytes are taken from their source.
    const PlainParagraphXml *plainParagraph();
    // Reads the element whose start is the current token, with all it holds, into an element
    // of `dom`; picture values left out of the parse stand in it as the input holds them.
    // `counted` hears the characters of each element's attributes and texts as they are read.
    // With `ownLeftOut` the element's own picture values left out stay out (its reader takes
    // them from leftOutData first).
    using Counted = std::function<void(qint64 characters)>;
    QDomElement element(QDomDocument &dom, const Counted &counted = {}, bool ownLeftOut = false);
    // The current start element alone, its attributes (but picture values left out) in an
    // element of `dom`.
    QDomElement startElement(QDomDocument &dom) const;
    // How far the parser has been fed, of how much: bytes of the XML given as bytes,
    // characters of one given as text.
    qint64 done() const { return fed_; }
    qint64 size() const { return size_; }

    // The decoded data of the current start element's picture value `name`, when it was
    // left out of the parse; none when the parser read it (it is the attribute's value).
    std::optional<QByteArray> leftOutData(QStringView name) const;
    // The text of that value as the input holds it; empty when the parser read it.
    QString leftOutText(QStringView name) const;

private:
    struct Value {
        PictureDataInXml::Value at;
        bool leftOut = false;
    };
    struct Current {
        QString name;
        std::size_t value;
    };
    qint64 available() const;
    bool takeFromSource();
    bool walkOn();
    void walkTo(qint64 end);
    template <typename View>
    void takeValues(View input);
    // The markup walked of the stretch the walk stands in, but a picture's value.
    qint64 stretch() const;
    qint64 decided() const;
    bool feed();
    qint64 beforeNextParagraph(qint64 end) const;
    void notePictureValues();
    const Value *currentLeftOut(QStringView name) const;
    template <typename View>
    View held(View input, const PictureDataInXml::Value &at) const;

    platform::ByteSource *source_ = nullptr;
    std::optional<platform::TextSize> limits_;
    // The bytes taken from the source and still needed (for the parser, or a picture's value
    // not yet read), from windowAt_ on; all of them when the source holds them in memory.
    QByteArray window_;
    qint64 windowAt_ = 0;
    QString text_;
    bool isText_ = false;
    qint64 size_ = 0;
    bool sourceEnded_ = false;
    qint64 walked_ = 0;   // how far the pictures' values are looked for
    qint64 fed_ = 0;
    PictureDataInXml::Walker walker_;
    // The picture values from the first one the parser has not passed; numbered from valuesGone_.
    std::deque<Value> values_;
    std::size_t valuesGone_ = 0;
    std::size_t leftOutFed_ = 0;   // the values passed in feeding
    std::size_t valuesMet_ = 0;    // the picture values the parser has met
    std::vector<Current> current_;   // those of the current start element
    int depth_ = 0;            // of the elements the parser is in
    bool rootEnded_ = false;
    // Whether paragraphs may be read past the parser, and the characters the parser was fed
    // (to tell that it stands at the end of what it was fed).
    bool plainReadable_ = false;
    qint64 charactersFed_ = 0;
    PlainParagraphXml plain_;
    FedWatch fedWatch_;
    QXmlStreamReader reader_;
};
