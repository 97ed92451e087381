#pragma once

#include <QString>

// The user's guide as a PDF, made from its Markdown source with Qt alone: the text becomes
// a rich-text document (each chapter on a new page, pictures no wider than the page) that is
// printed to an A4 PDF with page numbers.
namespace manual {

// `pictureFolder` is where the source's relative picture paths start. False when the source
// cannot be read or the PDF cannot be written.
bool writeManualPdf(const QString &markdownFile, const QString &pictureFolder, const QString &pdfFile);

} // namespace manual
