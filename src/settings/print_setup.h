#pragma once

#include <QSizeF>
#include <QString>

#include <optional>

class QPageLayout;

// The stored page-setup text (`gThePrintSettings`): the page as "Key=Value" pairs separated
// by ";", lengths in points, e.g.
//   "Width=595.276;Height=841.89;Orientation=Portrait;MarginLeft=0;MarginTop=0;MarginRight=0;MarginBottom=0"
// Width and Height are the paper's portrait size; Orientation turns it.
namespace DateiverwaltungUa {

QString printSetupText(const QPageLayout &layout);

// The page layout of a stored text; nullopt when the text names no usable page: a width or
// height missing, not finite or outside 36 to 14400 points, a margin given but not a finite
// length from 0 to 1440 points, or margins that leave no printable area.
std::optional<QPageLayout> pageLayoutFromSetupText(const QString &text);

// The paper of a stored text in inches, turned as stored, measured as printing measures it;
// A4 when the text names no usable page.
QSizeF paperInches(const QString &text);

// The caption of the page-format menu item for a page: "DIN A3" when its height or width
// exceeds 1100 points, else "DIN A4", followed by ", quer" when it is wider than high.
QString pageFormatCaption(const QPageLayout &layout);

} // namespace DateiverwaltungUa
