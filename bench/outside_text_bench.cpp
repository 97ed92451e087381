// Reading text from outside: decoding a student file in each encoding the import offers, and
// refusing a line far past the field limit. Each case is timed beside its floor on the same
// bytes: Qt's own UTF-8 decoding, and one pass of QString::indexOf over the line.

#include "core/imported_lines.h"
#include "platform/text_files.h"
#include "support/floor.h"

#include <QByteArray>
#include <QString>

#include <benchmark/benchmark.h>

namespace {

// A line of a student file, 48 bytes in every encoding (no character past ASCII but "ä", which
// every encoding has): the size of one name line.
QByteArray studentLine(platform::Encoding encoding)
{
    return platform::encodeText(QStringLiteral("Müller;Anna;w;03.04.2002;9c;0421 55 66;anna@x.de"), encoding);
}

void decodeBeside(benchmark::State &state, platform::Encoding encoding)
{
    const QByteArray bytes = studentLine(encoding);
    const QByteArray utf8 = studentLine(platform::Encoding::Utf8);
    bench::timeAgainstFloor(
        state, [&] { benchmark::DoNotOptimize(platform::decodeText(bytes, encoding).size()); },
        [&] { benchmark::DoNotOptimize(QString::fromUtf8(utf8).size()); });
    state.counters["bytes"] = double(bytes.size());
}

void Decode_WindowsLatin1(benchmark::State &state) { decodeBeside(state, platform::Encoding::WindowsLatin1); }
void Decode_MacRoman(benchmark::State &state) { decodeBeside(state, platform::Encoding::MacRoman); }
void Decode_WindowsLatin2(benchmark::State &state) { decodeBeside(state, platform::Encoding::WindowsLatin2); }
void Decode_MacCentralEurope(benchmark::State &state) { decodeBeside(state, platform::Encoding::MacCentralEurope); }

// One line of 40 million characters in fields of two: its first field past the limit is the
// third, where the reading stops.
void RefuseLongLine_40M(benchmark::State &state)
{
    QString line = QStringLiteral("Müller;Anna;") + QString(2000, u'x') + QLatin1Char(';');
    while (line.size() < 40'000'000)
        line += QStringLiteral("x;");
    bench::timeAgainstFloor(
        state, [&] { benchmark::DoNotOptimize(globalsModule::splitImportedLine(line, 8).count); },
        [&] { benchmark::DoNotOptimize(line.indexOf(QLatin1Char('\n'))); });
}

} // namespace

BENCHMARK(Decode_WindowsLatin1)->UseManualTime();
BENCHMARK(Decode_MacRoman)->UseManualTime();
BENCHMARK(Decode_WindowsLatin2)->UseManualTime();
BENCHMARK(Decode_MacCentralEurope)->UseManualTime();
BENCHMARK(RefuseLongLine_40M)->Unit(benchmark::kMillisecond)->UseManualTime();
