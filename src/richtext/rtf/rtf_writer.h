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
// and styles describe themselves through the setters. Each paragraph is written as soon as
// the next one begins, with the fonts and colours numbered as they first appear, so the
// writer holds one paragraph at a time whatever the document's length; `getRTFPieces` puts
// the tables and the stylesheet in front and returns the whole document, one line of ASCII.
// One writer serves one conversion.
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
    // The text's formatting is given whole: what its character style turns on and the text does
    // not have is turned off behind the style's words.
    virtual void setFormattingWhole();
    virtual void setFirstIndent(double inches);
    virtual void setFont(const QString &name);
    virtual void setFontSize(int points);
    virtual void setForegroundColor(const QColor &color);
    // Hidden text: the inside of the group that hides it ("\v Wort", "\xe {\v Haupt}"), as RTF,
    // and what its font and colour numbers name; written with the numbers of the writer's tables.
    virtual void setHiddenText(const QByteArray &inside, const HiddenTextNumbers &numbers);
    virtual void setItalic();
    virtual void setLeftMargin(double inches);
    virtual void setLineSpacing(double multiple);
    virtual void setPageBreak();
    virtual void setParagraphBackgroundColor(const QColor &color);
    virtual void setParagraphStyle(const QString &name);
    virtual void setPicture(const RTFUtilities::PictureGroup &picture);
    virtual void setPlain();
    virtual void setRightMargin(double inches);
    virtual void setStrikeThrough();
    virtual void setSubscript(int points);
    virtual void setSuperscript(int points);
    virtual void setText(const QString &text);
    virtual void setUnderline();

    // --- look-ups, answered while getRTF runs ----------------------------------------------
    // "\f" and the font's number; a font met for the first time gets the next number.
    QByteArray getFontNumber(const QString &name) const;
    // The same for a font of a character set ("\fcharset"; -1 for none): an entry of its own.
    QByteArray getFontNumber(const QString &name, int characterSet) const;
    // The colour's number as text; a colour met for the first time gets the next number.
    QByteArray getColorNumber(const QColor &color) const;
    // "\s<number> " and the style's words; empty when no paragraph style has the name.
    QByteArray getParagraphStyle(const QString &name) const;
    // "\cs<number> " and the style's words; empty when no character style has the name.
    QByteArray getCharacterStyle(const QString &name) const;
    // The character style of the name; null when there is none.
    const RTFCharacterStyle *findCharacterStyle(const QString &name) const;

    // The whole RTF document in pieces, in order: a picture's bytes among them as they are,
    // to be written as hex digits only when the pieces are; called once.
    platform::ByteChunks getRTFPieces();

    // The text as RTF: backslash and braces escaped, the optional and the non-breaking hyphen
    // and the no-break space as their control symbols, the typographic quotes as their words,
    // other characters by their code.
    static QByteArray escapeText(const QString &text);
    // The same, appended to `out`.
    static void appendEscapedText(const QString &text, QByteArray &out);
    // A name of a table or the stylesheet: as text, but the quotes by their code.
    static void appendEscapedName(const QString &name, QByteArray &out);

    RTFContext &getContext() { return subcontext_ ? *subcontext_ : *currentContext_; }
    const std::vector<std::unique_ptr<RTFCharacterStyle>> &characterStyles() const { return characterStyles_; }
    const std::vector<std::unique_ptr<RTFParagraphStyle>> &paragraphStyles() const { return paragraphStyles_; }

private:
    static void appendEscaped(const QString &text, QByteArray &out, bool quoteWords);
    // Fonts, colours and styles get their numbers once the description of the paragraphs
    // begins: the default context's font is font 0, black colour 1.
    void startNumbering();
    void numberStyle(RTFCharacterStyle &style);
    void numberCharacterStyle(RTFCharacterStyle &style);
    // The paragraph described last, written to the content.
    void writeParagraph();
    void writeFontTable(QByteArray &out) const;
    void writeColorTable(QByteArray &out) const;
    void writeStylesheet(QByteArray &out) const;
    void writePreliminaries(QByteArray &out) const;

    std::vector<std::unique_ptr<RTFCharacterStyle>> characterStyles_;
    mutable RTFTable colorList_{"", 1};
    // The paragraphs written so far: pieces of text of about `pieceBytes` and the pictures'
    // bytes between them, then the piece being filled, so the paragraphs are copied once
    // however long the document grows.
    static constexpr qsizetype pieceBytes = 1024 * 1024;
    platform::ByteChunks written_;
    QByteArray content_;             // the piece being filled
    RTFContext *currentContext_ = nullptr;
    RTFContext defaultContext_;
    RTFDocumentAttributes docAttributes_;
    mutable RTFTable fontList_{"\\f", 0};
    bool numbering_ = false;
    int numberedStyles_ = 0;
    RTFContext paragraph_;           // the paragraph being described
    bool paragraphOpen_ = false;
    int paragraphsWritten_ = 0;
    std::vector<std::unique_ptr<RTFParagraphStyle>> paragraphStyles_;
    RTFContext *subcontext_ = nullptr;
};
