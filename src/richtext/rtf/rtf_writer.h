#pragma once

#include "richtext/rtf/rtf_style.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// What the rich-text model hands to an RTF writer: paragraph contexts, groups with their
// character attributes, text, pictures and stylesheet entries. This form keeps every call
// as one readable line (`calls()`), in order; the writer that produces the RTF text builds
// on these operations.
class RTFWriter {
public:
    virtual ~RTFWriter();

    virtual void newParagraph();
    virtual void startGroup();
    virtual void endGroup();
    virtual void setText(const QString &text);
    virtual void setPicture(const QString &picture);
    virtual void setBold();
    virtual void setItalic();
    virtual void setStrikeThrough();
    virtual void setUnderline();
    virtual void setFont(const QString &name);
    virtual void setFontSize(int points);
    virtual void setSuperscript(int points);
    virtual void setSubscript(int points);
    virtual void setBackgroundColor(const QColor &color);
    virtual void setForegroundColor(const QColor &color);
    virtual void setCharacterStyle(const QString &name);
    // Paragraph attributes of the current paragraph context (lengths in inches).
    virtual void setPageBreak();
    virtual void setParagraphStyle(const QString &name);
    virtual void setAlignment(int alignment);   // 0 left, 1 centred, 2 right, 3 justified
    virtual void setBeforeSpace(double inches);
    virtual void setAfterSpace(double inches);
    virtual void setLineSpacing(double multiple);
    virtual void setLeftMargin(double inches);
    virtual void setRightMargin(double inches);
    virtual void setFirstIndent(double inches);
    virtual void setParagraphBackgroundColor(const QColor &color);
    virtual void addTabStop(double inches);
    virtual void addCharacterStyle(std::unique_ptr<RTFCharacterStyle> style);
    virtual void addParagraphStyle(std::unique_ptr<RTFParagraphStyle> style);

    const QStringList &calls() const { return calls_; }
    const std::vector<std::unique_ptr<RTFCharacterStyle>> &characterStyles() const
    {
        return characterStyles_;
    }
    const std::vector<std::unique_ptr<RTFParagraphStyle>> &paragraphStyles() const
    {
        return paragraphStyles_;
    }

protected:
    void record(const QString &line) { calls_.append(line); }

private:
    QStringList calls_;
    std::vector<std::unique_ptr<RTFCharacterStyle>> characterStyles_;
    std::vector<std::unique_ptr<RTFParagraphStyle>> paragraphStyles_;
};

namespace RTFUtilities {
// "{\pict \pngblip \picw<w> \pich<h> <PNG as upper-case hex>}".
QString convertPNG(const QImage &picture);
}
