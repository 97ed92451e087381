// A document XML of 1,000 picture elements without data, each stating 8192 x 8192 pixels (a
// 30-KB file), opened in the editor window by "Text laden", up to the end of the paint
// of its first screen, beside QTextEdit showing 1,000 images of that size whose data it does not
// have (`ratio`: our time over QTextEdit's; goal: under 1 s).

#include "editor/test_window.h"
#include "richtext/control/vezevozad_ezid.h"
#include "support/editor_opening.h"
#include "support/peer_pair.h"

#include <QApplication>
#include <QTextEdit>

#include <memory>

namespace {

constexpr int kPlaceholders = 1000;

QByteArray placeholderXml()
{
    QByteArray xml = "<?xml version=\"1.0\"?><root><Paragraphs><FTParagraph>";
    for (int i = 0; i < kPlaceholders; ++i)
        xml += "<FTPicture w=\"8192\" h=\"8192\"/>";
    return xml + "</FTParagraph></Paragraphs></root>";
}

QString placeholderHtml()
{
    QString html = QStringLiteral("<p>");
    for (int i = 0; i < kPlaceholders; ++i)
        html += QStringLiteral("<img src=\"fehlt%1\" width=\"8192\" height=\"8192\">").arg(i);
    return html + QStringLiteral("</p>");
}

struct PlaceholderPair {
    TestWindow &window = bench::editorWindow();
    QString file = bench::temporaryFile(placeholderXml(), QStringLiteral("xml"));
    QTextEdit peer;

    PlaceholderPair()
    {
        peer.resize(window.TestDisplay()->size());
        peer.show();
    }
    void openOurs()
    {
        window.loadFile(file);
        window.TestDisplay()->repaint();
    }
    void openPeer()
    {
        peer.setHtml(placeholderHtml());
        peer.viewport()->repaint();
    }
    void clear()
    {
        window.TestDisplay()->setText(QString());
        window.markDirty(false);
        peer.clear();
        QApplication::processEvents();
    }
};

const bool registered = [] {
    auto made = bench::registerPair("PlaceholdersOpen", "QTextEdit", [] {
        auto pair = std::make_shared<PlaceholderPair>();
        return bench::Sides{{[pair] { pair->openOurs(); }, [pair] { pair->clear(); }},
                            {[pair] { pair->openPeer(); }, [pair] { pair->clear(); }}};
    });
    for (auto *b : {made.first, made.second})
        b->Unit(benchmark::kMillisecond)->Iterations(3);
    return true;
}();

} // namespace
