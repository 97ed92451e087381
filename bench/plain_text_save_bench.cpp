// "Als reinen Text sichern" of a long changed text in the editor window, the file already
// chosen (`PlainTextSave<n>Paragraphs`): the file written, the question whether the plain text
// holds all of the text answered, the text then counted as saved. The text is plain throughout,
// so the question looks at every paragraph. Beside it its floor, the same save of the same text
// with its first paragraph centred (`AnsweredAtOnce_PlainTextSave<n>Paragraphs`): the question is
// answered at the first paragraph, and the save costs what it cost before it was asked.
// `ratio` is the first save's time over the second's.

#include "editor/test_window.h"
#include "richtext/control/vezevozad_ezid.h"
#include "richtext/model/ft_document.h"
#include "richtext/model/ft_paragraph.h"
#include "support/editor_opening.h"
#include "support/peer_pair.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>

#include <string>

namespace {

// A plain text of `paragraphs` short lines, in a file.
QString textOfParagraphs(int paragraphs)
{
    QByteArray text;
    text.reserve(qsizetype(paragraphs) * 40);
    for (int i = 0; i < paragraphs; ++i)
        text += "Zeile " + QByteArray::number(i) + " einer langen Bemerkung\n";
    return bench::temporaryFile(text, QStringLiteral("txt"));
}

QString savedFile()
{
    return QDir::temp().filePath(QStringLiteral("velorin-bench-bemerkung.txt"));
}

bench::Side side(const QString &text, bool plain)
{
    bench::Side s;
    s.prepare = [text, plain] {
        // Opened once for both sides; a save leaves the text as it is, changed again here.
        static QString opened;
        if (opened != text)
            bench::openInEditor(text);
        opened = text;
        TestWindow &window = bench::editorWindow();
        window.TestDisplay()->getDoc()->getParagraph(0)->setAlignment(plain ? 1 : 2);
        window.markDirty(true);
        QApplication::processEvents();
    };
    s.run = [plain] {
        TestWindow &window = bench::editorWindow();
        if (!window.Speichern(savedFile()) || window.isDirty() == plain)
            qFatal("The plain text was not saved as asked");
    };
    s.undo = [] { QFile::remove(savedFile()); };
    return s;
}

const bool registered = [] {
    for (const int paragraphs : {100'000, 1'000'000}) {
        auto pair = bench::registerPair("PlainTextSave" + std::to_string(paragraphs) + "Paragraphs", "AnsweredAtOnce", [paragraphs] {
            const QString text = textOfParagraphs(paragraphs);
            return bench::Sides{side(text, true), side(text, false)};
        });
        for (auto *b : {pair.first, pair.second})
            b->Unit(benchmark::kMillisecond)->Iterations(5);
    }
    return true;
}();

} // namespace
