#pragma once

#include "richtext/model/ft_character_style.h"
#include "richtext/model/paragraph_style_values.h"

class FTParagraph;
class RTFParagraphStyle;

// A paragraph style: a character style with seven paragraph attributes, each with its
// defined flag. Lengths in inches.
class FTParagraphStyle : public FTCharacterStyle, public ParagraphStyleValues {
public:
    FTParagraphStyle(RichTextControl *control, const QString &name);
    FTParagraphStyle(RichTextControl *control, const RTFParagraphStyle &entry);
    // Read from an "FTParagraphStyle" element; the attributes it carries count as defined.
    FTParagraphStyle(RichTextControl *control, const QDomElement &element);
    // The paragraph's attributes; bound to no control, empty name, id 0.
    explicit FTParagraphStyle(const FTParagraph &paragraph);

    // Whether the other style has this one's name and look, its paragraph values with it.
    bool sameNameAndLook(const FTParagraphStyle &other) const
    {
        return FTCharacterStyle::sameNameAndLook(other) && sameValues(other);
    }

    void getXML(QXmlStreamWriter &writer) const override;
    // Enters the style into the writer's stylesheet as a paragraph style.
    void getRTF(RTFWriter &writer) const;
    using FTCharacterStyle::getRTF;
};
