#pragma once

#include "richtext/model/rich_text_control.h"

#include <QHash>
#include <QMimeData>

#include <memory>

class FTDocument;
class FTInsertionOffset;

// A copied or dragged range on its way to a paste: the document XML, the plain text and the
// RTF of the range, each made when a paste first asks for it. A copy of the range, taken when
// the data is made, is what they are made from, so later changes of the document (or its
// closing) leave what was copied as it was.
class SelectionMimeData : public QMimeData {
public:
    SelectionMimeData(const FTDocument &document, const FTInsertionOffset &start, const FTInsertionOffset &end);
    ~SelectionMimeData() override;

    QStringList formats() const override;

protected:
    QVariant retrieveData(const QString &mimeType, QMetaType type) const override;

private:
    // The flavour of the copy, or nothing for a type it does not make.
    QVariant make(const QString &mimeType) const;

    RichTextControl control_;   // the copy's own: the copy may outlive the document's control
    std::unique_ptr<FTDocument> copy_;
    mutable QHash<QString, QVariant> made_;
};
