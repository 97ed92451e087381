#pragma once

#include "richtext/model/ft_object.h"

#include <QByteArray>
#include <QString>

// Text that the document keeps but does not show: hidden text and the entries of a table of
// contents or an index, as RTF files from other writers hold them. It has no length and no
// width, so the layout, drawing, printing, search, word count and plain text pass over it;
// RTF and the document XML keep it with the words that hide it ("\v", "\tcn\tcl2", "\xe").
// A paragraph separator in its text is a hidden paragraph end.
class FTHiddenText : public FTObject {
public:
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

    const QByteArray &words() const { return words_; }
    const QString &text() const { return text_; }

private:
    QByteArray words_;
    QString text_;
};

// Whether the item is hidden text.
bool isHiddenText(const FTObject &item);
