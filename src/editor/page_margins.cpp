/*
 * Holds a small fixed table of papers and the arithmetic around it. An index leads to a size and a
 * size back to its index, and lengths pass between inches and the text of the dialogs. Nothing
 * here keeps state, and a bad index or unreadable text gives a plain result, not an error.
 */
#include "editor/page_margins.h"

#include <QLocale>
#include <cmath>
#include <QStringList>

namespace pagemargins {

bool paperSize(int index, PaperSize &size)
{
    // The table, the bound in the next line and the entries of paperSizeNames go by the same
    // index, so a new paper needs a change in all three.
    static const PaperSize sizes[] = {{8.27, 11.69}, {8.5, 11.0}, {8.5, 14.0}};
    if (index < 0 || index > 2)
        return false;
    size = sizes[index];
    return true;
}

int paperIndex(double width, double height)
{
    // The table gives two decimals; a page stored in points may lie a point off.
    constexpr double tolerance = 1.0 / 72;
    PaperSize size{0, 0};
    // The loop ends when paperSize refuses the index. A page of 595 x 842 points is 8.264 x 11.694
    // inches, within 1/72 (0.0139) of A4, and gives 0; the same page on its side gives -1.
    for (int index = 0; paperSize(index, size); ++index) {
        if (std::abs(size.width - width) < tolerance && std::abs(size.height - height) < tolerance)
            return index;
    }
    return -1;
}

const QStringList &paperSizeNames()
{
    static const QStringList names = {QStringLiteral("A4 (8.27 x 11.69)"), QStringLiteral("US Letter (8.50 x 11.00)"),
                                      QStringLiteral("US legal (8.50 x 14.00)")};
    return names;
}

bool marginsFit(const PaperSize &page, double left, double right, double top, double bottom)
{
    // Margins that just meet do not fit: 4.25 and 4.25 on a page 8.5 wide leave no text width.
    return left + right < page.width && top + bottom < page.height;
}

QString formatLength(double inches)
{
    return QLocale().toString(inches, 'f', 2);
}

double readLength(const QString &text)
{
    bool ok = false;
    const double value = QLocale().toDouble(text.trimmed(), &ok);
    return ok ? value : 0.0;
}

} // namespace pagemargins
