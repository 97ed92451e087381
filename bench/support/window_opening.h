#pragma once

// Opening a school window is data work (the rows its lists show) and widget work (building and
// showing its controls). To tell the two apart, every iteration also opens the window on an
// empty school file of the same tables, which costs the widgets alone. Reported besides
// `floor_ratio` (whole opening over the floor): `widgets_ms`, the opening on the empty file,
// and `data_floor_ratio`, the rest of the opening over the floor.

#include <benchmark/benchmark.h>

#include <functional>

namespace bench {

// `open` opens the window and closes it again; it runs once on the current database (the time
// the benchmark reports, register it with UseManualTime()) and once on the empty file.
void timeOpeningAgainstFloor(benchmark::State &state, const std::function<void()> &open,
                             const std::function<void()> &floor);

} // namespace bench
