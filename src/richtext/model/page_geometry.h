#pragma once

struct DisplayMargins;
class FTDocument;

// The largest page side (inches) a file may give; larger ones, like 0 or less, keep the
// page as it is.
constexpr double maxPageInches = 200;
inline bool isUsablePageSide(double inches) { return inches > 0 && inches <= maxPageInches; }

// Takes a page size and margins read from a file (inches). A side of 0 or less, or beyond
// any paper, keeps that side as the document has it; margins below 0 count as 0, and margins
// that leave no room for text keep the margins the document has.
void applyPageGeometry(FTDocument &document, double width, double height, const DisplayMargins &margins);
