// Junk files and files beyond a text's limits opened by "Text laden" in the editor window as a
// user opens them, up to their refusal (or, for a letter followed by junk, up to the letter
// read): the files are made at run time in a temporary folder, written a part at a time.
// Each case reports `peak_mb` (the most resident memory the opening took above what the process
// held before) and `file_mb`; beside it runs the floor, in turns with it where a case runs more
// than once: the file's bytes streamed through a small buffer (`floor_ratio`: the opening's time
// over the floor's). A refusal is meant to take no longer
// than reading up to the limit, and a junk file to be refused in seconds.
// Run one case per process (--benchmark_filter) for a peak of its own: the 1-GB files take
// a gigabyte of disk each while they are there.

#include "editor/test_window.h"
#include "platform/dialogs.h"
#include "support/editor_opening.h"
#include "support/floor.h"
#include "support/peak_memory.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <functional>

namespace {

constexpr qint64 mebibyte = 1024 * 1024;

// A file made by `write`, which hands it its bytes a part at a time; removed with the folder.
class MadeFile {
public:
    MadeFile(const char *suffix, const std::function<void(const std::function<void(const QByteArray &)> &)> &write)
        : path_(folder_.filePath(QStringLiteral("datei.") + QLatin1String(suffix)))
    {
        QFile file(path_);
        if (!file.open(QIODevice::WriteOnly))
            return;
        write([&file](const QByteArray &part) { file.write(part); });
    }
    const QString &path() const { return path_; }
    double megabytes() const { return double(QFile(path_).size()) / mebibyte; }

private:
    QTemporaryDir folder_;
    QString path_;
};

// `piece` written until `bytes` are written (the last one whole).
void repeated(const std::function<void(const QByteArray &)> &write, const QByteArray &piece, qint64 bytes)
{
    const QByteArray part = piece.repeated(qMax<qint64>(1, 16 * mebibyte / piece.size()));
    for (qint64 written = 0; written < bytes; written += part.size())
        write(part);
}

void randomBytes(const std::function<void(const QByteArray &)> &write, qint64 bytes)
{
    QByteArray part(16 * mebibyte, Qt::Uninitialized);
    for (qint64 written = 0; written < bytes; written += part.size()) {
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(part.data()), part.size() / 4);
        write(part);
    }
}

// The file's bytes read through a buffer of a megabyte: the least a reader of the whole file
// does. Answers how many were read.
qint64 streamedBytes(const QString &path)
{
    QFile bytes(path);
    if (!bytes.open(QIODevice::ReadOnly))
        return 0;
    QByteArray buffer(mebibyte, Qt::Uninitialized);
    qint64 total = 0;
    for (qint64 read; (read = bytes.read(buffer.data(), buffer.size())) > 0;) {
        benchmark::DoNotOptimize(buffer.data());
        total += read;
    }
    return total;
}

void openUntilRefused(benchmark::State &state, const MadeFile &file)
{
    platform::ScriptedDialogService dialogs;
    double peak = 0;
    bench::timeAgainstFloor(
        state, [&] { peak = std::max(peak, bench::peakResidentMbAbove([&] { bench::openInEditor(file.path()); })); },
        [&] { benchmark::DoNotOptimize(streamedBytes(file.path())); });
    state.counters["peak_mb"] = peak;
    state.counters["file_mb"] = file.megabytes();
    state.SetLabel(dialogs.messages().value(0).left(120).toStdString());
}

const QByteArray rtfHead = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0 ";

void JunkTxt(benchmark::State &state)
{
    const MadeFile file("txt", [&](const auto &write) { randomBytes(write, state.range(0) * mebibyte); });
    openUntilRefused(state, file);
}

void JunkRtf(benchmark::State &state)
{
    const MadeFile file("rtf", [&](const auto &write) { randomBytes(write, state.range(0) * mebibyte); });
    openUntilRefused(state, file);
}

