// Many paragraphs put in at the start of a text of as many paragraphs in the editor window, on
// every road that puts them in, beside the same into the empty window (cases
// IntoEmptyText_<name>; `ratio`, in front over into the empty text, goal: 2 or less):
// - Ctrl+V, timed up to the paint that shows the paste (its undo with Ctrl+Z outside the
//   clock); the clipboard holds one flavour: RTF ("b\par" a paragraph), the editor's own
//   document XML of the same text, or plain text of as many lines;
// - the undo and the redo of the paste in each flavour, of a drop of the document XML and of an RTF file
//   dropped in (a file inserted), and the drop itself, each timed up to the paint that shows it
//   (what comes before it and its undo outside the clock);
// - the model's own calls (FTDocument::insertRtfString, insertXml, insertString, insertText),
//   timed alone, on the editor's document and on a document of its own without a window
//   (cases ModelAlone*).
// The text put in front of is as many paragraphs of "Absatz", laid out whole before; the caret
// at its start.

#include "editor/test_window.h"
#include "richtext/control/clipboard_text.h"
#include "richtext/control/vezevozad_ezid.h"
#include "richtext/model/ft_document.h"
#include "support/clipboard_copy.h"
#include "support/editor_opening.h"
#include "support/input_to_screen.h"
#include "support/rtf_support.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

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

// One step on the text shown (or on none), timed up to the paint that shows it (or alone, when
// not `painted`); `before` outside the clock, the text shown again before every step.
bench::Sides stepOnText(const QByteArray &text, const std::function<void(VezevozadEzid &)> &before,
                        const std::function<void(VezevozadEzid &)> &step, bool painted = true)
{
    VezevozadEzid *display = bench::editorWindow().TestDisplay();
    const auto side = [=](const QByteArray &shown) {
        bench::Side one{[display, step, painted] {
                            step(*display);
                            if (painted)
                                display->repaint();
                        },
                        [display] { QApplication::processEvents(); }};
        one.prepare = [display, shown, before] {
            showText(*display, shown);
            display->setFocus();
            before(*display);
            QApplication::processEvents();
        };
        return one;
    };
    return {side(text), side(QByteArray())};
}

// A drop of `data` at the start of the text shown (where the caret stands), as the system
// delivers it.
void dropAtStart(VezevozadEzid &display, const QMimeData &data)
{
    const QRect caret = display.caretRectangle();
    const QPoint at(caret.left(), caret.center().y());
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&display, &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&display, &drop);
}

enum class Road { Drop, InsertFile };

// What a drop on the road carries: the editor's own document XML, or an RTF file.
std::shared_ptr<QMimeData> dropped(Road road, int paragraphs)
{
    if (road == Road::Drop)
        return pasted(Flavour::DocumentXml, paragraphs);
    auto data = std::make_shared<QMimeData>();
    data->setUrls({QUrl::fromLocalFile(bench::temporaryFile(rtfOfLines("b", paragraphs), QStringLiteral("rtf")))});
    return data;
}

enum class Step { Do, Undo, Redo };

// The step of an edit on the text of as many paragraphs: the edit itself, its undo (the edit
// before it) or its redo (the edit and its undo before it).
bench::Sides stepOfEdit(Step step, int paragraphs, const std::function<void(VezevozadEzid &)> &edit)
{
    const QByteArray text = rtfOfLines("Absatz", paragraphs);
    switch (step) {
    case Step::Do:
        return stepOnText(text, [](VezevozadEzid &) {}, edit);
    case Step::Undo:
        return stepOnText(text, edit, [](VezevozadEzid &d) { d.editUndoAction(); });
    case Step::Redo:
        break;
    }
    return stepOnText(text,
                      [edit](VezevozadEzid &d) {
                          edit(d);
                          d.editUndoAction();
                      },
                      [](VezevozadEzid &d) { d.editRedoAction(); });
}

bench::Sides dropStep(Road road, Step step, int paragraphs)
{
    return stepOfEdit(step, paragraphs, [data = dropped(road, paragraphs)](VezevozadEzid &d) { dropAtStart(d, *data); });
}

bench::Sides pasteStep(Flavour flavour, Step step, int paragraphs)
{
    return stepOfEdit(step, paragraphs, [content = pasted(flavour, paragraphs)](VezevozadEzid &d) {
        bench::putOnClipboard(*content);
        d.editPasteAction();
    });
}

// The model's own call on the document shown, timed alone.
bench::Sides modelCall(const std::function<void(FTDocument &)> &insert, int paragraphs)
{
    return stepOnText(rtfOfLines("Absatz", paragraphs), [](VezevozadEzid &) {},
                      [insert](VezevozadEzid &d) { insert(*d.getDoc()); }, false);
}

