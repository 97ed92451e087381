#pragma once

#include "richtext/rtf/rtf_writer.h"

#include <QStringList>

// An RTF writer that also keeps every description call as one readable line, in order, so
// tests can check what the model hands over.
class RecordingRTFWriter : public RTFWriter {
public:
    const QStringList &calls() const { return calls_; }

    void newParagraph() override { record("newParagraph"); RTFWriter::newParagraph(); }
    void startGroup() override { record("startGroup"); RTFWriter::startGroup(); }
    void endGroup() override { record("endGroup"); RTFWriter::endGroup(); }
    void setText(const QString &text) override { record("setText " + quoted(text)); RTFWriter::setText(text); }
    void setPicture(const QString &picture) override
    {
        record(QStringLiteral("setPicture ") + picture.left(40) + QStringLiteral(" (%1)").arg(picture.size()));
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
    void addCharacterStyle(std::unique_ptr<RTFCharacterStyle> style) override
    {
        record("addCharacterStyle " + quoted(style->getStyleName()));
        RTFWriter::addCharacterStyle(std::move(style));
    }
    void addParagraphStyle(std::unique_ptr<RTFParagraphStyle> style) override
    {
        record("addParagraphStyle " + quoted(style->getStyleName()));
        RTFWriter::addParagraphStyle(std::move(style));
    }

private:
    void record(const QString &line) { calls_.append(line); }
    static QString quoted(QString text)
    {
        text.replace(u'\\', QStringLiteral("\\\\"));
        text.replace(u'"', QStringLiteral("\\\""));
        text.replace(u'\t', QStringLiteral("\\t"));
        text.replace(u'\r', QStringLiteral("\\r"));
        text.replace(u'\n', QStringLiteral("\\n"));
        return u'"' + text + u'"';
    }

    QStringList calls_;
};
