// Measuring, line fitting, painting and tab splitting of a text run.
#include "richtext/model/ft_style_run.h"

#include "richtext/model/ft_tab.h"
#include "richtext/model/ft_utilities.h"
#include "richtext/model/rich_text_control.h"

#include "platform/graphics.h"

#include <cmath>
#include <compare>

// The cached ascent and height hold for one scale only, so both getters call this before they look
// at the cache. Going from scale 1 to 2 drops the values and records 2.
void FTStyleRun::checkScale(double scale)
{
    if (textCacheScale != scale) {
        reset();
        textCacheScale = scale;
    }
}

double FTStyleRun::Event_Ascent(double scale)
{
    checkScale(scale);
    // A value of -1 or less marks the ascent as not measured yet; the height uses the same mark.
    if (textAscent_ <= -1)
        textAscent_ = FTUtilities::getStringAscent(*this, scale);
    return textAscent_;
}

double FTStyleRun::Event_Height(double scale)
{
    checkScale(scale);
    if (textHeight_ <= -1)
        textHeight_ = FTUtilities::getStringHeight(*this, scale);
    return textHeight_;
}

RunAdvances::Font FTStyleRun::measuringFont(double scale) const
{
    // The scaled size stays fractional: 11 at scale 1.5 is measured as 16.5.
    return {font(), fontSize() * scale, bold, italic};
}

double FTStyleRun::lookupWidth(int first, int last, double scale)
{
    return widths_.width(text_, first, last, measuringFont(scale));
}

double FTStyleRun::Event_Width(double scale, double x)
{
    (void)x;
    // Character positions count from 1 and include both ends. Unlike a tab, text is equally wide
    // wherever it starts, so x plays no part.
    return lookupWidth(1, length_, scale);
}

double FTStyleRun::getRoughWidth(int first, int last)
{
    return partWidth(first, last, 1.0, true);
}

void FTStyleRun::releaseMeasurements()
{
    widths_.release(text_, length_, measuringFont(1.0));
}

double FTStyleRun::Event_PartialWidth(int first, int last, double scale, double x)
{
    (void)x;
    return partWidth(first, last, scale, false);
}

double FTStyleRun::partWidth(int first, int last, double scale, bool rough)
{
    // Only the part of the range that lies inside the run is measured.
    const int from = std::max(first, 1);
    const int to = std::min(last, length_);
    // In a run of 5 characters, 0..9 is cut to 1..5, while 7..9 leaves nothing and measures 0.
    if (to < from)
        return 0;
    return rough ? widths_.roughWidth(text_, from, to, measuringFont(scale)) : lookupWidth(from, to, scale);
}

void FTStyleRun::Event_ScaleChanged()
{
    reset();
}

double FTStyleRun::getOriginalAscent(double scale)
{
    const int saved = fontSize();
    // The measuring function takes the size from the run itself, so the original size is put in
    // for the call and the current one is put back afterwards. The cached ascent is not used, as
    // it belongs to the current size.
    setFontSize(static_cast<int>(originalFontSize_));
    const int ascent = FTUtilities::getStringAscent(*this, scale);
    setFontSize(saved);
    return ascent;
}

double FTStyleRun::getOriginalDescent(double scale)
{
    const int saved = fontSize();
    setFontSize(static_cast<int>(originalFontSize_));
    // Descent is what the height leaves below the ascent, truncated: a height of 14.6 and an
    // ascent of 11 give 3.
    const int descent = static_cast<int>(FTUtilities::getStringHeight(*this, scale)
                                         - FTUtilities::getStringAscent(*this, scale));
    setFontSize(saved);
    return descent;
}

