/*
 * Gives the document's registered styles as sorted lists and finds the one that matches a given
 * style. Sorting works on a list taken from the document's container, so the container keeps its
 * own order.
 */
#include "richtext/model/document_styles.h"

#include "richtext/model/ft_character_style.h"
#include "richtext/model/ft_document.h"
#include "richtext/model/ft_paragraph_style.h"

QList<std::shared_ptr<FTCharacterStyle>> characterStylesInOrder(const FTDocument &document)
{
    auto styles = document.getCharacterStyles().values();
    std::sort(styles.begin(), styles.end(), [](const auto &a, const auto &b) { return a->getId() < b->getId(); });
    return styles;
}

QList<std::shared_ptr<FTParagraphStyle>> paragraphStylesInOrder(const FTDocument &document)
{
    auto styles = document.getParagraphStyles().values();
    std::sort(styles.begin(), styles.end(),
              [](const auto &a, const auto &b) { return a->getStyleName() < b->getStyleName(); });
    return styles;
}

const FTCharacterStyle *heldCharacterStyle(const FTDocument &document, const FTCharacterStyle &style)
{
    // Every held style may have to be compared, since the search goes by name and look and not by
    // id.
    for (const auto &held : document.getCharacterStyles()) {
        if (held->sameNameAndLook(style))
            return held.get();
    }
    return nullptr;
}

const FTParagraphStyle *heldParagraphStyle(const FTDocument &document, const FTParagraphStyle &style)
{
    const auto held = document.getParagraphStyles().constFind(style.getStyleName());
    // A held style of the same name but another look counts as none.
    return held != document.getParagraphStyles().constEnd() && (*held)->sameNameAndLook(style) ? held->get() : nullptr;
}
