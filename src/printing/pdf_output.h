#pragma once

#include "printing/page_layer.h"

#include <functional>

// Prints a printout into a PDF file through the printer path: printer mode at scale 1.0, the
// page of the given size in points without margins.
namespace Drucken1 {

using Printout = std::function<void(PageSurface &g, double pageWidth, double pageHeight)>;

// False when the file cannot be written.
bool printToPdf(const QString &path, double pageWidth, double pageHeight, const Printout &printout);

} // namespace Drucken1
