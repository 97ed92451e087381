#pragma once

#include "richtext/model/run_advances.h"

#include <QHash>
#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <utility>

// The measured widths of a text run's character ranges, kept for the last two fonts and
// scales the run was measured in (composition measures at scale 1, the screen at its zoom),
// so switching between them measures nothing again. A range comes from the run's advance
// table where it has one, else it is measured once and kept until the text changes.
//
// A copy shares what was measured until one of them measures something new: a line's piece
// of a run reads its widths from the run's table without a copy of its own.
class RunWidths {
public:
    // The width of characters first..last of the text (1-based, inclusive, inside the
    // text), rounded down to whole points.
    double width(const QString &text, int first, int last, const RunAdvances::Font &font);
    // The same width, or one a point off where the advance table gives it only so (see
    // RunAdvances::roughWidth): for a guess or a decision that a point does not change,
    // without shaping the range.
    double roughWidth(const QString &text, int first, int last, const RunAdvances::Font &font);
    // Forgets everything measured (the text changed).
    void clear();
    // The run now holds only its characters from dropped + 1 on (and perhaps fewer at the
    // end): the advance tables still serve it; the kept ranges are forgotten.
    void keepPart(int dropped);
    // The widths of the run joined of the run of `frontText` measured by `front` and the one of
    // `backText` measured by `back`: the advance tables of the fonts either has one in, joined
    // without measuring what was measured again; nothing else.
    static RunWidths joined(const RunWidths &front, const QString &frontText, const RunWidths &back,
                            const QString &backText);
    // Lets the advance tables and the kept ranges go, keeping only the width of the whole
    // text (characters 1..length) in the font: what drawing asks for once lines are made
    // (not that of a text longer than the shaper shapes in one piece, which only shaping all
    // of it gives). Anything else asked later is measured again.
    void release(const QString &text, int length, const RunAdvances::Font &font);

private:
    struct Measured {
        RunAdvances::Font font;
        // The run's advance table (null when the text has none), shared with the copies
        // that hold a part of the run; the run's first character is the table's
        // character offset + 1.
        std::shared_ptr<const RunAdvances> advances;
        // Widths of the ranges the table does not give (key: first and last character).
        QHash<quint64, double> ranges;
        int offset = 0;
        // The table's characters (or, without a table, those its measuring looked at) from
        // the table's character offset + 1 on.
        int covered = 0;
        bool used = false;
        bool advancesMeasured = false;

        // The table's characters hold characters first..last of a run at the offset.
        bool covers(int atOffset, int first, int last) const { return atOffset + first >= 1 && atOffset + last <= covered; }
    };
    using Slots = std::array<Measured, 2>;   // the font measured last first

    // How a width is read from an advance table: RunAdvances::flooredWidth or roughWidth.
    using TableWidth = std::optional<double> (RunAdvances::*)(int first, int last) const;

    double measure(const QString &text, int first, int last, const RunAdvances::Font &font, TableWidth fromTable);
    // Measures the slot's table of the text: of all of it, or of a window from `first` on
    // when the text is longer than a window.
    static void measureTable(Measured &m, const QString &text, int first);
    // The width from the table of a font measured before, without changing anything shared.
    std::optional<double> fromSharedTable(int first, int last, const RunAdvances::Font &font, TableWidth fromTable) const;
    // The slots as this run's own, with the parts kept since they were shared applied.
    Slots &ownSlots();
    Measured &measuredIn(const RunAdvances::Font &font);
    // The run's advance table in the font and the table's character offset; one measured for
    // `text` when the run has none.
    std::pair<std::shared_ptr<const RunAdvances>, int> tableIn(const RunAdvances::Font &font, const QString &text) const;

    // The kept whole width answers for characters first..last in the font.
    bool wholeAnswers(int first, int last, const RunAdvances::Font &font) const;
    void forgetWhole() { wholeLength_ = 0; }

    // Made on the first measurement: a run that is never measured (a document read and
    // written without being shown) has none.
    std::shared_ptr<Slots> measured_;
    // The whole text's width (whole points, as every width here), kept when the rest was let
    // go, and the font it was measured in; a length of 0: none. Every composed run and line
    // piece keeps one, so it is held in place, in few bytes: the font's name as a number
    // (every name measured gets one) and the flags as bits.
    double wholeFontSize_ = 0;
    int wholeWidth_ = 0;
    int wholeLength_ = 0;
    quint32 wholeFontName_ : 29 = 0;
    quint32 wholeBold_ : 1 = 0;
    quint32 wholeItalic_ : 1 = 0;
    // Whether a part was kept since the slots were last this run's own (the kept ranges no
    // longer apply), and the characters dropped at the front since.
    quint32 part_ : 1 = 0;
    int dropped_ = 0;
};
