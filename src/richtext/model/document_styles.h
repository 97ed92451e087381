#pragma once

#include <QList>

#include <algorithm>
#include <memory>

class FTCharacterStyle;
class FTDocument;
class FTParagraphStyle;

// The document's registered styles in a fixed order (character styles by id, paragraph
// styles by name), so that files written twice are the same.
QList<std::shared_ptr<FTCharacterStyle>> characterStylesInOrder(const FTDocument &document);
QList<std::shared_ptr<FTParagraphStyle>> paragraphStylesInOrder(const FTDocument &document);

// The character style the document holds with the name and look of `style`; null when it holds
// none.
const FTCharacterStyle *heldCharacterStyle(const FTDocument &document, const FTCharacterStyle &style);
// The same for a paragraph style.
const FTParagraphStyle *heldParagraphStyle(const FTDocument &document, const FTParagraphStyle &style);
