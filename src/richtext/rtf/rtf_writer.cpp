#include "richtext/rtf/rtf_writer.h"

using RTFUtilities::colorToString;
using RTFUtilities::inchesToTWIPS;

RTFWriter::RTFWriter() : currentContext_(&defaultContext_) {}

RTFWriter::~RTFWriter() = default;

void RTFWriter::newParagraph()
{
    contextList_.push_back(std::make_unique<RTFContext>());
    currentContext_ = contextList_.back().get();
    subcontext_ = nullptr;
}

void RTFWriter::startGroup() { subcontext_ = currentContext_->newSubcontext(); }
void RTFWriter::endGroup() { subcontext_ = nullptr; }

void RTFWriter::addCharacterStyle(std::unique_ptr<RTFCharacterStyle> style) { characterStyles_.push_back(std::move(style)); }
void RTFWriter::addParagraphStyle(std::unique_ptr<RTFParagraphStyle> style) { paragraphStyles_.push_back(std::move(style)); }

void RTFWriter::setPageSize(double width, double height)
{
    docAttributes_.pageWidth = inchesToTWIPS(width);
    docAttributes_.pageHeight = inchesToTWIPS(height);
}

void RTFWriter::setDocumentMargins(double left, double right, double top, double bottom)
{
    docAttributes_.leftMargin = inchesToTWIPS(left);
    docAttributes_.rightMargin = inchesToTWIPS(right);
    docAttributes_.topMargin = inchesToTWIPS(top);
    docAttributes_.bottomMargin = inchesToTWIPS(bottom);
}

void RTFWriter::addTabStop(double inches) { getContext().addTabStop(inches); }
void RTFWriter::setAfterSpace(double inches) { getContext().afterSpace = inches; }
void RTFWriter::setAlignment(int alignment) { getContext().alignment = alignment; }
void RTFWriter::setBackgroundColor(const QColor &color)
{
    getContext().backgroundColor = color;
    getContext().useBackgroundColor = true;
}
void RTFWriter::setBeforeSpace(double inches) { getContext().beforeSpace = inches; }
void RTFWriter::setBold() { getContext().bold = true; }
void RTFWriter::setCharacterStyle(const QString &name) { getContext().characterStyleName = name; }
void RTFWriter::setFirstIndent(double inches) { getContext().firstIndent = inches; }
void RTFWriter::setFont(const QString &name) { getContext().font = name; }
void RTFWriter::setFontSize(int points) { getContext().fontSize = points; }
void RTFWriter::setForegroundColor(const QColor &color)
{
    getContext().foregroundColor = color;
    getContext().useForegroundColor = true;
}
void RTFWriter::setItalic() { getContext().italic = true; }
void RTFWriter::setLeftMargin(double inches) { getContext().leftMargin = inches; }
void RTFWriter::setLineSpacing(double multiple) { getContext().lineSpacing = multiple; }
void RTFWriter::setPageBreak() { getContext().pageBreak = true; }
void RTFWriter::setParagraphBackgroundColor(const QColor &color)
{
    getContext().paragraphBackgroundColor = color;
    getContext().useParagraphBackgroundColor = true;
}
void RTFWriter::setParagraphStyle(const QString &name) { getContext().paragraphStyleName = name; }
void RTFWriter::setPicture(const QString &picture) { getContext().pictData = picture; }
void RTFWriter::setPlain() { getContext().plain = true; }
void RTFWriter::setRightMargin(double inches) { getContext().rightMargin = inches; }
void RTFWriter::setStrikeThrough() { getContext().strikeThrough = true; }
void RTFWriter::setSubscript(int points) { getContext().setSubscript(points); }
void RTFWriter::setSuperscript(int points) { getContext().setSuperscript(points); }
void RTFWriter::setText(const QString &text) { getContext().text = escapeText(text); }
void RTFWriter::setUnderline() { getContext().underline = true; }

QString RTFWriter::escapeText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    const auto codes = text.toUcs4();
    for (char32_t code : codes) {
        if (code == '\\' || code == '{' || code == '}') {
            out += u'\\';
            out += QChar(char16_t(code));
        } else if (code < 128) {
            out += QChar(char16_t(code));
        } else if (code < 256) {
            out += QStringLiteral("\\'%1").arg(uint(code), 2, 16, QLatin1Char('0'));
        } else if (code < 32768) {
            out += QStringLiteral("\\uc0\\u%1 ").arg(uint(code));
        } else if (code < 65536) {
            out += QStringLiteral("\\uc0\\u%1 ").arg(int(code) - 65536);
        } else {
            // A surrogate pair, each half as a "\u" value, so readers get the one character.
            const char16_t high = char16_t(0xD800 + ((code - 0x10000) >> 10));
            const char16_t low = char16_t(0xDC00 + ((code - 0x10000) & 0x3FF));
            out += QStringLiteral("\\uc0\\u%1 \\u%2 ").arg(int(high) - 65536).arg(int(low) - 65536);
        }
    }
    return out;
}

QString RTFWriter::getFontNumber(const QString &name) const
{
    const QString number = fontList_.value(name);
    return number.isEmpty() ? QStringLiteral("\\f0") : number;
}

