/*
 * Builds a ready document in one expression: the constructor ties document and control together
 * before reading, and an exception from the reading leaves the constructor.
 */
#pragma once

#include "richtext/model/ft_document.h"
#include "richtext/model/ft_insertion_point.h"
#include "richtext/model/rich_text_control.h"

#include <QByteArray>
#include <QColor>
#include <QString>

#include <memory>

// A document read from RTF (or from the document XML) on a control of its own.
struct ReadDocument {
    // Tag that selects reading as XML, since a string literal could convert to either text type.
    struct FromXml {};

    // Declared before `doc`, which holds its address: made first, destroyed last.
    RichTextControl control;
    std::unique_ptr<FTDocument> doc = std::make_unique<FTDocument>(&control, QColor(255, 255, 255));

    explicit ReadDocument(const QByteArray &rtf)
    {
        control.setDoc(doc.get());
        doc->addNewParagraph(nullptr);
        doc->getInsertionPoint()->setInsertionPoint(0, 0, false, false);
        doc->setRTF(rtf);
    }
    ReadDocument(const QString &xml, FromXml)
    {
        control.setDoc(doc.get());
        doc->setXML(xml);
    }
    FTDocument *operator->() const { return doc.get(); }
    FTDocument &operator*() const { return *doc; }
};
