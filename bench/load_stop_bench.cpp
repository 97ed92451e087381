// "Abbrechen" while the pages of a text loaded over a changed one are set, as the user clicks it:
// from the click (pressed and released on the button, queued as the system queues them) at the
// first step of the setting of the pages to the text before back on the screen
// (`AbbrechenWhileThePagesAreSet<n>Paragraphs`), beside its peer, the wait without it: from the
// same step to the pages set and the text loaded on the screen
// (`SetToTheEnd_AbbrechenWhileThePagesAreSet<n>Paragraphs`). `ratio` is the stop's time over the
// wait's. The loads before the step are outside the clock.

#include "editor/load_progress.h"
#include "editor/test_window.h"
#include "platform/dialogs.h"
#include "platform/freed_memory.h"
#include "richtext/control/vezevozad_ezid.h"
#include "support/editor_opening.h"
#include "support/peer_pair.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QProgressDialog>
#include <QPushButton>
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <optional>

namespace {

using Clock = std::chrono::steady_clock;

// An RTF text of `paragraphs` short paragraphs, in a file.
QString textOfParagraphs(int paragraphs)
{
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0 ";
    rtf.reserve(rtf.size() + qsizetype(paragraphs) * 20);
    for (int i = 0; i < paragraphs; ++i)
        rtf += "Zeile " + QByteArray::number(i) + "\\par ";
    rtf += "}";
    return bench::temporaryFile(rtf, QStringLiteral("rtf"));
}

// A click on the button as the system delivers one: queued, heard when the events are served.
void queueClick(QPushButton &button)
{
    const QPointF at = button.rect().center();
    const QPointF global = button.mapToGlobal(at);
    QCoreApplication::postEvent(&button, new QMouseEvent(QEvent::MouseButtonPress, at, global, Qt::LeftButton,
                                                         Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(&button, new QMouseEvent(QEvent::MouseButtonRelease, at, global, Qt::LeftButton,
                                                         Qt::NoButton, Qt::NoModifier));
}

// One side: "Text laden" of the file over a changed text, timed from the first step of the
// setting of its pages, where "Abbrechen" is clicked when `stopped`, to the text on the screen.
bench::Side side(const QString &path, bool stopped)
{
    struct Times {
        std::optional<Clock::time_point> from;
        Clock::time_point to;
    };
    auto times = std::make_shared<Times>();
    bench::Side s;
    s.prepare = [times] {
        TestWindow &window = bench::editorWindow();
        window.TestDisplay()->setText(QStringLiteral("Liebe Eltern,"));
        window.markDirty(true);
        QApplication::processEvents();
        platform::returnFreedMemory();
        times->from.reset();
    };
    s.run = [times, path, stopped] {
        TestWindow &window = bench::editorWindow();
        QElapsedTimer started;
        started.start();
        const LoadProgress::Clock clock = [&] {
            auto *dialog = window.findChild<QProgressDialog *>();
            if (!times->from && dialog && dialog->labelText().endsWith(QStringLiteral("Die Seiten werden gesetzt …"))) {
                times->from = Clock::now();
                if (auto *cancel = dialog->findChild<QPushButton *>(); cancel && stopped)
                    queueClick(*cancel);
            }
            return started.elapsed();
        };
        platform::ScriptedDialogService dialogs;   // a message would stop the load here
        if (window.loadFile(path, clock) == stopped || !dialogs.messages().isEmpty())
            qFatal("The load of the text went otherwise than asked: %s", qPrintable(dialogs.messages().join(u'\n')));
        window.TestDisplay()->repaint();
        times->to = Clock::now();
        if (!times->from)
            qFatal("The setting of the pages took no step");
    };
    s.ownClock = [times] { return std::chrono::duration<double>(times->to - *times->from).count(); };
    s.undo = [] {
        bench::editorWindow().TestDisplay()->setText(QString());
        QApplication::processEvents();
    };
    return s;
}

const bool registered = [] {
    for (const int paragraphs : {200'000, 2'000'000}) {
        auto pair = bench::registerPair("AbbrechenWhileThePagesAreSet" + std::to_string(paragraphs) + "Paragraphs", "SetToTheEnd",
                                        [paragraphs] {
                                            const QString path = textOfParagraphs(paragraphs);
                                            return bench::Sides{side(path, true), side(path, false)};
                                        });
        for (auto *b : {pair.first, pair.second})
            b->Unit(benchmark::kMillisecond)->Iterations(3);
    }
    return true;
}();

} // namespace
