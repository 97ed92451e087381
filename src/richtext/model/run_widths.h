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
    RunWidths() = default;
    RunWidths(const RunWidths &other);
    RunWidths &operator=(const RunWidths &other);
    RunWidths(RunWidths &&) noexcept = default;
    RunWidths &operator=(RunWidths &&) noexcept = default;
    ~RunWidths();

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
        // The run's advance table (null when the text has none), shared with the copies
        // that hold a part of the run; the run's first character is the table's
        // character offset + 1.
        std::shared_ptr<const RunAdvances> advances;
        // Widths of the ranges the table does not give (key: first and last character).
        QHash<quint64, double> ranges;
        int offset = 0;
        bool used = false;
        bool advancesMeasured = false;
    };
    using Slots = std::array<Measured, 2>;   // the font measured last first

    Measured &measuredIn(const RunAdvances::Font &font);

    // Made on the first measurement: a run that is never measured (a document read and
    // written without being shown) holds only this pointer.
    std::unique_ptr<Slots> measured_;
};
