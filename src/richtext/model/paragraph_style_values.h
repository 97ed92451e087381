#pragma once

#include "richtext/model/defined_value_alike.h"

// The seven paragraph values a style can carry, each with whether the style defines it
// (a value it does not define is taken from elsewhere). Lengths in inches. The document's
// paragraph styles and the paragraph styles of an RTF stylesheet both hold them.
class ParagraphStyleValues {
public:
    double getAfterSpace() const { return afterSpace_; }
    int getAlignment() const { return alignment_; }
    double getBeforeSpace() const { return beforeSpace_; }
    double getFirstIndent() const { return firstIndent_; }
    double getLeftMargin() const { return leftMargin_; }
    double getLineSpacing() const { return lineSpacing_; }
    double getRightMargin() const { return rightMargin_; }

    // Whether the other defines the same values as this, alike.
    bool sameValues(const ParagraphStyleValues &other) const
    {
        const ParagraphStyleValues &o = other;
        return definedValueAlike(afterSpaceDefined_, afterSpace_, o.afterSpaceDefined_, o.afterSpace_)
               && definedValueAlike(alignmentDefined_, alignment_, o.alignmentDefined_, o.alignment_)
               && definedValueAlike(beforeSpaceDefined_, beforeSpace_, o.beforeSpaceDefined_, o.beforeSpace_)
               && definedValueAlike(firstIndentDefined_, firstIndent_, o.firstIndentDefined_, o.firstIndent_)
               && definedValueAlike(leftMarginDefined_, leftMargin_, o.leftMarginDefined_, o.leftMargin_)
               && definedValueAlike(lineSpacingDefined_, lineSpacing_, o.lineSpacingDefined_, o.lineSpacing_)
               && definedValueAlike(rightMarginDefined_, rightMargin_, o.rightMarginDefined_, o.rightMargin_);
    }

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

protected:
    // The values an undefined alignment and line spacing start with.
    explicit ParagraphStyleValues(int alignment = 0, double lineSpacing = 0)
        : alignment_(alignment), lineSpacing_(lineSpacing)
    {
    }

    double afterSpace_ = 0;
    bool afterSpaceDefined_ = false;
    int alignment_;
    bool alignmentDefined_ = false;
    double beforeSpace_ = 0;
    bool beforeSpaceDefined_ = false;
    double firstIndent_ = 0;
    bool firstIndentDefined_ = false;
    double leftMargin_ = 0;
    bool leftMarginDefined_ = false;
    double lineSpacing_;
    bool lineSpacingDefined_ = false;
    double rightMargin_ = 0;
    bool rightMarginDefined_ = false;
};
