#include "richtext/model/run_widths.h"

#include "richtext/model/font_names.h"
#include "richtext/model/ft_utilities.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace {

constexpr int runWidthsRangeLimit = 4096;   // a long run's ranges are dropped beyond this many
// A run longer than this many characters has its advance table measured for this many at a
// time, from the first character asked for on: composition walks through it line by line, and
// a table of the whole would take six bytes a character of a word of millions at once.
constexpr int runWidthsWindow = 16 * RunAdvances::longestRange;

quint64 runWidthsKey(int first, int last)
{
    return (static_cast<quint64>(static_cast<quint32>(first)) << 32) + static_cast<quint32>(last);
}

bool runWidthsSameFont(const RunAdvances::Font &a, const RunAdvances::Font &b)
{
    return a.size == b.size && a.bold == b.bold && a.italic == b.italic && a.name == b.name;
}

constexpr quint32 runWidthsFontNameLimit = 1U << 29;   // numbers a kept whole width can hold

} // namespace

double RunWidths::width(const QString &text, int first, int last, const RunAdvances::Font &font)
{
    return measure(text, first, last, font, &RunAdvances::flooredWidth);
}

double RunWidths::roughWidth(const QString &text, int first, int last, const RunAdvances::Font &font)
{
    return measure(text, first, last, font, &RunAdvances::roughWidth);
}

double RunWidths::measure(const QString &text, int first, int last, const RunAdvances::Font &font, TableWidth fromTable)
{
    if (wholeAnswers(first, last, font))
        return wholeWidth_;
    if (const auto width = fromSharedTable(first, last, font, fromTable))
        return *width;
    Measured &m = measuredIn(font);
    // A table of another part of the text (a window, or the run this one is a part of) gives
    // way to one of this part.
    if (!m.advancesMeasured
        || (!m.covers(m.offset, first, last) && (m.advances || text.size() > runWidthsWindow)))
        measureTable(m, text, first);
    if (m.advances && m.covers(m.offset, first, last)) {
        if (const auto width = (*m.advances.*fromTable)(m.offset + first, m.offset + last))
            return *width;
    }
    const quint64 key = runWidthsKey(first, last);
    const auto found = m.ranges.constFind(key);
    if (found != m.ranges.constEnd())
        return found.value();
    const double width = std::floor(FTUtilities::getUnroundedStringWidth(text.mid(first - 1, last - first + 1), font.name,
                                                                         font.size, font.bold, font.italic));
    if (m.ranges.size() >= runWidthsRangeLimit)
        m.ranges.clear();
    m.ranges.insert(key, width);
    return width;
}

bool RunWidths::wholeAnswers(int first, int last, const RunAdvances::Font &font) const
{
    return wholeLength_ > 0 && first == 1 && last == wholeLength_ && wholeFontSize_ == font.size
        && bool(wholeBold_) == font.bold && bool(wholeItalic_) == font.italic
        && wholeFontName_ == fontName(font.name).number;
}

std::optional<double> RunWidths::fromSharedTable(int first, int last, const RunAdvances::Font &font,
                                                 TableWidth fromTable) const
{
    if (!measured_)
        return std::nullopt;
    for (const Measured &m : *measured_) {
        if (m.used && runWidthsSameFont(m.font, font)) {
            const int offset = m.offset + dropped_;
            if (m.advances && m.covers(offset, first, last))
                return (*m.advances.*fromTable)(offset + first, offset + last);
            return std::nullopt;
        }
    }
    return std::nullopt;
}

RunWidths::Slots &RunWidths::ownSlots()
{
    if (!measured_)
        measured_ = std::make_shared<Slots>();
    else if (measured_.use_count() > 1)
        measured_ = std::make_shared<Slots>(*measured_);
    if (part_) {
        for (Measured &m : *measured_) {
            m.offset += dropped_;
            m.ranges.clear();
            if (!m.advances)
                m.advancesMeasured = false;
        }
        dropped_ = 0;
        part_ = false;
    }
    return *measured_;
}

