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
