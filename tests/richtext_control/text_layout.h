/*
 * Turns a document's layout into a list of strings, so that a test can compare lists taken before
 * and after a change and see which line or page break moved.
 */
#pragma once

#include "richtext/model/ft_document.h"
#include "richtext/model/ft_line.h"
#include "richtext/model/ft_page.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/model/ft_paragraph_proxy.h"

#include <QStringList>

// Every line of every paragraph and every page's share of each paragraph.
inline QStringList layoutOf(FTDocument &doc)
{
    QStringList layout;
    for (int i = 0; i < doc.getParagraphCount(); ++i) {
        FTParagraph *p = doc.getParagraph(i);
        // The line's text is put in last, so a "%1" within it is not taken for a place marker.
        for (int k = 0; k < p->getLineCount(); ++k)
            layout << QStringLiteral("%1.%2 %3").arg(i).arg(k).arg(p->getLine(k)->getText());
    }
    // A paragraph split over two pages gives an entry on each.
    for (int page = 0; page < doc.getNumberOfPages(); ++page) {
        FTPage *pg = doc.getPage(page);
        for (int k = 0; k < pg->getParagraphCount(); ++k) {
            FTParagraphProxy *proxy = pg->getParagraph(k);
            layout << QStringLiteral("page %1: %2 lines %3-%4")
                          .arg(page)
                          .arg(proxy->getParent()->getAbsoluteIndex())
                          .arg(proxy->getLineStart())
                          .arg(proxy->getLineEnd());
        }
    }
    return layout;
}
