// One paragraph of 1, 2 and 4.8 million characters without a line end (German words and blanks,
// as a text copied out of another program may come) put into the empty editor window on each road a
// user takes, beside "Text laden" of the same text as a text file into the empty window (cases
// TextLaden_<name>; `ratio`, the road over "Text laden", goal: 1.5 or less):
// - Paste: another program holds the text on the system's clipboard; Ctrl+V timed up to the
//   paint that shows the paste, its undo (Ctrl+Z) outside the clock;
// - PasteUndo, PasteRedo: the undo (Ctrl+Z) and the redo (Ctrl+Shift+Z) of that paste, the
//   inputs before them outside the clock;
// - Drop: the text dropped into the window as the system delivers a drop, up to the paint;
// - DropFromAnotherProgram: another program drags the text onto the window, which holds a word,
//   over X's drop protocol and hands it over in increments of 64 KiB when it is dropped behind
//   the word, timed from the drag's arrival in the program's queue of events to the paint that
//   shows the text and on to the end of the window's idle pass that lays out the rest of it (its
//   peer: "Text laden" and the same idle pass);
// - InsertFile: the text file dropped into the window (inserted), up to the paint;
// - PasteThenKey, DropThenKey: the paste or the drop, then a key typed at the text's end (the
//   paragraph's run then holds room to grow, and the lines the key touches are laid out anew),
//   timed from the paste or the drop to the paint that shows the key, and on to the end of the
//   window's idle pass that lays out the rest of the text.
// "Text laden" is timed up to its first page drawn, beside the key roads then on as they are: the
// same key typed at the text's end, to its paint and the end of the same idle pass. Every case
// reports `ns_per_character`, its mean time over the characters, to read how the cost grows from
// one size to the next, and
// `copies_per_character`: a paragraph whose every line copies the whole run shows there as
// thousands.
// The clipboard is served and the drag comes from another process (velorin_clipboard_owner,
// velorin_drag_source), so the program runs on the X display: start it under xvfb-run.

#include "editor/test_window.h"
#include "richtext/control/vezevozad_ezid.h"
#include "richtext/model/ft_document.h"
#include "richtext/model/ft_style_run.h"
#include "support/bench_main.h"
#include "support/editor_opening.h"
#include "support/input_to_screen.h"
#include "support/outside_clipboard.h"
#include "support/outside_drag.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <memory>

