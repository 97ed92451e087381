#pragma once

#include "richtext/model/ft_document.h"
#include "richtext/model/ft_insertion_point.h"
#include "richtext/model/rich_text_control.h"

#include <QByteArray>
#include <QColor>

#include <memory>

// A document read from RTF on a control of its own.
struct ReadDocument {
    RichTextControl control;
    std::unique_ptr<FTDocument> doc = std::make_unique<FTDocument>(&control, QColor(255, 255, 255));

    explicit ReadDocument(const QByteArray &rtf)
    {
        control.setDoc(doc.get());
        doc->addNewParagraph(nullptr);
        doc->getInsertionPoint()->setInsertionPoint(0, 0, false, false);
        doc->setRTF(rtf);
    }
    FTDocument *operator->() const { return doc.get(); }
    FTDocument &operator*() const { return *doc; }
};
