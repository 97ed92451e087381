/*
 * Draws the page number below the text area, setting each font attribute and the colour itself so
 * that nothing drawn before on the same surface shows through. Position and size grow with the
 * scale.
 */
#include "editor/page_number.h"

#include "core/globals.h"
#include "richtext/model/ft_document.h"

#include "platform/graphics.h"

void drawPageNumber(platform::Graphics &g, const FTDocument &document, int page, double scale, const QString &font)
{
    const QString programFont = globalsModule::FontName.isEmpty() ? QStringLiteral("Arial") : globalsModule::FontName;
    g.setTextFont(font.isEmpty() ? programFont : font);
    g.setTextSize(12 * scale);
    g.setBold(false);
    g.setItalic(false);
    g.setUnderline(false);
    g.setForeColor(Qt::black);
    // With a left margin of 1 and a margin width of 6.27 inches at scale 1, 72 * 6.52 = 469.44 is
    // cut to 469.
    const int x = int(scale * 72 * (document.getLeftMargin() + document.getMarginWidth() - 0.75));
    const int y = int(scale * 72 * (document.getTopMargin() + document.getMarginHeight() + 0.15));
    g.drawString(QStringLiteral("Seite %1").arg(page + 1), x, y);
}
