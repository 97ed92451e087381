#pragma once

#include <limits>

class FTDocument;
class QPagedPaintDevice;

// Prints the pages from first to last (0-based; every page by default) onto the device at its
// resolution, one sheet a page, with the page number under each page. False when the device
// could not be drawn on.
bool printDocument(FTDocument &document, QPagedPaintDevice &device, int firstPage = 0,
                   int lastPage = std::numeric_limits<int>::max());

class QWidget;

// Asks for the printer with the platform's printer dialog and prints the document with
// that printer's page setup. A cancelled dialog prints nothing.
void printWithDialog(FTDocument &document, QWidget *parent);
