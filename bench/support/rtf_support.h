#pragma once

// What the RTF benchmarks share: a document on its own control to read into, and their
// peer, the converter `unrtf --text` (Debian package unrtf), run on the same RTF in the same
// iteration when it is installed.

#include "richtext/model/ft_document.h"
#include "richtext/model/rich_text_control.h"

#include <QByteArray>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <optional>

namespace bench {

// An empty document with one paragraph holding the caret, on a control of its own.
struct RtfTarget {
    RichTextControl control;
    std::unique_ptr<FTDocument> document;

    RtfTarget();
};

// Times `read` (register the benchmark with UseManualTime()) and, when unrtf is installed,
// `unrtf --text` on the same RTF written to a temporary file, in every iteration; reports
// `floor_ratio` (our time / unrtf's), `floor_ms` and `times_faster_than_unrtf`, and the CPU
// time of both (this process's, all its threads, beside unrtf's) as `cpu_ms`, `floor_cpu_ms` and
// `cpu_times_faster_than_unrtf`, which the load of other programs changes less. `untimed`
// (when given) runs after each iteration outside both clocks. Answers the mean seconds of
// `read`.
double timeAgainstUnrtf(benchmark::State &state, const QByteArray &rtf, const std::function<void()> &read,
                        const std::function<void()> &untimed = {});

// Reads the RTF into a new document, within `limits` when given (as the editor reads a file);
// the document is dropped outside the clocks.
double timeReadingAgainstUnrtf(benchmark::State &state, const QByteArray &rtf,
                               const std::optional<platform::TextSize> &limits = std::nullopt);

} // namespace bench
