// Many paragraphs pasted with Ctrl+V at the start of a text of as many paragraphs in the editor
// window, up to the paint that shows the paste (its undo with Ctrl+Z outside the clock), beside
// the same paste into the empty window (cases IntoEmptyText_<name>; `ratio`, the paste in
// front over the paste into the empty text, goal: 2 or less). The clipboard holds one flavour:
// RTF ("b\par" a paragraph), the editor's own document XML of the same text, or plain text of
// as many lines. The text pasted in front of is as many paragraphs of "Absatz", laid out whole
// before the paste; the caret at its start.

#include "editor/test_window.h"
#include "richtext/control/clipboard_text.h"
#include "richtext/control/vezevozad_ezid.h"
#include "richtext/model/ft_document.h"
#include "support/clipboard_copy.h"
#include "support/editor_opening.h"
#include "support/input_to_screen.h"

#include <QApplication>
#include <QMimeData>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

QByteArray rtfOfLines(const QByteArray &line, int paragraphs)
{
    return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0 " + (line + "\\par ").repeated(paragraphs) + "}";
}

// The text as the editor holds it (none when empty), laid out whole, the caret at its start.
void showText(VezevozadEzid &display, const QByteArray &rtf)
{
    if (rtf.isEmpty())
        display.setText(QString());
    else
        display.setRTF(rtf);
    display.getDoc()->finishPagination();
    display.getDoc()->setInsertionPoint(0, 0, true);
    display.update(true, true);
    QApplication::processEvents();
}

enum class Flavour { Rtf, DocumentXml, PlainText };

// The clipboard's content: `paragraphs` paragraphs of "b" in one flavour.
std::shared_ptr<QMimeData> pasted(Flavour flavour, int paragraphs)
{
    auto data = std::make_shared<QMimeData>();
    const QByteArray rtf = rtfOfLines("b", paragraphs);
    switch (flavour) {
    case Flavour::Rtf:
        data->setData(QLatin1String(clipboard_text::kRtfType), rtf);
        break;
    case Flavour::DocumentXml: {
        VezevozadEzid &display = *bench::editorWindow().TestDisplay();
        display.setRTF(rtf);
        display.selectAll();
        display.editCopyAction();
        const QLatin1String xml(clipboard_text::kDocumentXmlType);
        data->setData(xml, bench::clipboardCopy()->data(xml));
        break;
    }
    case Flavour::PlainText:
        data->setText(QStringLiteral("b\n").repeated(paragraphs));
        break;
    }
    return data;
}

bench::Sides pasteInFront(Flavour flavour, int paragraphs)
{
    auto content = pasted(flavour, paragraphs);
    TestWindow &window = bench::editorWindow();
    VezevozadEzid *display = window.TestDisplay();
    const QByteArray text = rtfOfLines("Absatz", paragraphs);
    const auto drawn = [display] { return !display->updateFlag; };
    const std::vector<bench::Input> keys{bench::withControl(display, Qt::Key_V), bench::withControl(display, Qt::Key_Z)};
    bench::Sides sides{bench::sideOfOneTimedInput(0, keys, display, drawn, content),
                       bench::sideOfOneTimedInput(0, keys, display, drawn, content)};
    const auto before = [display, content](const QByteArray &rtf, const std::function<void()> &activate) {
        showText(*display, rtf);
        bench::putOnClipboard(*content);
        display->setFocus();
        activate();
    };
    sides.ours.prepare = [before, text, activate = sides.ours.prepare] { before(text, activate); };
    sides.peer.prepare = [before, activate = sides.peer.prepare] { before(QByteArray(), activate); };
    return sides;
}

const bool registered = [] {
    const struct {
        const char *name;
        Flavour flavour;
    } flavours[] = {{"Rtf", Flavour::Rtf}, {"DocumentXml", Flavour::DocumentXml}, {"PlainText", Flavour::PlainText}};
    for (const int paragraphs : {20'000, 100'000}) {
        for (const auto &f : flavours) {
            const std::string name = "PasteInFrontOf" + std::to_string(paragraphs) + "Paragraphs" + f.name;
            auto pair = bench::registerPair(name, "IntoEmptyText",
                                            [flavour = f.flavour, paragraphs] { return pasteInFront(flavour, paragraphs); });
            for (auto *b : {pair.first, pair.second})
                b->Unit(benchmark::kMillisecond)->Iterations(5);
        }
    }
    return true;
}();

} // namespace
