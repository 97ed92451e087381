#pragma once

#include <QString>

// The editor's paper sizes by index: 0 A4, 1 US Letter, 2 US legal (inches).
struct PaperSize {
    double width;
    double height;
};

namespace pagemargins {

// The size of the index; false for an index outside the table.
bool paperSize(int index, PaperSize &size);
// The index of the listed paper a page of this size (inches) is printed on; -1 for none.
int paperIndex(double width, double height);
// The popup entries in index order.
const QStringList &paperSizeNames();
// True when the margins leave a text area of positive width and height on the page.
bool marginsFit(const PaperSize &page, double left, double right, double top, double bottom);
// A length as the dialogs show it: two decimals in the user's notation.
QString formatLength(double inches);
// A length typed by the user; empty or unreadable text is 0.
double readLength(const QString &text);

} // namespace pagemargins
