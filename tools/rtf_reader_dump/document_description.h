#pragma once

#include <QString>

class FTDocument;

// What a document holds as lines of text, for comparing what two readers made of one file:
// the page, the character and paragraph styles in name order, then each paragraph (its
// attributes and text) and each of its items (a run's text and look, tabs, hidden text,
// pictures with their size and a hash of their bytes). Style numbers, which each reading
// draws afresh, never show; a style is named.
QString describeDocument(FTDocument &document);