QString RTFWriter::getColorNumber(const QColor &color) const
{
    const QString number = colorList_.value(colorToString(color));
    return number.isEmpty() ? QStringLiteral("0") : number;
}

namespace {

template <typename Style>
QString styleWords(const std::vector<std::unique_ptr<Style>> &styles, const QString &name, const char *word,
                   const RTFWriter &writer)
{
    for (const auto &style : styles) {
        if (style->getStyleName().compare(name, Qt::CaseInsensitive) == 0)
            return QLatin1String(word) + QString::number(style->getStyleNumber()) + u' ' + style->getAttributes(writer);
    }
    return {};
}

} // namespace

QString RTFWriter::getParagraphStyle(const QString &name) const
{
    return styleWords(paragraphStyles_, name, "\\s", *this);
}

QString RTFWriter::getCharacterStyle(const QString &name) const
{
    return styleWords(characterStyles_, name, "\\cs", *this);
}

void RTFWriter::findFontNames()
{
    fontList_.clear();
    defaultContext_.findFontNames(fontList_);
    for (const auto &context : contextList_)
        context->findFontNames(fontList_);
    // Fonts that only a style names belong in the table too.
    for (const auto &style : paragraphStyles_)
        style->findFontNames(fontList_);
    for (const auto &style : characterStyles_)
        style->findFontNames(fontList_);
    if (!defaultContext_.font.isEmpty())
        fontList_.remove(defaultContext_.font);
}

void RTFWriter::findColors()
{
    colorList_.clear();
    colorList_.enter(colorToString(QColor(0, 0, 0)));
    defaultContext_.findColors(colorList_);
    for (const auto &context : contextList_)
        context->findColors(colorList_);
    for (const auto &style : characterStyles_)
        style->findColors(colorList_);
    for (const auto &style : paragraphStyles_)
        style->findColors(colorList_);
}

void RTFWriter::writeFontTable(QString &out)
{
    out += QLatin1String("{\\fonttbl ");
    int count = 0;
    if (!defaultContext_.font.isEmpty()) {
        out += QLatin1String("{\\f0\\fnil ") + defaultContext_.font + QLatin1String(";}");
        count = 1;
    }
    for (const QString &name : fontList_.keys()) {
        out += QStringLiteral("{\\f%1\\fnil ").arg(count) + name + QLatin1String(";}");
        fontList_.setValue(name, QStringLiteral("\\f%1").arg(count));
        ++count;
    }
    out += u'}';
}

void RTFWriter::writeColorTable(QString &out)
{
    out += QLatin1String("{\\colortbl ;");
    int count = 1;
    for (const QString &key : colorList_.keys()) {
        const QStringList parts = key.split(u' ');
        out += QLatin1String("\\red") + parts.value(0) + QLatin1String("\\green") + parts.value(1)
            + QLatin1String("\\blue") + parts.value(2) + u';';
        colorList_.setValue(key, QString::number(count++));
    }
    out += u'}';
}

void RTFWriter::writeStylesheet(QString &out)
{
    if (paragraphStyles_.empty() && characterStyles_.empty())
        return;
    out += QLatin1String("{\\stylesheet ");
    int count = 0;
    for (const auto &style : paragraphStyles_)
        style->setStyleNumber(count++);
    for (const auto &style : characterStyles_)
        style->setStyleNumber(count++);
    for (const auto &style : paragraphStyles_) {
        out += QStringLiteral("{\\s%1 ").arg(style->getStyleNumber()) + style->getAttributes(*this)
            + style->getStyleName() + QLatin1String(";}");
    }
    for (const auto &style : characterStyles_) {
        out += QStringLiteral("{\\*\\cs%1 \\additive ").arg(style->getStyleNumber()) + style->getAttributes(*this)
            + style->getStyleName() + QLatin1String(";}");
    }
    out += u'}';
}

void RTFWriter::writePreliminaries(QString &out) const
{
    out += QStringLiteral("\\margl%1 \\margr%2 \\margt%3 \\margb%4 \\paperw%5 \\paperh%6 ")
               .arg(docAttributes_.leftMargin)
               .arg(docAttributes_.rightMargin)
               .arg(docAttributes_.topMargin)
               .arg(docAttributes_.bottomMargin)
               .arg(docAttributes_.pageWidth)
               .arg(docAttributes_.pageHeight);
}

void RTFWriter::writeContent(QString &out) const
{
    for (size_t i = 0; i < contextList_.size(); ++i) {
        out += QLatin1String("{\\pard ");
        contextList_[i]->appendRTF(*this, out);
        out += i + 1 < contextList_.size() ? QLatin1String("\\par}") : QLatin1String("}");
    }
}

QString RTFWriter::getRTF()
{
    findFontNames();
    findColors();
    QString out;
    out += QLatin1String("{\\rtf1 \\ansi \\deff0 ");
    writeFontTable(out);
    writeColorTable(out);
    writeStylesheet(out);
    writePreliminaries(out);
    writeContent(out);
    out += u'}';
    return out;
}
