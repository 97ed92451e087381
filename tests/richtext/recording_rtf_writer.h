/*
 * Each override first appends a line to one shared list and then passes its unchanged arguments to
 * the base method, so the real writer does its usual work beside the log. A line is the method's
 * name followed by its argument as text, if it has one, which lets a test compare whole sequences
 * as strings. The list only grows, so separate logs need separate writers.
 */
#pragma once

#include "richtext/rtf/rtf_writer.h"

#include <QStringList>

// An RTF writer that also keeps every description call as one readable line, in order, so
// tests can check what the model hands over.
class RecordingRTFWriter : public RTFWriter {
public:
    // Returns the live list, not a snapshot: later calls show up in it, and the reference ends
    // with the writer. Copy it to compare the state before and after a step.
    const QStringList &calls() const { return calls_; }

    void newParagraph() override { record("newParagraph"); RTFWriter::newParagraph(); }
    void startGroup() override { record("startGroup"); RTFWriter::startGroup(); }
    void endGroup() override { record("endGroup"); RTFWriter::endGroup(); }
    // Only the log gets the escaped form; the base method receives the text as it came.
    void setText(const QString &text) override { record("setText " + quoted(text)); RTFWriter::setText(text); }
    void setPicture(const RTFUtilities::PictureGroup &picture) override
    {
        // Joined for the log alone; the base method gets the picture itself.
        const QByteArray group = picture.words + RTFUtilities::binaryToHex(picture.bytes) + '}';
        // Keeps lines short: a group of 1000 bytes is logged as its first 40 characters and
        // "(1000)". Two pictures that differ only behind those 40 and have equal sizes give the
        // same line.
        record(QStringLiteral("setPicture ") + QString::fromLatin1(group.left(40)) + QStringLiteral(" (%1)").arg(group.size()));
        RTFWriter::setPicture(picture);
    }
    void setBold() override { record("setBold"); RTFWriter::setBold(); }
    void setItalic() override { record("setItalic"); RTFWriter::setItalic(); }
    void setStrikeThrough() override { record("setStrikeThrough"); RTFWriter::setStrikeThrough(); }
    void setUnderline() override { record("setUnderline"); RTFWriter::setUnderline(); }
    void setFont(const QString &name) override { record("setFont " + quoted(name)); RTFWriter::setFont(name); }
    void setFontSize(int points) override { record(QStringLiteral("setFontSize %1").arg(points)); RTFWriter::setFontSize(points); }
    void setSuperscript(int points) override
    {
        record(QStringLiteral("setSuperscript %1").arg(points));
        RTFWriter::setSuperscript(points);
    }
    void setSubscript(int points) override
    {
        record(QStringLiteral("setSubscript %1").arg(points));
        RTFWriter::setSubscript(points);
    }
    void setBackgroundColor(const QColor &color) override
    {
        // Colours are logged as their red, green and blue numbers, so pure red reads
        // "setBackgroundColor 255 0 0".
        record("setBackgroundColor " + RTFUtilities::colorToString(color));
        RTFWriter::setBackgroundColor(color);
    }
    void setForegroundColor(const QColor &color) override
    {
        record("setForegroundColor " + RTFUtilities::colorToString(color));
        RTFWriter::setForegroundColor(color);
    }
    void setCharacterStyle(const QString &name) override
    {
        record("setCharacterStyle " + quoted(name));
        RTFWriter::setCharacterStyle(name);
    }
    void setPageBreak() override { record("setPageBreak"); RTFWriter::setPageBreak(); }
    void setParagraphStyle(const QString &name) override
    {
        record("setParagraphStyle " + quoted(name));
        RTFWriter::setParagraphStyle(name);
    }
    void setAlignment(int alignment) override
    {
        record(QStringLiteral("setAlignment %1").arg(alignment));
        RTFWriter::setAlignment(alignment);
    }
    void setBeforeSpace(double inches) override
    {
        // Inches and multiples are logged with up to six significant digits: 0.5 stays "0.5", a
        // third becomes "0.333333", and smaller differences do not show.
        record(QStringLiteral("setBeforeSpace %1").arg(inches));
        RTFWriter::setBeforeSpace(inches);
    }
    void setAfterSpace(double inches) override
    {
        record(QStringLiteral("setAfterSpace %1").arg(inches));
        RTFWriter::setAfterSpace(inches);
    }
    void setLineSpacing(double multiple) override
    {
        record(QStringLiteral("setLineSpacing %1").arg(multiple));
        RTFWriter::setLineSpacing(multiple);
    }
    void setLeftMargin(double inches) override
    {
        record(QStringLiteral("setLeftMargin %1").arg(inches));
        RTFWriter::setLeftMargin(inches);
    }
    void setRightMargin(double inches) override
    {
        record(QStringLiteral("setRightMargin %1").arg(inches));
        RTFWriter::setRightMargin(inches);
    }
    void setFirstIndent(double inches) override
    {
        record(QStringLiteral("setFirstIndent %1").arg(inches));
        RTFWriter::setFirstIndent(inches);
    }
    void setParagraphBackgroundColor(const QColor &color) override
    {
        record("setParagraphBackgroundColor " + RTFUtilities::colorToString(color));
        RTFWriter::setParagraphBackgroundColor(color);
    }
    void addTabStop(double inches) override
    {
        record(QStringLiteral("addTabStop %1").arg(inches));
        RTFWriter::addTabStop(inches);
    }
    void addCharacterStyle(std::unique_ptr<RTFCharacterStyle> style) override
    {
        // The name has to be read before the move below, which leaves this pointer null. The style
        // must not be null, as it is dereferenced here.
        record("addCharacterStyle " + quoted(style->getStyleName()));
        RTFWriter::addCharacterStyle(std::move(style));
    }
    void addParagraphStyle(std::unique_ptr<RTFParagraphStyle> style) override
    {
        record("addParagraphStyle " + quoted(style->getStyleName()));
        // Ownership goes on to the base class; the log keeps only the name.
        RTFWriter::addParagraphStyle(std::move(style));
    }

private:
    void record(const QString &line) { calls_.append(line); }
    // Takes the text by value because the replacements work in place.
    static QString quoted(QString text)
    {
        // Backslashes go first; later, this step would double the ones the other replacements
        // insert. A tab becomes \t, while a backslash followed by the letter t becomes \\t, so the
        // two stay distinct.
        text.replace(u'\\', QStringLiteral("\\\\"));
        text.replace(u'"', QStringLiteral("\\\""));
        text.replace(u'\t', QStringLiteral("\\t"));
        text.replace(u'\r', QStringLiteral("\\r"));
        text.replace(u'\n', QStringLiteral("\\n"));
        return u'"' + text + u'"';
    }

    QStringList calls_;
};
