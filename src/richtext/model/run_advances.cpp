#include "richtext/model/run_advances.h"

#include "richtext/model/ft_utilities.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The shaper adds advances in fixed-point steps of 1/64 point.
constexpr int runAdvancesStepsPerPoint = 64;
// The shaper cuts a longer text into pieces of this many characters and adjusts no pair
// across a cut, so a longer range is measured by the shaper itself.
constexpr int runAdvancesLongestRange = 4096;
// A value the shaper did not give in whole steps.
constexpr qint64 runAdvancesNoSteps = std::numeric_limits<qint64>::min();

bool runAdvancesTablesUsed = true;

bool isAdditiveCharacter(char16_t c)
{
    return (c >= 0x20 && c <= 0x7e) || (c >= 0xa0 && c < 0x300 && c != 0xad) || (c >= 0x370 && c < 0x483)
        || (c >= 0x48a && c < 0x500) || (c >= 0x2010 && c <= 0x2027) || (c >= 0x2030 && c <= 0x205e)
        || (c >= 0x20a0 && c <= 0x20c0);
}

qint64 runAdvancesSteps(double points)
{
    const double steps = points * runAdvancesStepsPerPoint;
    if (!std::isfinite(steps) || std::abs(steps) > std::numeric_limits<qint32>::max() || steps != std::round(steps))
        return runAdvancesNoSteps;
    return static_cast<qint64>(steps);
}

struct RunAdvancesFontKey {
    QString name;
    double size;
    bool bold;
    bool italic;
    bool operator==(const RunAdvancesFontKey &) const = default;
};

size_t qHash(const RunAdvancesFontKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.name, key.size, key.bold, key.italic);
}

// The advances of single characters and the adjustments of character pairs measured in one
// font so far, in steps.
class RunAdvancesFontTable {
public:
    explicit RunAdvancesFontTable(const RunAdvances::Font &font) : font_(font) {}

    qint64 advance(char16_t c)
    {
        auto found = singles_.constFind(c);
        if (found == singles_.constEnd())
            found = singles_.insert(c, steps(QString(QChar(c))));
        return found.value();
    }

    qint64 pairAdjustment(char16_t a, char16_t b)
    {
        const quint32 key = (quint32(a) << 16) | b;
        auto found = pairs_.constFind(key);
        if (found == pairs_.constEnd()) {
            const QChar both[2] = {QChar(a), QChar(b)};
            const qint64 pair = steps(QString(both, 2));
            const qint64 first = advance(a);
            const qint64 second = advance(b);
            const bool whole = pair != runAdvancesNoSteps && first != runAdvancesNoSteps && second != runAdvancesNoSteps;
            found = pairs_.insert(key, whole ? pair - first - second : runAdvancesNoSteps);
        }
        return found.value();
    }

    qint64 steps(const QString &text) const
    {
        return runAdvancesSteps(
            FTUtilities::getUnroundedStringWidth(text, font_.name, font_.size, font_.bold, font_.italic));
    }

private:
    RunAdvances::Font font_;
    QHash<char16_t, qint64> singles_;
    QHash<quint32, qint64> pairs_;
};

RunAdvancesFontTable &runAdvancesFontTable(const RunAdvances::Font &font)
{
    thread_local QHash<RunAdvancesFontKey, std::shared_ptr<RunAdvancesFontTable>> tables;
    const RunAdvancesFontKey key{font.name, font.size, font.bold, font.italic};
    auto found = tables.constFind(key);
    if (found == tables.constEnd()) {
        if (tables.size() >= 64)
            tables.clear();
        found = tables.insert(key, std::make_shared<RunAdvancesFontTable>(font));
    }
    return *found.value();
}

} // namespace

void RunAdvances::setTablesUsed(bool used)
{
    runAdvancesTablesUsed = used;
}

std::shared_ptr<const RunAdvances> RunAdvances::measure(const QString &text, const Font &font)
{
    if (!runAdvancesTablesUsed || text.isEmpty()
        || !std::all_of(text.cbegin(), text.cend(), [](QChar c) { return isAdditiveCharacter(c.unicode()); }))
        return nullptr;
    RunAdvancesFontTable &table = runAdvancesFontTable(font);
    auto result = std::make_shared<RunAdvances>();
    const qsizetype n = text.size();
    result->prefix_.resize(n + 1);
    result->pairs_.resize(n + 1);
    result->prefix_[0] = 0;
    qint64 sum = 0;
    for (qsizetype i = 1; i <= n; ++i) {
        const qint64 advance = table.advance(text.at(i - 1).unicode());
        const qint64 pair = i < n ? table.pairAdjustment(text.at(i - 1).unicode(), text.at(i).unicode()) : 0;
        if (advance == runAdvancesNoSteps || pair == runAdvancesNoSteps)
            return nullptr;
        sum += advance;
        if (std::abs(sum) > std::numeric_limits<qint32>::max() || std::abs(pair) > std::numeric_limits<qint16>::max())
            return nullptr;
        result->prefix_[i] = static_cast<qint32>(sum);
        result->pairs_[i] = static_cast<qint16>(pair);
        sum += pair;
    }
    result->pairs_[0] = 0;
    // Each piece the shaper shapes whole must add up; the pieces overlap by a character, so
    // every pair lies inside one of them.
    for (int first = 1;;) {
        const int last = std::min(first + runAdvancesLongestRange - 1, int(n));
        if (result->steps(first, last) != table.steps(text.mid(first - 1, last - first + 1)))
            return nullptr;
        if (last == n)
            return result;
        first = last;
    }
}

qint64 RunAdvances::steps(int first, int last) const
{
    if (last < first)
        return 0;
    return qint64(prefix_[last]) - prefix_[first - 1] - pairs_[first - 1];
}

std::optional<double> RunAdvances::flooredWidth(int first, int last) const
{
    if (last - first + 1 > runAdvancesLongestRange)
        return std::nullopt;
    // Within a step of a whole point, the rounding is left to the exact measure.
    const qint64 s = steps(first, last);
    const qint64 beyond = ((s % runAdvancesStepsPerPoint) + runAdvancesStepsPerPoint) % runAdvancesStepsPerPoint;
    if (beyond <= 1 || beyond == runAdvancesStepsPerPoint - 1)
        return std::nullopt;
    return double((s - beyond) / runAdvancesStepsPerPoint);
}
