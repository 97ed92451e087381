#pragma once

class FTDocument;
class FTParagraph;

// Editing steps the conversions need of a document.

// Inserts after the paragraph a new one with its paragraph style, attributes and tab stops,
// moves the items from the character offset on into it and puts the caret at its start.
FTParagraph *insertNewParagraph(FTDocument &document, FTParagraph &paragraph, int offset);
// Deletes the selected text (across paragraphs too) and leaves the caret where it was.
void deleteSelected(FTDocument &document);
