// The kept copy of an unsaved text that holds three 20-megapixel photos (generated noise PNGs
// of about 15 MB each), typed in the editor window:
// - KeptCopyAfterLastKey: from a key to the kept file whole in its place, the pause after the
//   last key included (`after_last_key_s`; goal: 2.5 s); `write_ms` is that time less the
//   pause, `first_copy_s` the first copy after the photos came in;
// - EndOnSigterm: from SIGTERM, sent right after a key typed while the copy of the key before
//   is being written, to the end having kept the text (`end_s`; goal: 2 s), as the program's
//   end runs it (the signal's end of the session, then the end of the program).
// Each beside its floor: the same bytes written plainly to a file (`floor_ms`; `floor_ratio` =
// the write's time over the floor's). `peak_mb` is the most resident memory a copy took above
// what the program held before it; `goal_met` is 1 when every iteration met the goal.

#include "editor/kept_text.h"
#include "editor/test_window.h"
#include "platform/end_signals.h"
#include "platform/picture.h"
#include "richtext/control/vezevozad_ezid.h"
#include "richtext/model/ft_document.h"
#include "richtext/model/ft_picture.h"
#include "support/editor_opening.h"
#include "support/floor.h"
#include "support/peak_memory.h"
#include "support/program_folder.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QTest>
#include <benchmark/benchmark.h>

#include <csignal>
#include <random>
#include <sys/stat.h>

namespace {

constexpr QSize kPhoto(5472, 3648);   // 20 megapixels, as a phone takes them
constexpr double kPauseSeconds = 2.0; // the editor's pause before a kept copy

// A photo's worth of noise: 64 colours at random, about 15 MB as PNG.
QByteArray noisePng(unsigned seed)
{
    QImage image(kPhoto, QImage::Format_Indexed8);
    QList<QRgb> colours;
    for (int i = 0; i < 64; ++i)
        colours << qRgb((i & 3) * 85, ((i >> 2) & 3) * 85, ((i >> 4) & 3) * 85);
    image.setColorTable(colours);
    std::mt19937 random(seed);
    for (int y = 0; y < image.height(); ++y) {
        uchar *line = image.scanLine(y);
        for (int x = 0; x < image.width(); x += 4) {
            const std::uint32_t bits = random();
            for (int i = 0; i < 4 && x + i < image.width(); ++i)
                line[x + i] = static_cast<uchar>((bits >> (8 * i)) & 63);
        }
    }
    return platform::pictureToBytes(image, "PNG");
}

// The editor window holding a line of text and the three photos, dropped in as files are.
TestWindow &editorWithPhotos()
{
    TestWindow &window = bench::editorWindow();
    VezevozadEzid &control = *window.TestDisplay();
    control.setText(QStringLiteral("Liebe Eltern, "));
    for (unsigned seed = 1; seed <= 3; ++seed) {
        const QByteArray png = noisePng(seed);
        control.getDoc()->insertPicture(
            std::make_shared<FTPicture>(&control, std::make_shared<const platform::EncodedPicture>(platform::encodedPicture(png)), true));
    }
    control.TextChanged();
    return window;
}

ino_t inodeOf(const QString &path)
{
    struct stat status = {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
}

// Waits until a new kept file has taken the place of the one there now (it is written
// beside it and renamed into place).
void waitForANewKeptFile(ino_t before)
{
    while (inodeOf(KeptText::path()) == before)
        QTest::qWait(2);
}

void typeAKey(VezevozadEzid &control)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(&control, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(&control, &release);
}

// The floor: the kept file's bytes written plainly to another file.
double floorSeconds()
{
    QFile kept(KeptText::path());
    const QByteArray bytes = kept.open(QIODevice::ReadOnly) ? kept.readAll() : QByteArray();
    static const QString plain = bench::temporaryFile(QByteArray(), QStringLiteral("xml"));
    return bench::secondsOf([&] {
        QFile file(plain);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(bytes);
    });
}

void reportAgainstFloor(benchmark::State &state, double seconds, double floor, double peak, double goal, double slowest)
{
    state.counters["floor_ms"] = benchmark::Counter(floor * 1000, benchmark::Counter::kAvgIterations);
    state.counters["floor_ratio"] = benchmark::Counter(seconds / floor, benchmark::Counter::kAvgIterations);
    state.counters["peak_mb"] = peak;
    state.counters["goal_met"] = slowest <= goal ? 1 : 0;
}

void keptCopyAfterLastKey(benchmark::State &state)
{
    TemporaryProgramFolder programFolder;
    TestWindow &window = editorWithPhotos();
    VezevozadEzid &control = *window.TestDisplay();
    const double first = bench::secondsOf([] { waitForANewKeptFile(0); });
    double written = 0;
    double floor = 0;
    double peak = 0;
    double slowest = 0;
    for (auto _ : state) {
        const ino_t before = inodeOf(KeptText::path());
        double seconds = 0;
        peak = std::max(peak, bench::peakResidentMbAbove([&] {
                            seconds = bench::secondsOf([&] {
                                typeAKey(control);
                                waitForANewKeptFile(before);
                            });
                        }));
        state.SetIterationTime(seconds);
        slowest = std::max(slowest, seconds);
        written += seconds - kPauseSeconds;
        floor += floorSeconds();
    }
    state.counters["after_last_key_s"] = benchmark::Counter(slowest);
    state.counters["write_ms"] = benchmark::Counter(written * 1000, benchmark::Counter::kAvgIterations);
    state.counters["first_copy_s"] = first;
    reportAgainstFloor(state, written, floor, peak, 2.5, slowest);
    window.markDirty(false);
}

void endOnSigterm(benchmark::State &state)
{
    TemporaryProgramFolder programFolder;
    TestWindow &window = editorWithPhotos();
    VezevozadEzid &control = *window.TestDisplay();
    waitForANewKeptFile(0);
    double ends = 0;
    double floor = 0;
    double peak = 0;
    double slowest = 0;
    for (auto _ : state) {
        // A key, and its copy begun just after the pause; then one more key and the signal.
        typeAKey(control);
        QTest::qWait(static_cast<int>(kPauseSeconds * 1000) + 20);
        typeAKey(control);
        double seconds = 0;
        peak = std::max(peak, bench::peakResidentMbAbove([&] {
                            seconds = bench::secondsOf([] {
                                QEventLoop program;
                                platform::EndSignals endSignals([&program] {
                                    TestWindow::keepTextForNextStart();   // the end of the session
                                    program.exit(0);
                                });
                                std::raise(SIGTERM);
                                program.exec();
                                TestWindow::keepTextForNextStart();   // the end of the program
                            });
                        }));
        state.SetIterationTime(seconds);
        slowest = std::max(slowest, seconds);
        ends += seconds;
        floor += floorSeconds();
    }
    state.counters["end_s"] = benchmark::Counter(slowest);
    reportAgainstFloor(state, ends, floor, peak, 2.0, slowest);
    window.markDirty(false);
}

const bool registered = [] {
    benchmark::RegisterBenchmark("KeptCopyAfterLastKey/ThreePhotos", keptCopyAfterLastKey)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3)
        ->UseManualTime();
    benchmark::RegisterBenchmark("EndOnSigterm/ThreePhotos", endOnSigterm)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3)
        ->UseManualTime();
    return true;
}();

} // namespace
