#pragma once

#include "richtext/model/ft_character_style.h"

class FTParagraph;
class RTFParagraphStyle;

// A paragraph style: a character style with seven paragraph attributes, each with its
// defined flag. Lengths in inches.
class FTParagraphStyle : public FTCharacterStyle {
public:
    FTParagraphStyle(RichTextControl *control, const QString &name);
    FTParagraphStyle(RichTextControl *control, const RTFParagraphStyle &entry);
    // Read from an "FTParagraphStyle" element; the attributes it carries count as defined.
    FTParagraphStyle(RichTextControl *control, const QDomElement &element);
    // The paragraph's attributes; bound to no control, empty name, id 0.
    explicit FTParagraphStyle(const FTParagraph &paragraph);

    double getAfterSpace() const { return afterSpace_; }
    int getAlignment() const { return alignment_; }
    double getBeforeSpace() const { return beforeSpace_; }
    double getFirstIndent() const { return firstIndent_; }
    double getLeftMargin() const { return leftMargin_; }
    double getLineSpacing() const { return lineSpacing_; }
    double getRightMargin() const { return rightMargin_; }

    bool isAfterSpaceDefined() const { return afterSpaceDefined_; }
    bool isAlignmentDefined() const { return alignmentDefined_; }
    bool isBeforeSpaceDefined() const { return beforeSpaceDefined_; }
    bool isFirstIndentDefined() const { return firstIndentDefined_; }
    bool isLeftMarginDefined() const { return leftMarginDefined_; }
    bool isLineSpacingDefined() const { return lineSpacingDefined_; }
    bool isRightMarginDefined() const { return rightMarginDefined_; }

    void setAfterSpace(double v) { afterSpace_ = v; afterSpaceDefined_ = true; }
    void setAlignment(int v) { alignment_ = v; alignmentDefined_ = true; }
    void setBeforeSpace(double v) { beforeSpace_ = v; beforeSpaceDefined_ = true; }
    void setFirstIndent(double v) { firstIndent_ = v; firstIndentDefined_ = true; }
    void setLeftMargin(double v) { leftMargin_ = v; leftMarginDefined_ = true; }
    void setLineSpacing(double v) { lineSpacing_ = v; lineSpacingDefined_ = true; }
    void setRightMargin(double v) { rightMargin_ = v; rightMarginDefined_ = true; }

    void getXML(QXmlStreamWriter &writer) const override;
    // Enters the style into the writer's stylesheet as a paragraph style.
    void getRTF(RTFWriter &writer) const;
    using FTCharacterStyle::getRTF;

private:
    double afterSpace_ = 0;
    bool afterSpaceDefined_ = false;
    int alignment_ = -1;
    bool alignmentDefined_ = false;
    double beforeSpace_ = 0;
    bool beforeSpaceDefined_ = false;
    double firstIndent_ = 0;
    bool firstIndentDefined_ = false;
    double leftMargin_ = 0;
    bool leftMarginDefined_ = false;
    double lineSpacing_ = 1.0;
    bool lineSpacingDefined_ = false;
    double rightMargin_ = 0;
    bool rightMarginDefined_ = false;
};
