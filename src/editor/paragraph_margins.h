#pragma once

class FTDocument;

// The indents and spacing of a paragraph in inches, in the dialog's order.
struct ParagraphMargins {
    double first = 0;    // first line, relative to the left indent
    double left = 0;
    double right = 0;
    double before = 0;
    double after = 0;
};

namespace paragraphmargins {

// The five values of the paragraph.
ParagraphMargins of(const FTDocument &document, int paragraph);
// True when the paragraph keeps a positive text width, its first line starts left of the
// right indent and not left of the page's edge.
bool fit(const FTDocument &document, double left, double right, double first);
// Sets the five values on the paragraphs first..last and recomposes; false (nothing
// changed) when they do not fit.
bool apply(FTDocument &document, int first, int last, const ParagraphMargins &margins);

} // namespace paragraphmargins
