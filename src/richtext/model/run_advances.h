#pragma once

#include <QString>
#include <QtGlobal>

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
// their running sums over the text, so a range's width is a few subtractions. The sums are in
// the shaper's own fixed-point steps (1/64 point), so a range comes out exactly as measuring it
// gives it. A text of characters the font shapes alone (no ligature, contextual form or mark
// takes them, see FTUtilities::shapesAlone) adds up by the font's own tables; any other text is
// shaped once whole, and gets no table when it does not add up (a ligature of three
// characters, contextual forms): its ranges are then measured one by one.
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

    // The longest range the shaper shapes in one piece (it cuts a longer text into pieces of
    // this many characters and adjusts no pair across a cut): a longer range is measured by
    // the shaper itself, at the cost of shaping all of it.
    static constexpr int longestRange = 4096;

    // The width of the characters first..last (1-based, inclusive) rounded down to whole
    // points as ranges are measured, or nothing when the range is longer than the shaper
    // shapes in one piece or its unrounded width lies so close to a whole point that rounding
    // is left to the exact measure.
    std::optional<double> flooredWidth(int first, int last) const;
    // The same width rounded down without leaving any rounding to the exact measure: a
    // point off at most, for a guess or a decision that a point does not change; nothing
    // when the range is longer than the shaper shapes in one piece.
    std::optional<double> roughWidth(int first, int last) const;
    int length() const { return static_cast<int>(prefix_.size()) - 1; }
    // The table of the text joined of `a`'s characters first + 1..first + length and `b`'s
    // characters from + 1..from + count (a run joined to the next), made of theirs without
    // measuring either again; nullptr when either is not a table of characters the font shapes
    // alone (they were measured whole: the joined text must be too) or the pair where they
    // meet is not, or the sums outgrow the table.
    static std::shared_ptr<const RunAdvances> joined(const RunAdvances &a, int first, int length, const RunAdvances &b,
                                                     int from, int count, const QString &text, const Font &font);
    // With false, measure() makes no tables, so every range is measured alone: the tests
    // compare the two ways.
    static void setTablesUsed(bool used);

private:
    // The width of characters first..last in the shaper's steps of 1/64 point.
    qint64 steps(int first, int last) const;

    // [i]: advances of characters 1..i and the adjustments of the pairs among them
    // (characters 1..i shaped alone would measure this), modulo 2^32: a text of millions of
    // characters is wider than 32 bits hold, and a range is never longer than longestRange.
    std::vector<quint32> prefix_;
    // [i]: the adjustment of the pair character i, character i + 1 ([0] and the last: 0).
    // Pair adjustments are small (a text whose adjustments do not fit gets no table).
    std::vector<qint16> pairs_;
    // Whether the font shapes every character and pair of the text alone (see measure).
    bool alone_ = false;
};
