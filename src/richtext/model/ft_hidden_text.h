#pragma once

#include "richtext/model/ft_object.h"
#include "richtext/model/hidden_text_numbers.h"

#include <QByteArray>
#include <QString>

// Text that the document keeps but does not show: hidden text and the entries of a table of
// contents or an index, as RTF files from other writers hold them. It has no length and no
// width, so the layout, drawing, printing, search, word count and plain text pass over it;
// RTF and the document XML keep it as the file held it: the inside of a group that hides its
// text ("\v Wort", "\xe {\v Haupt\:Unter}"), with the words, groups, fields and pictures in it.
class FTHiddenText : public FTObject {
public:
    // The inside of a hidden group as RTF, with what its font and colour numbers name; bytes
    // that are no such inside keep no text ("\v").
    FTHiddenText(RichTextControl *control, const QByteArray &inside, const HiddenTextNumbers &numbers = {});
    // Hidden text as words that hide it ("\v", "\tcn\tcl2", "\xe") and its text, whose
    // paragraph separators are hidden paragraph ends.
    FTHiddenText(RichTextControl *control, const QByteArray &words, const QString &text);
    // Read from an "FTHiddenText" element.
    FTHiddenText(RichTextControl *control, const QDomElement &element, bool assignId);

    std::shared_ptr<FTObject> clone() override;
    int getLength() const override { return 0; }
    void getRTF(RTFWriter &writer) const override;
    using FTObject::getRTF;
    QString getText(bool placeholder) const override;
    QString getText(int first, int last) const override;
    void getXML(QXmlStreamWriter &writer) const override;
    bool isSame(const FTObject &other) const override;

    const QByteArray &inside() const { return inside_; }
    const HiddenTextNumbers &numbers() const { return numbers_; }

private:
    QByteArray inside_;
    HiddenTextNumbers numbers_;
};

// Whether the item is hidden text.
inline bool isHiddenText(const FTObject &item)
{
    return item.kind() == ItemKind::hiddenText;
}
