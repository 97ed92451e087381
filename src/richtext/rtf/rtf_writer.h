#pragma once

#include "richtext/rtf/rtf_context.h"
#include "richtext/rtf/rtf_style.h"
#include "richtext/rtf/rtf_style_attributes.h"
#include "richtext/rtf/rtf_table.h"
#include "richtext/rtf/rtf_utilities.h"

#include <QColor>
#include <QString>

#include <memory>
#include <vector>

// Turns a description of a rich-text document into one RTF document. Paragraphs, items
// and styles describe themselves through the setters; `getRTF` numbers fonts, colours and
// styles and returns the whole document as one line. One writer serves one conversion.
class RTFWriter {
public:
    RTFWriter();
    virtual ~RTFWriter();
    RTFWriter(const RTFWriter &) = delete;
    RTFWriter &operator=(const RTFWriter &) = delete;

    // --- structure -------------------------------------------------------------------------
    virtual void newParagraph();
    virtual void startGroup();
    virtual void endGroup();

    // --- styles and page geometry (inches) ---------------------------------------------------
    virtual void addCharacterStyle(std::unique_ptr<RTFCharacterStyle> style);
    virtual void addParagraphStyle(std::unique_ptr<RTFParagraphStyle> style);
    virtual void setPageSize(double width, double height);
    virtual void setDocumentMargins(double left, double right, double top, double bottom);

    // --- setters of the context in force (the open group, else the paragraph) ---------------
    virtual void addTabStop(double inches);
    virtual void setAfterSpace(double inches);
    virtual void setAlignment(int alignment);
    virtual void setBackgroundColor(const QColor &color);
    virtual void setBeforeSpace(double inches);
    virtual void setBold();
    virtual void setCharacterStyle(const QString &name);
    virtual void setFirstIndent(double inches);
    virtual void setFont(const QString &name);
    virtual void setFontSize(int points);
    virtual void setForegroundColor(const QColor &color);
    virtual void setItalic();
    virtual void setLeftMargin(double inches);
    virtual void setLineSpacing(double multiple);
    virtual void setPageBreak();
    virtual void setParagraphBackgroundColor(const QColor &color);
    virtual void setParagraphStyle(const QString &name);
    virtual void setPicture(const QString &picture);
    virtual void setPlain();
    virtual void setRightMargin(double inches);
    virtual void setStrikeThrough();
    virtual void setSubscript(int points);
    virtual void setSuperscript(int points);
    virtual void setText(const QString &text);
    virtual void setUnderline();

    // --- look-ups, answered while getRTF runs ----------------------------------------------
    // "\f" and the font's number; "\f0" for a font the tables lack.
    QString getFontNumber(const QString &name) const;
    // The colour's number as text; "0" (black's entry) for a colour the table lacks.
    QString getColorNumber(const QColor &color) const;
    // "\s<number> " and the style's words; empty when no paragraph style has the name.
    QString getParagraphStyle(const QString &name) const;
    // "\cs<number> " and the style's words; empty when no character style has the name.
    QString getCharacterStyle(const QString &name) const;

    // The whole RTF document; called once.
    QString getRTF();

    // The text as RTF: backslash and braces escaped, other characters by their code.
    static QString escapeText(const QString &text);

    RTFContext &getContext() { return subcontext_ ? *subcontext_ : *currentContext_; }
    const std::vector<std::unique_ptr<RTFCharacterStyle>> &characterStyles() const { return characterStyles_; }
    const std::vector<std::unique_ptr<RTFParagraphStyle>> &paragraphStyles() const { return paragraphStyles_; }

private:
    void findFontNames();
    void findColors();
    void writeFontTable(QString &out);
    void writeColorTable(QString &out);
    void writeStylesheet(QString &out);
    void writePreliminaries(QString &out) const;
    void writeContent(QString &out) const;

    std::vector<std::unique_ptr<RTFCharacterStyle>> characterStyles_;
    RTFTable colorList_;
    std::vector<std::unique_ptr<RTFContext>> contextList_;
    RTFContext *currentContext_ = nullptr;
    RTFContext defaultContext_;
    RTFDocumentAttributes docAttributes_;
    RTFTable fontList_;
    std::vector<std::unique_ptr<RTFParagraphStyle>> paragraphStyles_;
    RTFContext *subcontext_ = nullptr;
};
