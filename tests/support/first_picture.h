#pragma once

#include "richtext/model/ft_document.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/model/ft_picture.h"

// The first picture of a text, top to bottom; null when it holds none.
inline FTPicture *firstPicture(const FTDocument &doc)
{
    for (int p = 0; p < doc.getParagraphCount(); ++p) {
        const FTParagraph *paragraph = doc.getParagraph(p);
        for (int i = 0; i < paragraph->getItemCount(); ++i) {
            if (auto *picture = dynamic_cast<FTPicture *>(paragraph->getItem(i)))
                return picture;
        }
    }
    return nullptr;
}
