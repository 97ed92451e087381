#include "support/editor_opening.h"

#include "support/input_to_screen.h"
#include "support/peak_memory.h"

#include "editor/test_window.h"
#include "platform/dialogs.h"
#include "platform/freed_memory.h"
#include "richtext/control/vezevozad_ezid.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace bench {

namespace {
// Longer than the window takes to finish what it does after a step; never reached when it is
// done.
constexpr int kIdleWithinMs = 10000;
// How long the user looks at a text just loaded, without a key, before its memory is taken.
constexpr int kLookedAtMs = 3000;

// The resident memory, in MB, once the window has done what it does after a step by itself
// (a text replaced let go a part at each pass of the event loop), within the time a user looks
// at the text just loaded, no input given.
double residentMbOnceIdle()
{
    QApplication::processEvents(QEventLoop::AllEvents, kLookedAtMs);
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

namespace {

// "Text laden" of the file as the user does it (answering "Ersetzen" when the text is
// changed), up to `shown`.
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

} // namespace

Sides textLadenOverAText(const QString &path, std::function<void(TestWindow &)> before, std::function<void()> shown)
{
    struct Peaks {
        double over = 0;
        double intoEmpty = 0;
        double held = 0;
        double idleOver = 0;
        double idleIntoEmpty = 0;
    };
    auto peaks = std::make_shared<Peaks>();
    const auto load = [path, shown](double &peak) {
        peak = std::max(peak, peakResidentMbAbove([&] { textLaden(path, shown); }));
    };
    // Outside the clock, the memory the process holds a moment after the load, then the window
    // emptied.
    const auto idleThenEmpty = [](double &idle) {
        idle = std::max(idle, residentMbOnceIdle());
        emptyEditorWindow();
    };
    Sides sides{{[load, peaks] { load(peaks->over); }, [idleThenEmpty, peaks] { idleThenEmpty(peaks->idleOver); }},
                {[load, peaks] { load(peaks->intoEmpty); }, [idleThenEmpty, peaks] { idleThenEmpty(peaks->idleIntoEmpty); }}};
    sides.ours.prepare = [before, peaks] {
        emptyEditorWindow();
        const double emptyMb = residentBytes() / (1024 * 1024);
        before(editorWindow());
        QApplication::processEvents();
        // What loading the text before freed is given back, as the empty window's side gives
        // back what its emptying freed: neither load finds pages its preparation left behind.
        platform::returnFreedMemory();
        peaks->held = std::max(peaks->held, residentBytes() / (1024 * 1024) - emptyMb);
    };
    sides.peer.prepare = emptyEditorWindow;
    sides.ours.spread = sides.peer.spread = true;
    sides.ours.counters = [peaks](benchmark::State &state) {
        state.counters["peak_rss_mb"] = peaks->over;
        state.counters["held_mb"] = peaks->held;
        state.counters["peak_ratio"] = peaks->intoEmpty > 0 ? peaks->over / peaks->intoEmpty : 0;
        state.counters["idle_rss_mb"] = peaks->idleOver;
        state.counters["idle_rss_ratio"] = peaks->idleIntoEmpty > 0 ? peaks->idleOver / peaks->idleIntoEmpty : 0;
    };
    sides.peer.counters = [peaks](benchmark::State &state) {
        state.counters["peak_rss_mb"] = peaks->intoEmpty;
        state.counters["idle_rss_mb"] = peaks->idleIntoEmpty;
    };
    return sides;
}

Sides keyAfterTextLaden(const QString &path, std::function<void(TestWindow &)> before)
{
    VezevozadEzid *display = editorWindow().TestDisplay();
    const auto side = [path, display](const std::function<void(TestWindow &)> &first) {
        Side typed = sideOfInputs({letter(display)}, display, [display] { return !display->updateFlag; }, nullptr);
        typed.prepare = [activate = typed.prepare, first, path, display] {
            emptyEditorWindow();
            if (first) {
                first(editorWindow());
                QApplication::processEvents();
            }
            display->setFocus();
            activate();
            // Nothing runs between the first page drawn and the key.
            textLaden(path, [display] { display->repaint(); });
        };
        return typed;
    };
    return {side(before), side(nullptr)};
}

} // namespace bench
