#pragma once

#include <QByteArrayView>

#include <span>
#include <vector>

// A paragraph's element of document XML in the plain form the program writes: "<FTParagraph"
// with runs "<FTStyleRun .../>" alone in it, nothing between its tags, names of ASCII letters,
// digits, '_', '-' and '.' (none beginning with "xml", none twice in a tag) and values of
// printable ASCII without a reference, and so without anything a parser would change in them.
// Read straight from the UTF-8 bytes it is what the parser reads from it: a text's paragraphs
// are read without the parser's work a character at a time. Any other form is left to the
// parser, which also tells what is wrong with it.
class PlainParagraphXml {
public:
    struct Attribute {
        QByteArrayView name;
        QByteArrayView value;
    };
    enum class Form {
        Plain,
        Other,    // not an element of the plain form (or longer than kLongest)
        CutOff,   // the plain form so far, cut off by the end of the bytes
    };
    // Elements longer than this are left to the parser: a paragraph's bytes that come in
    // parts are looked at again as they come, and no stretch of markup within it passes what
    // the reading allows beside a text (DocumentXmlInput::kMarkupAllowance).
    static constexpr qsizetype kLongest = 256 * 1024;

    // Reads the element at the start of `xml`; its attributes point into `xml`.
    Form read(QByteArrayView xml);
    // Of the element read as plain: its bytes, its attributes and its runs' ones.
    qsizetype size() const { return size_; }
    std::span<const Attribute> paragraph() const;
    std::size_t runCount() const { return runStarts_.size(); }
    std::span<const Attribute> run(std::size_t index) const;

private:
    Form tagName(QByteArrayView xml, qsizetype &at, QByteArrayView name) const;
    Form attributes(QByteArrayView xml, qsizetype &at);

    std::vector<Attribute> attributes_;
    std::vector<std::size_t> runStarts_;   // each run's first attribute in attributes_
    qsizetype size_ = 0;
};
