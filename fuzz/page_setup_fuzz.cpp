// The stored page-setup text: a usable page comes out with finite sizes and margins, and its
// text written again reads back as the same page.

#include "support/fuzz_application.h"
#include "support/fuzz_files.h"

#include "settings/print_setup.h"

#include <QPageLayout>
#include <QRectF>

#include <cmath>

using fuzzing::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ensureFuzzApplication("page_setup_fuzz");

    const std::optional<QPageLayout> layout = DateiverwaltungUa::pageLayoutFromSetupText(fuzzing::inputText(data, size));
    if (!layout)
        return 0;
    const QRectF page = layout->fullRectPoints();
    const QMarginsF margins = layout->margins(QPageLayout::Point);
    for (const double value : {page.width(), page.height(), margins.left(), margins.top(), margins.right(), margins.bottom()})
        require(std::isfinite(value) && value >= 0, "sizes and margins are finite");
    require(page.width() > 0 && page.height() > 0, "the page has a size");

    const QString text = DateiverwaltungUa::printSetupText(*layout);
    const std::optional<QPageLayout> again = DateiverwaltungUa::pageLayoutFromSetupText(text);
    require(again.has_value(), "a written page setup reads back");
    require(DateiverwaltungUa::printSetupText(*again) == text, "a written page setup reads back as the same page");
    return 0;
}
