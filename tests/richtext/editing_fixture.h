#pragma once

#include "layout_fixture.h"

#include "richtext/model/ft_insertion_point.h"

#include <QStringList>

// A document of short paragraphs ("\t" a tab, "#" a picture) for the editing operations, with
// the paragraphs' texts and the caret read back in the same short form.
class EditingFixture : public LayoutFixture {
protected:
    EditingFixture() { setTextWidth(600); }

    void setTexts(const QStringList &texts)
    {
        for (const QString &text : texts)
            paragraph(text);
        document->compose();
        document->resetInsertionCaret();
    }

    FTInsertionOffset at(int paragraphIndex, int offset, bool bias = false)
    {
        return FTInsertionOffset(document.get(), paragraphIndex, offset, bias);
    }

    void caretAt(int paragraphIndex, int offset) { document->setInsertionPoint(paragraphIndex, offset, true); }

    static QString textOf(const FTParagraph &p)
    {
        QString text;
        for (const auto &item : p.items())
            text += dynamic_cast<const FTPicture *>(item.get()) ? QStringLiteral("#") : item->getText(false);
        return text;
    }

    QStringList texts() const
    {
        QStringList list;
        for (int i = 0; i < document->getParagraphCount(); ++i)
            list << textOf(*document->getParagraph(i));
        return list;
    }

    // "paragraph:offset" of the caret.
    QString caret() const
    {
        const FTInsertionOffset c = document->getInsertionOffset();
        return QStringLiteral("%1:%2").arg(c.paragraph).arg(c.offset);
    }

    // "p:o-p:o" of the selection, "" without one.
    QString selection() const
    {
        if (!document->isSelected())
            return {};
        FTInsertionOffset s;
        FTInsertionOffset e;
        document->getSelectionRange(s, e);
        return QStringLiteral("%1:%2-%3:%4").arg(s.paragraph).arg(s.offset).arg(e.paragraph).arg(e.offset);
    }
};