void JunkXml(benchmark::State &state)
{
    const MadeFile file("xml", [&](const auto &write) { randomBytes(write, state.range(0) * mebibyte); });
    openUntilRefused(state, file);
}

void RtfWordsInOneParagraph(benchmark::State &state)
{
    const MadeFile file("rtf", [&](const auto &write) {
        write(rtfHead);
        repeated(write, "Wort ", state.range(0) * mebibyte);
        write("}");
    });
    openUntilRefused(state, file);
}

void RtfLetterThenJunk(benchmark::State &state)
{
    const MadeFile file("rtf", [&](const auto &write) {
        write(rtfHead + "hallo}");
        randomBytes(write, state.range(0) * mebibyte);
    });
    openUntilRefused(state, file);
}

// An RTF text of `unit` over and over, `bytes` of it, opened until it is refused.
void OpenRtfOfRepeats(benchmark::State &state, const QByteArray &unit, qint64 bytes)
{
    const MadeFile file("rtf", [&](const auto &write) {
        write(rtfHead);
        repeated(write, unit.repeated(1024), bytes);
        write("}");
    });
    openUntilRefused(state, file);
}

// An RTF text of `unit` exactly `count` times (its peers beyond the limits end in a whole part of
// repeats): a text at the limits, opened and shown.
void OpenRtfAtTheLimits(benchmark::State &state, const QByteArray &unit, qint64 count, const QByteArray &last)
{
    const MadeFile file("rtf", [&](const auto &write) {
        write(rtfHead);
        const QByteArray part = unit.repeated(1024);
        for (qint64 written = 0; written + 1024 <= count; written += 1024)
            write(part);
        write(unit.repeated(count % 1024));
        write(last + "}");
    });
    openUntilRefused(state, file);
}

// The peers of the texts beyond the limits below: exactly at them.
void RtfWordsAtTheCharacterLimit(benchmark::State &state)
{
    OpenRtfAtTheLimits(state, "Wort ", (67'108'864 - 5) / 5, "Wort");   // and the font's name, "Arial"
}

void RtfParagraphsAtTheLimit(benchmark::State &state)
{
    OpenRtfAtTheLimits(state, "a\\par ", 2'097'151, "a");
}

void RtfRunsAtTheLimit(benchmark::State &state)
{
    OpenRtfAtTheLimits(state, "\\b a\\b0 a", 2'097'152, "");
}

void RtfParagraphsBeyondTheLimit(benchmark::State &state)
{
    OpenRtfOfRepeats(state, "a\\par ", 2'097'153LL * 6);
}

void RtfRunsBeyondTheLimit(benchmark::State &state)
{
    OpenRtfOfRepeats(state, "\\b a\\b0 a", 2'097'153LL * 9);
}

void HeaderlessGroupsWithSurplusBraces(benchmark::State &state)
{
    const MadeFile file("rtf", [&](const auto &write) { repeated(write, "{\\b a}}", state.range(0) * mebibyte); });
    openUntilRefused(state, file);
}

// Braces over and over behind `head`, `bytes` of them: no text.
void Braces(benchmark::State &state, const QByteArray &head, const QByteArray &braces)
{
    const MadeFile file("rtf", [&](const auto &write) {
        write(head);
        repeated(write, braces, state.range(0) * mebibyte);
    });
    openUntilRefused(state, file);
}

// The same closing braces in a plain-text file: text, not RTF.
void ClosingBracesAsText(benchmark::State &state)
{
    const MadeFile file("txt", [&](const auto &write) { repeated(write, "}", state.range(0) * mebibyte); });
    openUntilRefused(state, file);
}

