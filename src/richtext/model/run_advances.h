#pragma once

#include <QString>

#include <memory>
#include <optional>
#include <vector>

// The widths of every character range of one text in one font, from a table instead of
// shaping each range again.
//
// Shaping plain text (Latin, Greek, Cyrillic and common punctuation, no control characters)
// adds up: a range is as wide as the advances of its characters, each measured alone, plus the
// adjustment of every neighbouring pair inside it (kerning, or a ligature of two characters).
// Those advances and pair adjustments are measured once per font and kept, and the table holds
// their running sums over the text, so a range's width is two subtractions. Widths are sums of
// the same fixed-point steps the shaper adds, so they come out exactly as measuring the range
// would give them. A text whose whole width does not come out as the shaper's own measure (a
// ligature of three characters, contextual forms, a font without some character) gets no
// table, and its ranges are measured one by one as before.
class RunAdvances {
public:
    struct Font {
        QString name;
        double size = 0;   // points at the scale measured
        bool bold = false;
        bool italic = false;
    };

    // The table of the text, or nullptr when the text does not add up in the font.
    static std::shared_ptr<const RunAdvances> measure(const QString &text, const Font &font);

    // The unrounded width of the characters first..last (1-based, inclusive; 0 when empty).
    double width(int first, int last) const;
    // The width rounded down as ranges are measured, or nothing when the unrounded width lies
    // so close to a whole point that rounding must be left to the exact measure.
    std::optional<double> flooredWidth(int first, int last) const;
    int length() const { return static_cast<int>(advances_.size()) - 1; }
    // With false, measure() makes no tables, so every range is measured alone: the tests
    // compare the two ways.
    static void setTablesUsed(bool used);

private:
    std::vector<double> advances_;   // [i]: advances of characters 1..i, each alone
    std::vector<double> pairs_;      // [i]: adjustments of the pairs inside characters 1..i
};
