#include "editor/page_number.h"

#include "core/globals.h"

#include "platform/graphics.h"

void drawPageNumber(platform::Graphics &g, const PageNumberPlace &place, int page, double pageLeft,
                    double pageTop, double scale)
{
    g.setTextFont(globalsModule::FontName.isEmpty() ? QStringLiteral("Arial") : globalsModule::FontName);
    g.setTextSize(12 * scale);
    g.setBold(false);
    g.setItalic(false);
    g.setUnderline(false);
    g.setForeColor(Qt::black);
    const double x = pageLeft + (place.pageWidth - place.rightMargin - 0.75) * 72 * scale;
    const double y = pageTop + (place.pageHeight - place.bottomMargin + 0.15) * 72 * scale;
    g.drawString(QStringLiteral("Seite %1").arg(page + 1), x, y + g.textAscent());
}
