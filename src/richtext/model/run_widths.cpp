#include "richtext/model/run_widths.h"

#include "richtext/model/ft_utilities.h"

#include <cmath>
#include <utility>

namespace {

constexpr int runWidthsRangeLimit = 4096;   // a long run's ranges are dropped beyond this many

quint64 runWidthsKey(int first, int last)
{
    return (static_cast<quint64>(static_cast<quint32>(first)) << 32) + static_cast<quint32>(last);
}

} // namespace

RunWidths::RunWidths(const RunWidths &other)
    : measured_(other.measured_ ? std::make_unique<Slots>(*other.measured_) : nullptr)
{
}

RunWidths &RunWidths::operator=(const RunWidths &other)
{
    if (this != &other)
        measured_ = other.measured_ ? std::make_unique<Slots>(*other.measured_) : nullptr;
    return *this;
}

RunWidths::~RunWidths() = default;

double RunWidths::width(const QString &text, int first, int last, const RunAdvances::Font &font)
{
    Measured &m = measuredIn(font);
    if (!m.advancesMeasured) {
        m.advances = RunAdvances::measure(text, font);
        m.advancesMeasured = true;
        m.offset = 0;
    }
    if (m.advances && m.offset + last <= m.advances->length()) {
        if (const auto width = m.advances->flooredWidth(m.offset + first, m.offset + last))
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

RunWidths::Measured &RunWidths::measuredIn(const RunAdvances::Font &font)
{
    if (!measured_)
        measured_ = std::make_unique<Slots>();
    Slots &measured = *measured_;
    const auto same = [&font](const Measured &m) {
        return m.used && m.font.size == font.size && m.font.bold == font.bold && m.font.italic == font.italic
            && m.font.name == font.name;
    };
    if (same(measured[0]))
        return measured[0];
    std::swap(measured[0], measured[1]);
    if (!same(measured[0]))
        measured[0] = Measured{font, nullptr, {}, 0, true, false};
    return measured[0];
}

void RunWidths::clear()
{
    measured_.reset();
}

void RunWidths::keepPart(int dropped)
{
    if (!measured_)
        return;
    for (Measured &m : *measured_) {
        m.offset += dropped;
        m.ranges.clear();
        if (!m.advances)
            m.advancesMeasured = false;
    }
}