void StylesheetOfLongNames(benchmark::State &state)
{
    const MadeFile file("rtf", [&](const auto &write) {
        write("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}{\\stylesheet");
        for (int style = 1; style <= 100'000; ++style)
            write("{\\*\\cs" + QByteArray::number(style) + " \\b " + QByteArray(1024, 'n') + QByteArray::number(style) + ";}");
        write("}\\f0 sechzehn Zeichen}");
    });
    openUntilRefused(state, file);
}

// As the editor writes a text: its page, then its paragraphs.
const QByteArray xmlHead = R"(<?xml version="1.0"?><root><version c="RUZ Demo" ft="Demo RUZ Document" fv="1.0" dt="Nothing"/>)"
                           R"(<FTDocument bm="1" lm="1" pbc="255 255 255" ph="11.6944444444444" pw="8.26388888888889" rm="1" tm="1"/>)"
                           R"(<Paragraphs><FTParagraph as="0.15" ls="1" a="1" ps="">)";
const QByteArray xmlTail = "</FTParagraph></Paragraphs></root>";
// A run of 1,020 characters of words.
const QByteArray xmlRun = R"(<FTStyleRun f="Arial" s="12" t=")" + QByteArray("Wort ").repeated(204) + "\"/>";

// Document XML of one paragraph of runs of words, `bytes` of them.
void XmlRunsOfWordsInOneParagraph(benchmark::State &state)
{
    const MadeFile file("xml", [&](const auto &write) {
        write(xmlHead);
        repeated(write, xmlRun, state.range(0) * mebibyte);
        write(xmlTail);
    });
    openUntilRefused(state, file);
}

// Its peer: runs of words up to within 0.1 % of the characters limit (each run counts its
// font's name too).
void XmlRunsOfWordsNearTheCharacterLimit(benchmark::State &state)
{
    const MadeFile file("xml", [&](const auto &write) {
        write(xmlHead);
        const qint64 runs = 67'108'864 / 1025 - 64;
        for (qint64 written = 0; written < runs; written += 64)
            write(xmlRun.repeated(64));
        write(xmlTail);
    });
    openUntilRefused(state, file);
}

// One run whose text is `bytes` of words.
void XmlOneRunOfWords(benchmark::State &state)
{
    const MadeFile file("xml", [&](const auto &write) {
        write(xmlHead + R"(<FTStyleRun f="Arial" s="12" t=")");
        repeated(write, "Wort ", state.range(0) * mebibyte);
        write("\"/>" + xmlTail);
    });
    openUntilRefused(state, file);
}

} // namespace

BENCHMARK(JunkTxt)->Arg(1024)->Arg(256)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(JunkRtf)->Arg(1024)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(JunkXml)->Arg(1024)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(RtfWordsInOneParagraph)->Arg(1024)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(RtfWordsAtTheCharacterLimit)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(RtfParagraphsAtTheLimit)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(RtfRunsAtTheLimit)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(RtfLetterThenJunk)->Arg(1024)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(RtfParagraphsBeyondTheLimit)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(RtfRunsBeyondTheLimit)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(HeaderlessGroupsWithSurplusBraces)->Arg(100)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK_CAPTURE(Braces, Opening, QByteArray(), "{")->Arg(512)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);
BENCHMARK_CAPTURE(Braces, Closing, QByteArray(), "}")->Arg(512)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);
BENCHMARK_CAPTURE(Braces, OpeningBehindAHeader, rtfHead, "{")->Arg(512)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);
BENCHMARK_CAPTURE(Braces, ClosingBehindAHeader, rtfHead, "}")->Arg(512)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);
BENCHMARK_CAPTURE(Braces, EmptyGroups, QByteArray(), "{}")->Arg(512)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);
BENCHMARK_CAPTURE(Braces, ClosingAndEmptyGroups, QByteArray(), "}{}")->Arg(512)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);
BENCHMARK_CAPTURE(Braces, OpeningAndClosing, QByteArray(), "}{")->Arg(512)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);
BENCHMARK_CAPTURE(Braces, EmptyGroupsBehindAHeader, rtfHead, "{}")->Arg(512)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);
BENCHMARK(ClosingBracesAsText)->Arg(512)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(StylesheetOfLongNames)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(XmlRunsOfWordsInOneParagraph)->Arg(1024)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(XmlRunsOfWordsNearTheCharacterLimit)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(XmlOneRunOfWords)->Arg(1024)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
