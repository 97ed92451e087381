/*
 * Reads one paragraph element in a single pass, without copying its bytes. read moves the position
 * `at` through small steps that pass what they expect or return Other or CutOff, which ends the
 * reading. The attributes of the paragraph and of its runs go into one list in the order they
 * stand, and runStarts_ tells where each run's begin. After Plain the accessors cut that list up;
 * they give views, so the bytes must outlive them. After another form size() is 0 and the list may
 * be half filled.
 */
#include "richtext/model/plain_paragraph_xml.h"

#include <algorithm>

namespace {

using Form = PlainParagraphXml::Form;

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isNameCharacter(char c)
{
    return isLetter(c) || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
}

// Printable ASCII that stands in a value as it is read.
bool isPlainValueByte(char c)
{
    // Tabs and line breaks are left out because a parser turns them into spaces in a value. Bytes
    // from 0x80 on fail whether char is signed or not.
    return c >= 0x20 && c <= 0x7e && c != '<' && c != '&';
}

bool beginsWithXml(QByteArrayView name)
{
    return name.size() >= 3 && QByteArrayView(name.first(3)).compare("xml", Qt::CaseInsensitive) == 0;
}

// Passes the bytes of `literal` at `at`.
Form expect(QByteArrayView xml, qsizetype &at, QByteArrayView literal)
{
    for (const char c : literal) {
        if (at == xml.size())
            return Form::CutOff;
        if (xml[at++] != c)
            return Form::Other;
    }
    return Form::Plain;
}

// Passes blanks at `at`; CutOff at the end of the bytes.
Form passSpace(QByteArrayView xml, qsizetype &at)
{
    while (at < xml.size() && isSpace(xml[at]))
        ++at;
    // Plain thus promises that xml[at] can be read, which the callers do without checking.
    return at == xml.size() ? Form::CutOff : Form::Plain;
}

} // namespace

std::span<const PlainParagraphXml::Attribute> PlainParagraphXml::paragraph() const
{
    // With 2 attributes of the paragraph and runs of 3 and 0, runStarts_ is {2, 5}: the paragraph
    // gets [0, 2), the runs [2, 5) and the empty [5, 5).
    const std::size_t end = runStarts_.empty() ? attributes_.size() : runStarts_.front();
    return std::span(attributes_).first(end);
}

std::span<const PlainParagraphXml::Attribute> PlainParagraphXml::run(std::size_t index) const
{
    // `index` must be below runCount(); the last run reaches to the end of the list.
    const std::size_t end = index + 1 < runStarts_.size() ? runStarts_[index + 1] : attributes_.size();
    return std::span(attributes_).subspan(runStarts_[index], end - runStarts_[index]);
}

// "<" and the name, which ends there.
Form PlainParagraphXml::tagName(QByteArrayView xml, qsizetype &at, QByteArrayView name) const
{
    if (const Form form = expect(xml, at, name); form != Form::Plain)
        return form;
    if (at == xml.size())
        return Form::CutOff;
    // Looked at but not passed, since attributes() starts from it. A longer name such as
    // "FTParagraphs" fails here.
    const char next = xml[at];
    return isSpace(next) || next == '/' || next == '>' ? Form::Plain : Form::Other;
}

// The attributes of a tag up to its '/' or '>'.
Form PlainParagraphXml::attributes(QByteArrayView xml, qsizetype &at)
{
    // Other tags may use the same names, so a repeated name is looked for from here on only.
    const std::size_t first = attributes_.size();
    while (true) {
        if (at == xml.size())
            return Form::CutOff;
        if (xml[at] == '/' || xml[at] == '>')
            return Form::Plain;
        // Each attribute follows a blank.
        if (!isSpace(xml[at]))
            return Form::Other;
        if (const Form form = passSpace(xml, at); form != Form::Plain)
            return form;
        if (xml[at] == '/' || xml[at] == '>')
            return Form::Plain;
        const qsizetype nameStart = at;
        if (!isLetter(xml[at]) && xml[at] != '_')
            return Form::Other;
        while (at < xml.size() && isNameCharacter(xml[at]))
            ++at;
        const QByteArrayView name = xml.sliced(nameStart, at - nameStart);
        if (beginsWithXml(name))
            return Form::Other;
        if (const Form form = passSpace(xml, at); form != Form::Plain)
            return form;
        if (xml[at++] != '=')
            return Form::Other;
        if (const Form form = passSpace(xml, at); form != Form::Plain)
            return form;
        const char quote = xml[at++];
        if (quote != '"' && quote != '\'')
            return Form::Other;
        const qsizetype valueStart = at;
        while (at < xml.size() && xml[at] != quote) {
            if (!isPlainValueByte(xml[at]))
                return Form::Other;
            ++at;
        }
        if (at == xml.size())
            return Form::CutOff;
        const QByteArrayView value = xml.sliced(valueStart, at - valueStart);
        ++at;
        const auto sameName = [name](const Attribute &attribute) { return attribute.name == name; };
        if (std::any_of(attributes_.cbegin() + qsizetype(first), attributes_.cend(), sameName))
            return Form::Other;
        attributes_.push_back({name, value});
    }
}

PlainParagraphXml::Form PlainParagraphXml::read(QByteArrayView whole)
{
    attributes_.clear();
    runStarts_.clear();
    size_ = 0;
    // What lies beyond the longest element read is no part of one.
    const QByteArrayView xml = whole.first(std::min(whole.size(), kLongest));
    // More bytes could complete an element that is cut off, but not one already longer than
    // kLongest, so CutOff becomes Other when the bytes were shortened.
    const auto within = [&whole, &xml](Form form) {
        return form == Form::CutOff && xml.size() < whole.size() ? Form::Other : form;
    };
    qsizetype at = 0;
    if (const Form form = tagName(xml, at, "<FTParagraph"); form != Form::Plain)
        return within(form);
    if (const Form form = attributes(xml, at); form != Form::Plain)
        return within(form);
    if (xml[at] == '/') {
        if (const Form form = expect(xml, ++at, ">"); form != Form::Plain)
            return within(form);
        size_ = at;
        return Form::Plain;
    }
    ++at;
    while (true) {
        if (const Form form = expect(xml, at, "<"); form != Form::Plain)
            return within(form);
        if (at == xml.size())
            return within(Form::CutOff);
        if (xml[at] == '/')
            break;
        // Back to the '<', which was passed only to tell a run from the end tag.
        --at;
        // Noted before the run's attributes are read, so that a run without attributes still has
        // its place.
        runStarts_.push_back(attributes_.size());
        if (const Form form = tagName(xml, at, "<FTStyleRun"); form != Form::Plain)
            return within(form);
        if (const Form form = attributes(xml, at); form != Form::Plain)
            return within(form);
        if (const Form form = expect(xml, at, "/>"); form != Form::Plain)
            return within(form);
    }
    if (const Form form = expect(xml, at, "/FTParagraph"); form != Form::Plain)
        return within(form);
    // Blanks may stand before the end tag's '>'. A longer name gets through here and fails at the
    // check for '>'.
    if (const Form form = passSpace(xml, at); form != Form::Plain)
        return within(form);
    if (xml[at++] != '>')
        return Form::Other;
    size_ = at;
    return Form::Plain;
}
