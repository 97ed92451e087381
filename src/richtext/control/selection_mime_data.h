#pragma once

#include "richtext/model/picture_data_in_xml.h"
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

    // The copy's document XML for a paste within the program: its pictures' files go beside
    // it in `aside`, shared with the pictures copied, in place of their data (see
    // PictureDataInXml::FilesAside). Made anew for each paste; it is small.
    QByteArray xmlWithFilesAside(PictureDataInXml::FilesAside &aside) const;

protected:
    QVariant retrieveData(const QString &mimeType, QMetaType type) const override;

private:
    // The flavour of the copy, or nothing for a type it does not make.
    QVariant make(const QString &mimeType) const;

    RichTextControl control_;   // the copy's own: the copy may outlive the document's control
    std::unique_ptr<FTDocument> copy_;
    mutable QHash<QString, QVariant> made_;
};