namespace {

const bool onTheDisplay = bench::runOnTheDisplay();

// `characters` characters of words and blanks, no line end.
QString longLine(qsizetype characters)
{
    const QString words = QStringLiteral("Die Schüler der 7b planen das Schulfest mit Eltern und Lehrern; Größe und Maße der Bühne folgen. ");
    QString text = words.repeated(characters / words.size() + 1);
    text.truncate(characters);
    return text;
}

// The side reports its mean time per character as `ns_per_character`, and the characters runs
// copied in a run over the text's characters as `copies_per_character` (1 or little more when
// the text is copied once; about the number of lines when each line copies the whole run).
void reportPerCharacter(bench::Side &side, qsizetype characters)
{
    struct Total {
        double seconds = 0;
        int runs = 0;
        std::uint64_t copied = 0;
    };
    auto total = std::make_shared<Total>();
    side.run = [run = side.run, total, timed = !side.ownClock] {
        const std::uint64_t before = FTStyleRun::copiedCharacters();
        const double seconds = bench::secondsOfRun(run);
        total->copied += FTStyleRun::copiedCharacters() - before;
        if (timed) {
            total->seconds += seconds;
            ++total->runs;
        }
    };
    if (side.ownClock) {
        side.ownClock = [clock = side.ownClock, total] {
            const double seconds = clock();
            total->seconds += seconds;
            ++total->runs;
            return seconds;
        };
    }
    side.counters = [counters = side.counters, total, characters](benchmark::State &state) {
        if (counters)
            counters(state);
        if (total->runs == 0)
            return;
        state.counters["ns_per_character"] = total->seconds / total->runs * 1e9 / double(characters);
        state.counters["copies_per_character"] = double(total->copied) / total->runs / double(characters);
    };
}

enum class Road { Paste, PasteUndo, PasteRedo, Drop, DropFromAnotherProgram, InsertFile, PasteThenKey, DropThenKey };

// The window's idle passes, up to the end of the one that lays out the rest of the text.
void untilLaidOut(VezevozadEzid *display)
{
    while (display->getDoc()->isPaginationPending())
        QCoreApplication::processEvents();
}

// A real key typed into the display after `first`, up to the paint that shows it, and the
// window's idle pass that lays out the rest of the text after it: the side reports the time of
// `first` (its own seconds), the key's and the idle pass's together.
bench::Side thenKey(VezevozadEzid *display, std::function<double()> first, std::shared_ptr<const void> keep)
{
    bench::Side key = bench::sideOfInputs({bench::letter(display)}, display, [display] { return !display->updateFlag; },
                                          std::move(keep));
    auto seconds = std::make_shared<double>(0);
    key.run = [first, type = key.run, keyClock = key.ownClock, seconds, display] {
        *seconds = first();
        type();
        *seconds += keyClock() + bench::secondsOfRun([display] { untilLaidOut(display); });
    };
    key.ownClock = [seconds] { return *seconds; };
    key.prepare = [activate = key.prepare, display] {
        bench::emptyEditorWindow();
        display->setFocus();
        activate();
    };
    return key;
}

// Another program drags the text onto the middle of the window, which holds a word ("Welt"), and
// drops it there, behind the word, into its paragraph; the drag's process is started and its
// drag waits in the queue of events outside the clock, the run takes the drag up, up to the
// paint that shows the text and on to the end of the window's idle pass that lays out the rest
// of it. Both sides start from a heap without the memory their preparation freed.
bench::Side dropFromAnotherProgram(VezevozadEzid *display, const QString &text)
{
    const QString word = QStringLiteral("Welt");
    auto drag = std::make_shared<std::unique_ptr<OutsideDrag>>();
    const QByteArray bytes = text.toUtf8();
    bench::Side side;
    side.prepare = [display, drag, bytes, word] {
        bench::emptyEditorWindow();
        display->getDoc()->insertString(word, nullptr);
        display->TextChanged();
        while (display->updateFlag || display->getDoc()->isPaginationPending())
            QCoreApplication::processEvents();
        display->setFocus();
        const QPoint at = display->mapTo(display->window(), display->rect().center());
        *drag = std::make_unique<OutsideDrag>(display->window()->winId(), at, QStringLiteral("text/plain"), bytes,
                                              QStringList{QStringLiteral("increments"), QString::number(bytes.size()),
                                                          QStringLiteral("65536"), QStringLiteral("0")});
        if (!(*drag)->waitUntilReady())
            qFatal("the drag's source did not start: %s", (*drag)->said().constData());
    };
    side.run = [display, drag, characters = text.size() + word.size()] {
        while (display->getDoc()->getLength() < characters || display->updateFlag) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
            if ((*drag)->said().contains("finished 0") || (*drag)->said().contains("refused"))
                qFatal("the window did not take the drop: %s", (*drag)->said().constData());
        }
        display->repaint();
        untilLaidOut(display);
    };
    side.undo = [drag] {
        (*drag)->waitFor("finished");
        drag->reset();
    };
    side.freshHeap = true;
    return side;
}

// Another program holds the text on the clipboard, known here before the first paste: once the
// editor has heard that the clipboard changed hands (until then it answers for the owner before,
// whose flavours it forgets when it hears, so a paste then would find none) and what the new
// owner announced has come.
std::shared_ptr<OutsideClipboard> clipboardOwner(VezevozadEzid *display, const QString &path)
{
    bool changedHands = false;
    const QMetaObject::Connection heard = QObject::connect(
        QApplication::clipboard(), &QClipboard::changed,
        [&changedHands](QClipboard::Mode mode) { changedHands = changedHands || mode == QClipboard::Clipboard; });
    auto owner = std::make_shared<OutsideClipboard>(QStringLiteral("text/plain"), path);
    while (!changedHands || !display->isPasteActionAvailable())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    QObject::disconnect(heard);
    return owner;
}

