#include "richtext/model/run_advances.h"

#include "richtext/model/ft_utilities.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {

// The shaper adds advances in fixed-point steps of 1/64 point.
constexpr int runAdvancesStepsPerPoint = 64;
// A value the shaper did not give in whole steps.
constexpr qint64 runAdvancesNoSteps = std::numeric_limits<qint64>::min();

bool runAdvancesTablesUsed = true;

// The widest advance of a character a table holds, in steps: a range of the longest the table
// serves, its advances and pair adjustments (a pair where two runs are joined too), stays
// within 32 bits.
constexpr qint64 runAdvancesWidestCharacter =
    std::numeric_limits<qint32>::max() / RunAdvances::longestRange - 2 * std::numeric_limits<qint16>::max();

qint64 stepsBeyondWholePoint(qint64 steps)
{
    return ((steps % runAdvancesStepsPerPoint) + runAdvancesStepsPerPoint) % runAdvancesStepsPerPoint;
}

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

// The values looked up last in front of a hash table, one slot per key hash: a text repeats
// a few letters and pairs over and over.
template <typename Key, typename Value, int slotBits>
class RecentValues {
public:
    const Value *find(Key key) const
    {
        const Slot &slot = slots_[slotOf(key)];
        return slot.used && slot.key == key ? &slot.value : nullptr;
    }
    void keep(Key key, const Value &value) { slots_[slotOf(key)] = {key, true, value}; }

private:
    struct Slot {
        Key key{};
        bool used = false;
        Value value{};
    };
    static std::size_t slotOf(Key key) { return (quint32(key) * 0x9e3779b1u) >> (32 - slotBits); }

    std::array<Slot, std::size_t(1) << slotBits> slots_{};
};

// The advances of single characters and the adjustments of character pairs measured in one
// font so far, in steps, each with whether it adds up in any text without measuring the text
// (the font shapes the characters alone, see FTUtilities::shapesAlone).
class RunAdvancesFontTable {
public:
    struct Steps {
        qint64 steps = 0;
        bool alone = false;
    };

    explicit RunAdvancesFontTable(const RunAdvances::Font &font) : font_(font) {}

    Steps advance(char16_t c)
    {
        if (const Steps *recent = recentSingles_.find(c))
            return *recent;
        auto found = singles_.constFind(c);
        if (found == singles_.constEnd())
            found = singles_.insert(c, {steps(QString(QChar(c))), FTUtilities::shapesAlone(c, font_.name, font_.bold, font_.italic)});
        recentSingles_.keep(c, found.value());
        return found.value();
    }

    Steps pairAdjustment(char16_t a, char16_t b)
    {
        const quint32 key = (quint32(a) << 16) | b;
        if (const Steps *recent = recentPairs_.find(key))
            return *recent;
        auto found = pairs_.constFind(key);
        if (found == pairs_.constEnd()) {
            const QChar both[2] = {QChar(a), QChar(b)};
            const qint64 pair = steps(QString(both, 2));
            const Steps first = advance(a);
            const Steps second = advance(b);
            const bool whole =
                pair != runAdvancesNoSteps && first.steps != runAdvancesNoSteps && second.steps != runAdvancesNoSteps;
            const qint64 adjustment = whole ? pair - first.steps - second.steps : runAdvancesNoSteps;
            const bool alone = whole && first.alone && second.alone && kernedAsInLatinText(a, b, adjustment);
            found = pairs_.insert(key, {adjustment, alone});
        }
        recentPairs_.keep(key, found.value());
        return found.value();
    }

    qint64 steps(const QString &text) const
    {
        return runAdvancesSteps(
            FTUtilities::getUnroundedStringWidth(text, font_.name, font_.size, font_.bold, font_.italic));
    }

private:
    // Two common characters (spaces, digits, signs) measured alone are shaped as common
    // script, among Latin letters as Latin, which a font may kern differently: measured after
    // a Latin letter the pair must come out the same.
    bool kernedAsInLatinText(char16_t a, char16_t b, qint64 adjustment)
    {
        if (QChar(a).script() != QChar::Script_Common || QChar(b).script() != QChar::Script_Common)
            return true;
        const auto letter = latinLetter();
        if (!letter)
            return false;
        const QChar withPair[3] = {QChar(*letter), QChar(a), QChar(b)};
        const qint64 both = steps(QString(withPair, 3));
        const qint64 first = steps(QString(withPair, 2));
        return both != runAdvancesNoSteps && first != runAdvancesNoSteps
            && both - first == advance(b).steps + adjustment;
    }

    // A Latin letter the font shapes alone, if it has one.
    std::optional<char16_t> latinLetter()
    {
        for (const char16_t c : u"nxoH") {
            if (c != 0 && advance(c).alone)
                return c;
        }
        return std::nullopt;
    }