// The model's own call on a document of its own, without a window, that holds the text (or
// none) laid out whole, the caret at its start; timed alone.
bench::Sides modelCallAlone(const std::function<void(FTDocument &)> &insert, int paragraphs)
{
    const auto side = [insert](const QByteArray &shown) {
        auto target = std::make_shared<bench::RtfTarget>();
        bench::Side one{[target, insert] { insert(*target->document); }, {}};
        one.prepare = [target, shown] {
            // The RTF is read at the caret: the text the run before left goes first.
            FTDocument &document = *target->document;
            document.setText(QString());
            if (!shown.isEmpty())
                document.setRTF(shown);
            document.finishPagination();
            document.setInsertionPoint(0, 0, true);
        };
        return one;
    };
    return {side(rtfOfLines("Absatz", paragraphs)), side(QByteArray())};
}

// Both sides start from a heap without memory kept from what was freed before: the empty text
// would otherwise take its pages from the text the other side just dropped, warm, while the
// side in front of a text finds them taken by that text.
void registerInFront(const std::string &name, std::function<bench::Sides()> make, int iterations = 3)
{
    auto pair = bench::registerPair(name, "IntoEmptyText", [make = std::move(make)] {
        bench::Sides sides = make();
        sides.ours.freshHeap = sides.peer.freshHeap = true;
        return sides;
    });
    for (auto *b : {pair.first, pair.second})
        b->Unit(benchmark::kMillisecond)->Iterations(iterations);
}

const bool registered = [] {
    const struct {
        const char *name;
        Flavour flavour;
    } flavours[] = {{"Rtf", Flavour::Rtf}, {"DocumentXml", Flavour::DocumentXml}, {"PlainText", Flavour::PlainText}};
    for (const int paragraphs : {20'000, 100'000}) {
        const std::string inFront = "InFrontOf" + std::to_string(paragraphs) + "Paragraphs";
        for (const auto &f : flavours) {
            registerInFront("Paste" + inFront + f.name,
                            [flavour = f.flavour, paragraphs] { return pasteInFront(flavour, paragraphs); }, 5);
            registerInFront("PasteUndo" + inFront + f.name,
                            [flavour = f.flavour, paragraphs] { return pasteStep(flavour, Step::Undo, paragraphs); });
            registerInFront("PasteRedo" + inFront + f.name,
                            [flavour = f.flavour, paragraphs] { return pasteStep(flavour, Step::Redo, paragraphs); });
        }
        const struct {
            const char *name;
            Road road;
        } roads[] = {{"Drop", Road::Drop}, {"InsertFile", Road::InsertFile}};
        const struct {
            const char *name;
            Step step;
        } steps[] = {{"", Step::Do}, {"Undo", Step::Undo}, {"Redo", Step::Redo}};
        for (const auto &r : roads) {
            for (const auto &s : steps) {
                registerInFront(std::string(r.name) + s.name + inFront,
                          [road = r.road, step = s.step, paragraphs] { return dropStep(road, step, paragraphs); });
            }
        }
        // Each call's content is made outside the clock, once per case.
        using Insert = std::function<void(FTDocument &)>;
        const struct {
            const char *name;
            std::function<Insert(int)> make;
        } calls[] = {
            {"InsertRtfString", [](int n) -> Insert {
                 return [rtf = rtfOfLines("b", n)](FTDocument &d) { d.insertRtfString(rtf); };
             }},
            {"InsertXml", [](int n) -> Insert {
                 const QString xml = QString::fromUtf8(
                     pasted(Flavour::DocumentXml, n)->data(QLatin1String(clipboard_text::kDocumentXmlType)));
                 return [xml](FTDocument &d) { d.insertXml(xml, false, false); };
             }},
            {"InsertString", [](int n) -> Insert {
                 return [text = QStringLiteral("b\r").repeated(n)](FTDocument &d) { d.insertString(text, nullptr); };
             }},
            {"InsertText", [](int n) -> Insert {
                 return [bytes = QByteArray("b\n").repeated(n)](FTDocument &d) {
                     d.insertText(bytes, platform::Encoding::Utf8);
                 };
             }},
        };
        for (const auto &c : calls) {
            registerInFront("Model" + std::string(c.name) + inFront,
                      [make = c.make, paragraphs] { return modelCall(make(paragraphs), paragraphs); });
            registerInFront("ModelAlone" + std::string(c.name) + inFront,
                      [make = c.make, paragraphs] { return modelCallAlone(make(paragraphs), paragraphs); });
        }
    }
    return true;
}();

} // namespace
