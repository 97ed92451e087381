// A file of one unbroken word (a long Base64 line is one) opened in the editor window as the
// user opens it, as plain text, RTF and document XML: read, composed and its first page drawn.
// At 64 and 256 KiB QTextEdit shows the same word beside it (as plain text for the text file,
// from HTML for the formatted ones); its time grows with the square of the word (0.8 s at
// 64 KiB, 12 s at 256 KiB, not done in 15 minutes at 5 MiB), so at 5 MiB and at the size limit
// of a file the editor loads (50 MiB) our side runs alone.
// Our side reports `peak_mb` (the most resident memory opening took above what the process
// held before, the memory it had freed given back first), `peak_per_file` (that over the
// file's size), `seconds_per_5mib` and `goal_met` (1 when opening took less than a second per
// 5 MiB and less than ten times the file in memory); both sides of a pair report `ratio`, our
// time over the peer's.

#include "editor/test_window.h"
#include "platform/freed_memory.h"
#include "richtext/control/vezevozad_ezid.h"
#include "richtext/model/ft_document.h"
#include "support/editor_opening.h"
#include "support/peak_memory.h"
#include "support/peer_pair.h"

#include <QTextEdit>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

constexpr qint64 mebibyte = 1024 * 1024;

enum class Form { PlainText, Rtf, DocumentXml };

// The file of `bytes` bytes in the form, its word all "a" (the file as long as the limit
// allows at most).
QByteArray wordFile(Form form, qint64 bytes)
{
    const auto around = [bytes](const QByteArray &before, const QByteArray &after) {
        return before + QByteArray(bytes - before.size() - after.size(), 'a') + after;
    };
    switch (form) {
    case Form::PlainText:
        return QByteArray(bytes, 'a');
    case Form::Rtf:
        return around("{\\rtf1\\ansi ", "}");
    case Form::DocumentXml: {
        // The XML the editor writes for a text of one word, the word as plain text.
        VezevozadEzid &control = *bench::editorWindow().TestDisplay();
        control.setText(QStringLiteral("WORT"));
        const QByteArray xml = control.getXML().toUtf8();
        control.setText(QString());
        const QByteArray word = "te=\"true\" t=\"" + QByteArray("WORT").toBase64() + '"';
        const qsizetype at = xml.indexOf(word);
        return around(xml.left(at) + "t=\"", xml.mid(at + word.size() - 1));
    }
    }
    return {};
}

const char *suffixOf(Form form)
{
    switch (form) {
    case Form::PlainText:
        return "txt";
    case Form::Rtf:
        return "rtf";
    case Form::DocumentXml:
        return "xml";
    }
    return "";
}

// QTextEdit beside the editor window, as large as its text area.
struct PeerWord {
    QTextEdit edit;
    QString text;
    bool formatted;

    PeerWord(qint64 characters, bool formatted) : text(characters, u'a'), formatted(formatted)
    {
        edit.resize(TestWindow::instance()->TestDisplay()->size());
        edit.show();
    }

    void open()
    {
        if (formatted)
            edit.setHtml(QStringLiteral("<p>") + text + QStringLiteral("</p>"));
        else
            edit.setPlainText(text);
        edit.viewport()->repaint();
    }
};

// Both sides of opening the word in the form; without `withPeer` the peer's side does nothing.
bench::Sides openWord(Form form, qint64 bytes, bool withPeer)
{
    const QByteArray file = wordFile(form, bytes);
    const QString path = bench::temporaryFile(file, QLatin1String(suffixOf(form)));
    auto peak = std::make_shared<double>(0);
    auto slowest = std::make_shared<double>(0);
    bench::Side ours{[path, peak, slowest] {
                         double seconds = 0;
                         *peak = std::max(*peak, bench::peakResidentMbAbove([&] {
                             const auto start = std::chrono::steady_clock::now();
                             bench::openInEditor(path);
                             seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                         }));
                         *slowest = std::max(*slowest, seconds);
                     },
                     [] {
                         TestWindow &window = bench::editorWindow();
                         window.TestDisplay()->setText(QString());
                         window.markDirty(false);
                     }};
    // Memory freed before (making the files, the peer's text) is given back first: the peak
    // counts all the opening takes, none of it served from memory the process kept.
    ours.prepare = [] { platform::returnFreedMemory(); };
    const double fileMb = double(bytes) / double(mebibyte);
    ours.counters = [peak, slowest, fileMb](benchmark::State &state) {
        state.counters["peak_mb"] = *peak;
        state.counters["peak_per_file"] = *peak / fileMb;
        state.counters["seconds_per_5mib"] = *slowest * 5 / fileMb;
        state.counters["goal_met"] = *slowest * 5 / fileMb < 1.0 && *peak < 10 * fileMb ? 1 : 0;
    };
    if (!withPeer)
        return {ours, {}};
    auto peer = std::make_shared<PeerWord>(qint64(file.count('a')), form != Form::PlainText);
    bench::Side theirs{[peer] { peer->open(); }, [peer] { peer->edit.clear(); }};
    return {ours, theirs};
}

// Our side alone, run as a pair runs it, with its counters.
void openWordAlone(benchmark::State &state, Form form, qint64 bytes)
{
    const bench::Side ours = openWord(form, bytes, false).ours;
    for (auto _ : state) {
        ours.prepare();
        const auto start = std::chrono::steady_clock::now();
        ours.run();
        const double run = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ours.undo();
        state.SetIterationTime(run);
    }
    ours.counters(state);
}

const bool registered = [] {
    const struct {
        const char *name;
        Form form;
    } forms[] = {{"PlainText", Form::PlainText}, {"Rtf", Form::Rtf}, {"DocumentXml", Form::DocumentXml}};
    const struct {
        const char *name;
        qint64 bytes;
        bool besidePeer;
    } sizes[] = {{"64KiB", 64 * 1024, true},
                 {"256KiB", 256 * 1024, true},
                 {"5MiB", 5 * mebibyte, false},
                 {"50MiB", 50 * mebibyte, false}};
    for (const auto &form : forms) {
        for (const auto &size : sizes) {
            const std::string name = std::string("OpenOneWord") + form.name + "_" + size.name;
            if (!size.besidePeer) {
                benchmark::RegisterBenchmark(("BM_" + name).c_str(),
                                             [form = form.form, bytes = size.bytes](benchmark::State &state) {
                                                 openWordAlone(state, form, bytes);
                                             })
                    ->Unit(benchmark::kMillisecond)
                    ->Iterations(1)
                    ->UseManualTime();
                continue;
            }
            auto pair = bench::registerPair(name, "QTextEdit",
                                            [form = form.form, bytes = size.bytes] { return openWord(form, bytes, true); });
            for (auto *b : {pair.first, pair.second})
                b->Unit(benchmark::kMillisecond)->Iterations(1);
        }
    }
    return true;
}();

} // namespace