    RunAdvances::Font font_;
    QHash<char16_t, Steps> singles_;
    QHash<quint32, Steps> pairs_;
    RecentValues<char16_t, Steps, 9> recentSingles_;
    RecentValues<quint32, Steps, 12> recentPairs_;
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
    if (!runAdvancesTablesUsed || text.isEmpty())
        return nullptr;
    RunAdvancesFontTable &table = runAdvancesFontTable(font);
    auto result = std::make_shared<RunAdvances>();
    const qsizetype n = text.size();
    result->prefix_.resize(n + 1);
    result->pairs_.resize(n + 1);
    result->prefix_[0] = 0;
    qint64 sum = 0;
    bool alone = true;
    const QChar *characters = text.constData();
    if (!isAdditiveCharacter(characters[0].unicode()))
        return nullptr;
    for (qsizetype i = 1; i <= n; ++i) {
        if (i < n && !isAdditiveCharacter(characters[i].unicode()))
            return nullptr;
        const RunAdvancesFontTable::Steps advance = table.advance(characters[i - 1].unicode());
        const RunAdvancesFontTable::Steps pair =
            i < n ? table.pairAdjustment(characters[i - 1].unicode(), characters[i].unicode()) : RunAdvancesFontTable::Steps{0, true};
        if (advance.steps == runAdvancesNoSteps || pair.steps == runAdvancesNoSteps)
            return nullptr;
        if (std::abs(advance.steps) > runAdvancesWidestCharacter || std::abs(pair.steps) > std::numeric_limits<qint16>::max())
            return nullptr;
        sum += advance.steps;
        result->prefix_[i] = static_cast<quint32>(sum);
        result->pairs_[i] = static_cast<qint16>(pair.steps);
        sum += pair.steps;
        alone = alone && advance.alone && pair.alone;
    }
    result->pairs_[0] = 0;
    // A text the font shapes character by character adds up; any other must be measured:
    // each piece the shaper shapes whole must add up (the pieces overlap by a character, so
    // every pair lies inside one of them).
    result->alone_ = alone;
    if (alone)
        return result;
    for (int first = 1;;) {
        const int last = std::min(first + RunAdvances::longestRange - 1, int(n));
        if (result->steps(first, last) != table.steps(text.mid(first - 1, last - first + 1)))
            return nullptr;
        if (last == n)
            return result;
        first = last;
    }
}

std::shared_ptr<const RunAdvances> RunAdvances::joined(const RunAdvances &a, int first, int length, const RunAdvances &b,
                                                      int from, int count, const QString &text, const Font &font)
{
    if (!runAdvancesTablesUsed || !a.alone_ || !b.alone_ || length <= 0 || count <= 0 || first < 0 || from < 0
        || first + length > a.length() || from + count > b.length() || text.size() != length + count)
        return nullptr;
    const RunAdvancesFontTable::Steps seam =
        runAdvancesFontTable(font).pairAdjustment(text.at(length - 1).unicode(), text.at(length).unicode());
    if (!seam.alone || seam.steps == runAdvancesNoSteps || std::abs(seam.steps) > std::numeric_limits<qint16>::max())
        return nullptr;
    auto result = std::make_shared<RunAdvances>();
    result->alone_ = true;
    result->prefix_.resize(length + count + 1);
    result->pairs_.resize(length + count + 1);
    for (int i = 0; i <= length; ++i) {
        result->prefix_[i] = static_cast<quint32>(a.steps(first + 1, first + i));
        result->pairs_[i] = a.pairs_[first + i];
    }
    result->pairs_[0] = 0;
    result->pairs_[length] = static_cast<qint16>(seam.steps);
    const quint32 ahead = result->prefix_[length] + static_cast<quint32>(seam.steps);
    for (int j = 1; j <= count; ++j) {
        result->prefix_[length + j] = ahead + static_cast<quint32>(b.steps(from + 1, from + j));
        result->pairs_[length + j] = j < count ? b.pairs_[from + j] : 0;
    }
    return result;
}

qint64 RunAdvances::steps(int first, int last) const
{
    if (last < first)
        return 0;
    // The sums wrap around past 32 bits; a range they serve is narrow enough that its width,
    // their difference, comes out whole.
    return static_cast<qint32>(prefix_[last] - prefix_[first - 1] - static_cast<quint32>(pairs_[first - 1]));
}

std::optional<double> RunAdvances::roughWidth(int first, int last) const
{
    if (last - first + 1 > RunAdvances::longestRange)
        return std::nullopt;
    const qint64 s = steps(first, last);
    return double((s - stepsBeyondWholePoint(s)) / runAdvancesStepsPerPoint);
}

std::optional<double> RunAdvances::flooredWidth(int first, int last) const
{
    if (last - first + 1 > RunAdvances::longestRange)
        return std::nullopt;
    // Within a step of a whole point, the rounding is left to the exact measure.
    const qint64 beyond = stepsBeyondWholePoint(steps(first, last));
    if (beyond <= 1 || beyond == runAdvancesStepsPerPoint - 1)
        return std::nullopt;
    return roughWidth(first, last);
}