// The text put in on the road, up to the paint that shows it: the inputs that take it back
// outside the clock.
bench::Side roadSide(Road road, const QString &text, const QString &path)
{
    VezevozadEzid *display = bench::editorWindow().TestDisplay();
    if (road == Road::DropFromAnotherProgram)
        return dropFromAnotherProgram(display, text);
    const auto drawn = [display] { return !display->isPastePending() && !display->updateFlag; };
    if (road == Road::Drop || road == Road::InsertFile || road == Road::DropThenKey) {
        auto data = std::make_shared<QMimeData>();
        if (road == Road::InsertFile)
            data->setUrls({QUrl::fromLocalFile(path)});
        else
            data->setText(text);
        const auto dropped = [display, data] {
            const QRect caret = display->caretRectangle();
            const QPoint at(caret.left(), caret.center().y());
            QDragEnterEvent enter(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(display, &enter);
            QDropEvent drop(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(display, &drop);
            display->repaint();
        };
        if (road == Road::DropThenKey)
            return thenKey(display, [dropped] { return bench::secondsOfRun(dropped); }, data);
        bench::Side side{dropped, [] { QApplication::processEvents(); }};
        side.prepare = [display] {
            bench::emptyEditorWindow();
            display->setFocus();
        };
        return side;
    }
    auto owner = clipboardOwner(display, path);
    const bench::Input paste = bench::withControl(display, Qt::Key_V);
    const bench::Input undo = bench::withControl(display, Qt::Key_Z);
    const bench::Input redo{display, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier};
    if (road == Road::PasteThenKey) {
        bench::Side pasted = bench::sideOfInputs({paste}, display, drawn, nullptr);
        return thenKey(display, [give = pasted.run, clock = pasted.ownClock] {
            give();
            return clock();
        }, owner);
    }
    bench::Side side = road == Road::Paste       ? bench::sideOfOneTimedInput(0, {paste, undo}, display, drawn, owner)
                       : road == Road::PasteUndo ? bench::sideOfOneTimedInput(1, {paste, undo}, display, drawn, owner)
                                                 : bench::sideOfOneTimedInput(2, {paste, undo, redo, undo}, display, drawn, owner);
    side.prepare = [activate = side.prepare, display] {
        bench::emptyEditorWindow();
        display->setFocus();
        activate();
    };
    return side;
}

// "Text laden" of the text up to its first page drawn; for a road that types a key after it,
// the same key after the load and the same idle pass after the key.
bench::Side textLadenSide(Road road, const QString &path)
{
    VezevozadEzid *display = bench::editorWindow().TestDisplay();
    const auto drawn = [display] { display->repaint(); };
    if (road == Road::DropFromAnotherProgram) {
        bench::Side loaded = bench::textLadenOverAText(path, bench::TextBefore{}, drawn).peer;
        loaded.run = [load = loaded.run, display] {
            load();
            untilLaidOut(display);
        };
        loaded.freshHeap = true;
        return loaded;
    }
    if (road != Road::PasteThenKey && road != Road::DropThenKey)
        return bench::textLadenOverAText(path, bench::TextBefore{}, drawn).peer;
    return thenKey(display, [path, drawn] { return bench::secondsOfRun([&] { bench::textLaden(path, drawn); }); },
                   nullptr);
}

bench::Sides besideTextLaden(Road road, qsizetype characters)
{
    const QString text = longLine(characters);
    const QString path = bench::temporaryFile(text.toUtf8(), QStringLiteral("txt"));
    bench::Sides sides{roadSide(road, text, path), textLadenSide(road, path)};
    sides.ours.spread = sides.peer.spread = true;
    reportPerCharacter(sides.ours, characters);
    reportPerCharacter(sides.peer, characters);
    return sides;
}

const bool registered = [] {
    const struct {
        const char *name;
        Road road;
    } roads[] = {{"Paste", Road::Paste},
                 {"PasteUndo", Road::PasteUndo},
                 {"PasteRedo", Road::PasteRedo},
                 {"Drop", Road::Drop},
                 {"DropFromAnotherProgram", Road::DropFromAnotherProgram},
                 {"InsertFile", Road::InsertFile},
                 {"PasteThenKey", Road::PasteThenKey},
                 {"DropThenKey", Road::DropThenKey}};
    const struct {
        const char *name;
        qsizetype characters;
    } sizes[] = {{"1M", 1'000'000}, {"2M", 2'000'000}, {"4_8M", 4'800'000}};
    for (const auto &size : sizes) {
        for (const auto &road : roads) {
            auto pair = bench::registerPair(std::string(road.name) + "OneLineOf" + size.name + "Characters", "TextLaden",
                                            [road = road.road, n = size.characters] { return besideTextLaden(road, n); });
            for (auto *b : {pair.first, pair.second})
                b->Unit(benchmark::kMillisecond)->Iterations(3);
        }
    }
    return true;
}();

} // namespace
