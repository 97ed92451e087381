// A file of one unbroken word (a long Base64 line is one) opened in the editor window as the
// user opens it, as plain text, RTF and document XML, at 5 MiB and at the size limit of a file
// the editor loads (50 MiB): read, composed and its first page drawn. Beside it, QTextEdit
// shows the same word: as plain text for the text file, from HTML for the formatted ones.
// Our side reports `peak_mb` (the most resident memory opening took above what the process
// held before), `peak_per_file` (that over the file's size), `seconds_per_5mib` and
// `goal_met` (1 when opening took less than a second per 5 MiB and less than ten times the
// file in memory); both sides report `ratio`, our time over the peer's.

#include "editor/test_window.h"
#include "platform/input_limits.h"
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

bench::Sides openWord(Form form, qint64 bytes)
{
    const QByteArray file = wordFile(form, bytes);
    const QString path = bench::temporaryFile(file, QLatin1String(suffixOf(form)));
    auto peer = std::make_shared<PeerWord>(qint64(file.count('a')), form != Form::PlainText);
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
    const double fileMb = double(bytes) / double(mebibyte);
    ours.counters = [peak, slowest, fileMb](benchmark::State &state) {
        state.counters["peak_mb"] = *peak;
        state.counters["peak_per_file"] = *peak / fileMb;
        state.counters["seconds_per_5mib"] = *slowest * 5 / fileMb;
        state.counters["goal_met"] = *slowest * 5 / fileMb < 1.0 && *peak < 10 * fileMb ? 1 : 0;
    };
    bench::Side theirs{[peer] { peer->open(); }, [peer] { peer->edit.clear(); }};
    return {ours, theirs};
}

const bool registered = [] {
    const struct {
        const char *name;
        Form form;
    } forms[] = {{"PlainText", Form::PlainText}, {"Rtf", Form::Rtf}, {"DocumentXml", Form::DocumentXml}};
    const struct {
        const char *name;
        qint64 bytes;
    } sizes[] = {{"5MiB", 5 * mebibyte}, {"50MiB", platform::limits::EditorFileBytes}};
    for (const auto &form : forms) {
        for (const auto &size : sizes) {
            auto pair = bench::registerPair(std::string("OpenOneWord") + form.name + "_" + size.name, "QTextEdit",
                                            [form = form.form, bytes = size.bytes] { return openWord(form, bytes); });
            for (auto *b : {pair.first, pair.second})
                b->Unit(benchmark::kMillisecond)->Iterations(1);
        }
    }
    return true;
}();

} // namespace