// Finds the last character of a line that starts at first and is width wide, measured at scale 1.
// The answer is never before first, even if that character is too wide, so a caller filling lines
// always moves on.
int FTStyleRun::seekEndPosition(int first, int width)
{
    if (width <= 0)
        return first;
    const int n = length_;
    // The first guess scales the width of the rest of the run, or of as much of it as the
    // shaper measures in one piece: a longer rest would be shaped whole for every line.
    const int sampled = std::min(n, first + RunAdvances::longestRange - 1);
    const double total = getRoughWidth(first, sampled);
    int p = n;
    // With first 1, sampled 100, a total of 495 and a width of 200, the guess is 1 + round(99 *
    // 200 / 495) = 41. A total of 0 leaves the guess at the end of the run.
    if (total > 0)
        p = first + static_cast<int>(std::round((sampled - first) * (width / total)));
    // std::clamp needs ordered bounds, hence the max for a first beyond the end of the run.
    p = std::clamp(p, first, std::max(first, n));
    // How the width of characters first..last compares with the line's: a rough width more
    // than a point off decides it without the exact width, which may mean shaping the range.
    const auto compared = [&](int last) -> std::partial_ordering {
        const double rough = getRoughWidth(first, last);
        if (rough > width + 1)
            return std::partial_ordering::greater;
        if (rough < width - 1)
            return std::partial_ordering::less;
        return getWidth(first, last, 1.0, 0.0) <=> double(width);
    };
    const std::partial_ordering atGuess = compared(p);
    // The guess was short, so the range grows one character at a time; if all the rest fits, p
    // ends at n.
    if (atGuess < 0) {
        for (int q = p + 1; q <= n; ++q) {
            if (compared(q) >= 0) {
                p = q - 1;
                break;
            }
            p = q;
        }
    } else if (atGuess > 0) {
        int q = p - 1;
        for (; q >= first; --q) {
            if (compared(q) <= 0)
                break;
        }
        p = q;   // first - 1 when not even the first character fits
    }
    // Index p is the character after position p, since positions count from 1. Spaces at the break
    // stay on this line even beyond its width: "ab  cd" with p = 2 gives 4.
    while (p + 1 <= text_.size() && text_.at(p) == u' ')
        ++p;
    return std::max(p, first);
}

std::vector<std::shared_ptr<FTObject>> FTStyleRun::splitOnTabs()
{
    std::vector<std::shared_ptr<FTObject>> items;
    if (!text_.contains(u'\t')) {
        // The result holds a copy even when there is nothing to split, so it is never empty and
        // never contains this run itself.
        items.push_back(clone());
        return items;
    }
    // Empty pieces are kept: "a\t\tb" becomes a, tab, empty run, tab, b. Each piece is cloned
    // first and then given its text, which preserves the formatting.
    const QStringList pieces = text_.split(u'\t');
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        auto piece = std::static_pointer_cast<FTStyleRun>(clone());
        piece->setText(pieces[i], -1);
        items.push_back(piece);
        if (i + 1 < pieces.size())
            items.push_back(std::make_shared<FTTab>(parentControl, true));
    }
    return items;
}

void FTStyleRun::Event_PaintBackground(platform::Graphics &g, int x, int y, int left, int right,
                                       double top, double lineHeight, bool printing,
                                       double scale)
{
    (void)y;
    (void)left;
    // The selection goes on after the object's own background, so it lies on top.
    drawObjectBackground(g, x, right, top, lineHeight, printing, scale);
    drawSelectedBackground(g, x, right, top, lineHeight, printing);
}

void FTStyleRun::Event_PaintForeground(platform::Graphics &g, int x, int y, int left, int right,
                                       double beforeSpace, double afterSpace, bool printing,
                                       double scale)
{
    (void)left;
    (void)right;
    (void)beforeSpace;
    (void)afterSpace;
    const double s = printing ? scale : requireControl(*this).getDisplayScale();
    // y grows downwards. At y = 100, an original ascent of 10 raises the text to 97, and an
    // original descent of 4 lowers it to 102.
    if (scriptLevel > 0)
        y = static_cast<int>(y - 0.3 * getOriginalAscent(s));
    else if (scriptLevel < 0)
        y = static_cast<int>(y + 0.7 * getOriginalDescent(s));
    // The width serves only the lines and the mark, so plain text is drawn without measuring it.
    const double w = (underline || marked || strikeThrough) ? getWidth(s, 0.0) : 0;
    drawUnderline(g, static_cast<int>(w), x, y, printing, s);
    drawMark(g, static_cast<int>(w), x, y, printing, s);
    g.setTextFont(font());
    g.setBold(bold);
    g.setItalic(italic);
    // drawUnderline handles the line under the text, so the font's own underline stays off.
    g.setUnderline(false);
    g.setForeColor(textColor);
    g.setTextSize(fontSize() * s);
    g.drawString(text_, x, y);
    drawStrikethrough(g, static_cast<int>(w), x, y, printing, s);
}