RunWidths::Measured &RunWidths::measuredIn(const RunAdvances::Font &font)
{
    Slots &measured = ownSlots();
    const auto same = [&font](const Measured &m) { return m.used && runWidthsSameFont(m.font, font); };
    if (same(measured[0]))
        return measured[0];
    std::swap(measured[0], measured[1]);
    if (!same(measured[0]))
        measured[0] = Measured{font, nullptr, {}, 0, 0, true, false};
    return measured[0];
}

RunWidths RunWidths::joined(const RunWidths &front, const QString &frontText, const RunWidths &back,
                            const QString &backText)
{
    // The fonts either run has a table in (the front's first), at most as many as are kept.
    std::vector<RunAdvances::Font> fonts;
    for (const RunWidths *side : {&front, &back}) {
        for (const Measured &m : side->measured_ ? *side->measured_ : Slots{}) {
            const bool known = std::any_of(fonts.begin(), fonts.end(),
                                           [&m](const RunAdvances::Font &f) { return runWidthsSameFont(f, m.font); });
            if (m.used && m.advances && !known && fonts.size() < std::tuple_size_v<Slots>)
                fonts.push_back(m.font);
        }
    }
    RunWidths result;
    if (fonts.empty())
        return result;
    const QString text = frontText + backText;
    auto measured = std::make_shared<Slots>();
    std::size_t kept = 0;
    for (const RunAdvances::Font &font : fonts) {
        // A run without a table in the font has its own text measured (the text pasted in
        // front of a long one).
        const auto [a, first] = front.tableIn(font, frontText);
        const auto [b, from] = back.tableIn(font, backText);
        if (!a || !b)
            continue;
        if (auto table = RunAdvances::joined(*a, first, int(frontText.size()), *b, from, int(backText.size()), text, font))
            (*measured)[kept++] = Measured{font, table, {}, 0, table->length(), true, true};
    }
    if (kept > 0)
        result.measured_ = std::move(measured);
    return result;
}

std::pair<std::shared_ptr<const RunAdvances>, int> RunWidths::tableIn(const RunAdvances::Font &font,
                                                                      const QString &text) const
{
    if (measured_) {
        for (const Measured &m : *measured_) {
            if (m.used && m.advances && runWidthsSameFont(m.font, font))
                return {m.advances, m.offset + dropped_};
        }
    }
    // A text longer than a window has its table measured in windows, which join nothing.
    return {text.size() <= runWidthsWindow ? RunAdvances::measure(text, font) : nullptr, 0};
}

void RunWidths::measureTable(Measured &m, const QString &text, int first)
{
    const bool whole = text.size() <= runWidthsWindow;
    const int start = whole ? 0 : first - 1;
    m.advances = RunAdvances::measure(whole ? text : text.mid(start, runWidthsWindow), m.font);
    m.advancesMeasured = true;
    m.offset = -start;
    m.covered = static_cast<int>(std::min<qsizetype>(text.size() - start, whole ? text.size() : runWidthsWindow));
}

void RunWidths::release(const QString &text, int length, const RunAdvances::Font &font)
{
    // A text longer than the shaper shapes in one piece is as long as no line: its whole
    // width, which only shaping all of it gives, is measured when something asks for it.
    if (length <= 0 || length > RunAdvances::longestRange) {
        clear();
        return;
    }
    const double whole = width(text, 1, length, font);
    clear();
    const quint32 name = fontName(font.name).number;
    if (name >= runWidthsFontNameLimit || whole > std::numeric_limits<int>::max())
        return;
    wholeFontSize_ = font.size;
    wholeWidth_ = static_cast<int>(whole);
    wholeLength_ = length;
    wholeFontName_ = name;
    wholeBold_ = font.bold;
    wholeItalic_ = font.italic;
}

void RunWidths::clear()
{
    measured_.reset();
    forgetWhole();
    dropped_ = 0;
    part_ = false;
}

void RunWidths::keepPart(int dropped)
{
    forgetWhole();
    if (!measured_)
        return;
    dropped_ += dropped;
    part_ = true;
}
