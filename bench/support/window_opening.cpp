/*
 * Splits the time of opening a window into widgets and data. The untimed step of timeAgainstFloor
 * opens the window once more with globalsModule::KurseDB pointing at an empty school, then puts
 * the pointer back so that the next iteration opens the real one.
 */
#include "window_opening.h"

#include "floor.h"

#include "core/globals.h"
#include "core/schema.h"
#include "platform/database.h"

#include <QTemporaryDir>

#include <cstdlib>

namespace bench {

namespace {

// A school file with every table and no rows, kept for the whole program.
platform::Database &emptySchool()
{
    static QTemporaryDir dir;
    static platform::Database db;
    if (!db.isOpen() && !(db.create(dir.filePath(QStringLiteral("Leer.db"))) && schema::createSchema(db)))
        std::abort();
    return db;
}

} // namespace

void timeOpeningAgainstFloor(benchmark::State &state, const std::function<void()> &open,
                             const std::function<void()> &floor)
{
    platform::Database &empty = emptySchool();
    double widgetSeconds = 0;
    timeAgainstFloor(state, open, floor, [&] {
        platform::Database *school = globalsModule::KurseDB;
        globalsModule::KurseDB = &empty;
        widgetSeconds += secondsOf(open);
        globalsModule::KurseDB = school;
    });
    const double iterations = double(state.iterations());
    if (state.counters.count("floor_ms") == 0 || iterations == 0)
        return;
    // Works back from the reported means to sums over all iterations, to match widgetSeconds. Per
    // iteration, a floor of 2 ms, a ratio of 5 and widgets of 4 ms give (10 - 4) / 2 = 3.
    const double floorSeconds = state.counters["floor_ms"] / 1000.0 * iterations;
    const double openSeconds = state.counters["floor_ratio"] * floorSeconds;
    state.counters["data_floor_ratio"] = (openSeconds - widgetSeconds) / floorSeconds;
    state.counters["widgets_ms"] = widgetSeconds * 1000.0 / iterations;
}

} // namespace bench
