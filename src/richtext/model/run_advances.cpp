#include "richtext/model/run_advances.h"

#include "richtext/model/ft_utilities.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace {

// A rounded-down width is taken from the table only when the unrounded width lies farther
// than this from a whole point (the shaper's fixed-point step is 1/64 point).
constexpr double runAdvancesRoundingMargin = 1.5 / 64;

bool runAdvancesTablesUsed = true;

bool isAdditiveCharacter(char16_t c)
{
    return (c >= 0x20 && c <= 0x7e) || (c >= 0xa0 && c < 0x300 && c != 0xad)
        || (c >= 0x370 && c < 0x500) || (c >= 0x2010 && c <= 0x2027) || (c >= 0x2030 && c <= 0x205e)
        || (c >= 0x20a0 && c <= 0x20c0);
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
// font so far.
class RunAdvancesFontTable {
public:
    explicit RunAdvancesFontTable(const RunAdvances::Font &font) : font_(font) {}

    double advance(char16_t c)
    {
        auto found = singles_.constFind(c);
        if (found == singles_.constEnd())
            found = singles_.insert(c, measure(QString(QChar(c))));
        return found.value();
    }

    double pairAdjustment(char16_t a, char16_t b)
    {
        const quint32 key = (quint32(a) << 16) | b;
        auto found = pairs_.constFind(key);
        if (found == pairs_.constEnd()) {
            const QChar both[2] = {QChar(a), QChar(b)};
            found = pairs_.insert(key, measure(QString(both, 2)) - advance(a) - advance(b));
        }
        return found.value();
    }

    double measure(const QString &text) const
    {
        return FTUtilities::getUnroundedStringWidth(text, font_.name, font_.size, font_.bold, font_.italic);
    }

private:
    RunAdvances::Font font_;
    QHash<char16_t, double> singles_;
    QHash<quint32, double> pairs_;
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
    if (!runAdvancesTablesUsed || text.isEmpty() || !std::all_of(text.cbegin(), text.cend(), [](QChar c) { return isAdditiveCharacter(c.unicode()); }))
        return nullptr;
    RunAdvancesFontTable &table = runAdvancesFontTable(font);
    auto result = std::make_shared<RunAdvances>();
    const qsizetype n = text.size();
    result->advances_.resize(n + 1);
    result->pairs_.resize(n + 1);
    result->advances_[0] = 0;
    result->pairs_[0] = 0;
    double advances = 0;
    double pairs = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text.at(i).unicode();
        if (i > 0)
            pairs += table.pairAdjustment(text.at(i - 1).unicode(), c);
        advances += table.advance(c);
        result->advances_[i + 1] = advances;
        result->pairs_[i + 1] = pairs;
    }
    if (result->width(1, int(n)) != table.measure(text))
        return nullptr;
    return result;
}

double RunAdvances::width(int first, int last) const
{
    if (last < first)
        return 0;
    return advances_[last] - advances_[first - 1] + pairs_[last] - pairs_[first];
}

std::optional<double> RunAdvances::flooredWidth(int first, int last) const
{
    const double w = width(first, last);
    const double floored = std::floor(w);
    if (w - floored < runAdvancesRoundingMargin || floored + 1 - w < runAdvancesRoundingMargin)
        return std::nullopt;
    return floored;
}
