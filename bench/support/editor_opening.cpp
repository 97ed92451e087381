#include "support/editor_opening.h"

#include "support/bench_main.h"
#include "support/input_to_screen.h"
#include "support/peak_memory.h"

#include "editor/test_window.h"
#include "platform/dialogs.h"
#include "platform/freed_memory.h"
#include "richtext/control/vezevozad_ezid.h"
#include "richtext/model/ft_document.h"
#include "richtext/model/picture_decoding.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <optional>

namespace bench {

namespace {
// Longer than the window takes to finish what it does after a step; never reached when it is
// done.
constexpr int kIdleWithinMs = 10000;
// How long the user looks at a text just loaded, without a key, before its memory is taken.
constexpr int kLookedAtMs = 3000;

// The window left to do what it does after a step by itself (a text replaced let go a part at
// each pass of the event loop), within the time a user looks at the text just loaded, no input
// given.
void lookedAt()
{
    QApplication::processEvents(QEventLoop::AllEvents, kLookedAtMs);
}

// The resident memory, in MB, once looked at.
double residentMbOnceIdle()
{
    lookedAt();
    return residentBytes() / (1024 * 1024);
}
} // namespace

QString temporaryFile(const QByteArray &bytes, const QString &suffix)
{
    static QTemporaryDir folder;
    static int count = 0;
    const QString path = folder.filePath(QStringLiteral("datei%1.%2").arg(++count).arg(suffix));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

TestWindow &editorWindow()
{
    TestWindow &window = *TestWindow::instance();
    if (!window.isVisible()) {
        TestWindow::showWindow();
        QApplication::processEvents();
    }
    return window;
}

TestWindow &openInEditor(const QString &path)
{
    TestWindow &window = editorWindow();
    window.loadFile(path);
    window.TestDisplay()->repaint();
    return window;
}

void emptyEditorWindow()
{
    TestWindow &window = editorWindow();
    window.TestDisplay()->setText(QString());
    window.markDirty(false);
    // Until nothing is left to do: a text replaced goes a part at each pass of the event loop,
    // as it goes while the user looks at the text that took its place.
    QApplication::processEvents(QEventLoop::AllEvents, kIdleWithinMs);
    platform::returnFreedMemory();
}

void textLaden(const QString &path, const std::function<void()> &shown)
{
    TestWindow &window = editorWindow();
    platform::ScriptedDialogService dialogs;
    if (window.isDirty())
        dialogs.answer(QStringLiteral("Ersetzen"));
    dialogs.answer(path);
    window.StyledTextLaden_Action();
    shown();
}

namespace {

// The editor window's text drawn, and drawn again once the pictures it holds are decoded (on
// other threads), as the user sees it.
void drawnWithItsPictures()
{
    VezevozadEzid *display = editorWindow().TestDisplay();
    display->repaint();
    const PictureDecoding &decoding = display->getDoc()->pictureDecoding();
    if (decoding.pending() == 0)
        return;
    while (decoding.pending() > 0)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    display->updateDraw();
    display->repaint();
}

// The text before in the editor window, as the user has it there.
void loadBefore(const TextBefore &before)
{
    TestWindow &window = editorWindow();
    window.loadFile(before.path);
    drawnWithItsPictures();
    if (before.changed) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QApplication::sendEvent(window.TestDisplay(), &key);
    }
    QApplication::processEvents();
}

// A program started afresh: "Text laden" of the file (the first argument), over the text before
// (the file in the second, changed where the third is "1") where they are given; what the
// program holds a moment after, in MB, on its output.
constexpr char kIdleAfterTextLaden[] = "--idle_after_text_laden";

int idleAfterTextLaden(const QStringList &arguments)
{
    if (arguments.isEmpty())
        return 2;
    if (arguments.size() >= 3)
        loadBefore({arguments.at(1), arguments.at(2) == QLatin1String("1")});
    textLaden(arguments.first(), drawnWithItsPictures);
    std::printf("%.3f\n", residentMbOnceIdle());
    return 0;
}

const bool idleRunRegistered = runInsteadWhenStartedWith(kIdleAfterTextLaden, idleAfterTextLaden);

// The resident memory a moment after "Text laden" of the file in a program started afresh, over
// the text before or into its empty window; the more of two runs.
struct IdleAfterLoads {
    double over = 0;
    double intoEmpty = 0;
};

IdleAfterLoads idleAfterLoadsAfresh(const QString &path, const TextBefore &before, bool over, bool intoEmpty)
{
    const auto idle = [&](bool overBefore) {
        const QStringList arguments = overBefore ? QStringList{path, before.path, before.changed ? QStringLiteral("1") : QStringLiteral("0")}
                                                 : QStringList{path};
        return freshRun(kIdleAfterTextLaden, arguments).trimmed().toDouble();
    };
    IdleAfterLoads loads;
    // In turns: ours, the peer's, the peer's, ours.
    for (const bool overBefore : {true, false, false, true}) {
        double &idleMb = overBefore ? loads.over : loads.intoEmpty;
        if (overBefore ? over : intoEmpty)
            idleMb = std::max(idleMb, idle(overBefore));
    }
    return loads;
}

} // namespace

Sides textLadenOverAText(const QString &path, TextBefore before, std::function<void()> shown)
{
    struct Peaks {
        double over = 0;
        double intoEmpty = 0;
        double held = 0;
    };
    auto peaks = std::make_shared<Peaks>();
    const auto load = [path, shown](double &peak) {
        peak = std::max(peak, peakResidentMbAbove([&] { textLaden(path, shown); }));
    };
    // Outside the clock, the window left to do what it does by itself a moment, then emptied.
    const auto lookedAtThenEmptied = [] {
        lookedAt();
        emptyEditorWindow();
    };
    Sides sides{{[load, peaks] { load(peaks->over); }, lookedAtThenEmptied},
                {[load, peaks] { load(peaks->intoEmpty); }, lookedAtThenEmptied}};
    sides.ours.prepare = [before, peaks] {
        emptyEditorWindow();
        const double emptyMb = residentBytes() / (1024 * 1024);
        loadBefore(before);
        // What loading the text before freed is given back, as the empty window's side gives
        // back what its emptying freed: neither load finds pages its preparation left behind.
        platform::returnFreedMemory();
        peaks->held = std::max(peaks->held, residentBytes() / (1024 * 1024) - emptyMb);
    };
    sides.peer.prepare = emptyEditorWindow;
    sides.ours.spread = sides.peer.spread = true;
    sides.ours.counters = [peaks, path, before](benchmark::State &state) {
        const IdleAfterLoads idle = idleAfterLoadsAfresh(path, before, true, true);
        state.counters["peak_rss_mb"] = peaks->over;
        state.counters["held_mb"] = peaks->held;
        state.counters["peak_ratio"] = peaks->intoEmpty > 0 ? peaks->over / peaks->intoEmpty : 0;
        state.counters["idle_rss_mb"] = idle.over;
        state.counters["idle_rss_ratio"] = idle.intoEmpty > 0 ? idle.over / idle.intoEmpty : 0;
    };
    sides.peer.counters = [peaks, path, before](benchmark::State &state) {
        state.counters["peak_rss_mb"] = peaks->intoEmpty;
        state.counters["idle_rss_mb"] = idleAfterLoadsAfresh(path, before, false, true).intoEmpty;
    };
    return sides;
}

Sides keyAfterTextLaden(const QString &path, TextBefore before)
{
    VezevozadEzid *display = editorWindow().TestDisplay();
    const auto side = [path, display](const std::optional<TextBefore> &first) {
        Side typed = sideOfInputs({letter(display)}, display, [display] { return !display->updateFlag; }, nullptr);
        typed.prepare = [activate = typed.prepare, first, path, display] {
            emptyEditorWindow();
            if (first)
                loadBefore(*first);
            display->setFocus();
            activate();
            // Nothing runs between the first page drawn and the key.
            textLaden(path, [display] { display->repaint(); });
        };
        return typed;
    };
    return {side(before), side(std::nullopt)};
}

} // namespace bench
