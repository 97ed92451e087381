#pragma once

#include "richtext/model/run_advances.h"

#include <QHash>
#include <QString>

#include <array>
#include <memory>

// The measured widths of a text run's character ranges, kept for the last two fonts and
// scales the run was measured in (composition measures at scale 1, the screen at its zoom),
// so switching between them measures nothing again. A range comes from the run's advance
// table where it has one, else it is measured once and kept until the text changes.
class RunWidths {
public:
    // The width of characters first..last of the text (1-based, inclusive, inside the
    // text), rounded down to whole points.
    double width(const QString &text, int first, int last, const RunAdvances::Font &font);
    // Forgets everything measured (the text changed).
    void clear();
    // The run now holds only its characters from dropped + 1 on (and perhaps fewer at the
    // end): the advance tables still serve it; the kept ranges are forgotten.
    void keepPart(int dropped);

private:
    struct Measured {
        RunAdvances::Font font;
        bool used = false;
        // The run's advance table (null when the text has none), shared with the copies
        // that hold a part of the run; the run's first character is the table's
        // character offset + 1.
        std::shared_ptr<const RunAdvances> advances;
        bool advancesMeasured = false;
        int offset = 0;
        // Widths of the ranges the table does not give (key: first and last character).
        QHash<quint64, double> ranges;
    };

    Measured &measuredIn(const RunAdvances::Font &font);

    std::array<Measured, 2> measured_;   // the font measured last first
};
