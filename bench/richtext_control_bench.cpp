// The editing control at work, each case beside QTextEdit showing the same text in the same run
// (cases named QTextEdit_<name>; both report `ratio`, our time over QTextEdit's). Documents are
// as long as their names say in our layout.
//
// - OpenRtf<n>Pages: an RTF file of n pages read, its first pages composed and the first page
//   shown, against QTextEdit given the same text as plain text and showing it (it reads no file
//   format: the stricter peer). Both lay out only the first screen before they paint and the
//   rest later in idle time: that rest (our control's idle pass, QTextEdit's layout forced),
//   with pending events processed, is timed apart as `complete_us`, outside the clock. Both
//   report the heap the open document holds once laid out completely as `memory_mb` (and
//   `memory_ratio`, ours over QTextEdit's), and the heap right after the first paint as
//   `memory_first_paint_mb`.
// - OpenRtfWithLineEnds<n>Pages: the same with the RTF laid out in lines as most other programs
//   write it: a line end after every "\par" and after a blank between words about every 250
//   bytes (readers pass line ends over: the text read is the same).
// - KeystrokeToRepaint<n>Pages: one key up to the repainted control, the redraw called at once:
//   the work alone, without the event loop (goal: no slower than QTextEdit and within one 60 Hz
//   frame, 16.7 ms).
// - KeyAfterTextLadenOver10000Pages: "Text laden" of a text of 10,000 pages over a changed text
//   of as many in the editor window, then a key posted right after the first page is drawn,
//   timed to the paint that shows it, beside the same key after the same load into an empty
//   window (IntoEmptyWindow_<name>; goal: `p90_ratio` 1.2 or less): what the replaced text's
//   release leaves for the key to wait for.
// - KeyToScreen<n>Pages: one key posted to the editor window, as the system delivers it, up to
//   the end of the paint that shows it, the event loop running in between (its timers and
//   whatever else it has to do; not what it goes on to after that paint), against QTextEdit
//   beside it; reports the median and the 90th
//   percentile (`median_ms`, `p90_ms`; goal: p90 within one 60 Hz frame, 16.7 ms).
//   Its cases KeyToScreenReturnBackspaceInLongParagraph<n>Pages (Return splitting a paragraph
//   of about 15,000 characters in the middle of the text, then Backspace joining the halves)
//   and KeyToScreenPasteUndoInLongParagraph<n>Pages (Ctrl+V there of 50 copied paragraphs, then
//   Ctrl+Z) time each key alike. Keys go through the window's shortcuts first, as the system's do.
// - CopyAll1000Pages: Ctrl+C of the whole text, up to the clipboard holding the copy (goal: no
//   slower than QTextEdit).
// - BoldAllAndUndo1000Pages: the whole text made bold with the window's bold button, then the
//   change undone with Ctrl+Z, each to the screen (QTextEdit's bold: a button beside it), with
//   the heap held after each round, the undo record it leaves (`memory_mb`, `memory_ratio`;
//   goal: no slower than QTextEdit).
// - CenterAllAndUndo1000Pages: the same with the window's centring button, a paragraph format
//   (QTextEdit's: a button merging a centred block format into the selection).
// - CutAllAndUndo1000Pages: the whole text cut with Ctrl+X, then the cut undone with Ctrl+Z,
//   each to the screen (goal: no slower than QTextEdit).
// - OpenAndClose10000Pages: a text opened in a new editor window and the window closed, with
//   the memory the process holds from the system after, over that before (`rss_kept_ratio`;
//   goal: 1.2 or less).
// - KeptTextRefresh<n>Pages: what the editor's thread does for one refresh of the kept copy of
//   an unsaved text after a typed key, what the user waits for when it falls between two keys
//   (it waits for a pause in the typing, or 30 s of typing without one): the text taken as a
//   snapshot (only the changed paragraph's XML made again) and handed to the writer's thread. Its peer:
//   QTextEdit's document cloned, what its editor's thread would do to hand it to a writer.
//   `complete_us` is the rest: the further steps that prepare the snapshot on the editor's
//   thread (each in a pass of the event loop of its own) and, off it, the XML (the peer's
//   HTML) made and written to its file. KeptTextFirstRefresh<n>Pages: the same with no
//   snapshot held before (the first refresh after the text was opened or saved: every
//   paragraph's XML is made, in steps of at most KeptText::StepBudget, the first of them timed).
// - KeyToScreenThroughKeptText<n>Pages: KeyToScreen at 5 keys a second into a text opened from
//   an RTF file, the typing pausing after every tenth key until the kept copy of the changed
//   text is refreshed, the next key pressed as the refresh falls due and timed from then
//   (`max_ms`: the longest any key waited; goal: no key waits more than a frame because of the
//   kept text).
// - KeptTextMemory<n>Pages: the memory the process holds from the system (its resident set)
//   while a text opened from an RTF file in the editor window is unsaved, beside its floor,
//   the same process holding the text saved as it was opened (`rss_saved_mb`, nothing freed
//   kept back): a key typed, the kept copy prepared and written in the window's pause; the
//   most the process held from the key to the end of the write (`rss_unsaved_peak_mb`) and
//   what it holds after it (`rss_unsaved_mb`); `unsaved_ratio` is the peak over the floor
//   (goal: 1.1 or less, `goal_met`). Memory the program freed and took again counts in both,
//   so the heap in use is reported too: with the text saved (`heap_saved_mb`), at its most
//   while the copy was made, looked at every few milliseconds (`heap_unsaved_mb`), and their
//   ratio (`heap_ratio`); `kept_mb` is the kept file's size. The time is the key's to the end
//   of the write, the pause included.
// - KeyToScreenFirstPaste<n>Pages: the text of n pages read from its RTF file into the editor
//   window, 50 of its paragraphs copied as the editor copies them, then Ctrl+V in the middle of
//   the text up to the paint that shows the paste (its undo outside the clock); the first
//   paste after the text was read is the first iteration, timed with the others (`median_ms`,
//   `p90_ms`; goal: p90 within one 60 Hz frame, 16.7 ms), beside QTextEdit pasting its copy.
// - RefusedPaste<n>Pages: the same paste into the text with its limits set to what it holds and a
//   hundred characters more, up to the message that refuses it (goal: within a frame), beside
//   QTextEdit taking its paste (undone outside the clock).
// - ScrollOnePage: scrolling by one page and repainting.

#include "editor/kept_text.h"
#include "editor/test_window.h"
#include "platform/files.h"
#include "platform/text_files.h"
#include "platform/freed_memory.h"
#include "platform/dialogs.h"
#include "richtext/control/ft_scrollbar.h"
#include "richtext/control/vezevozad_ezid.h"
#include "richtext/model/ft_document.h"
#include "richtext/model/ft_paragraph.h"
#include "support/clipboard_copy.h"
#include "support/editor_opening.h"
#include "support/floor.h"
#include "support/input_to_screen.h"
#include "support/page_fit.h"
#include "support/peak_memory.h"
#include "support/peer_pair.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <benchmark/benchmark.h>

#include <array>
#include <cctype>
#include <map>
#include <memory>
#include <utility>

#include <sys/stat.h>

namespace {

const QString kBody = QStringLiteral(
    "Die Neigungskurse des Jahrgangs beginnen in der zweiten Schulwoche. Jede Schülerin und jeder "
    "Schüler wählt einen Kurs; die Listen hängen im Foyer aus und werden nach den Herbstferien "
    "noch einmal geprüft. Änderungen meldet bitte das Sekretariat bis zum Freitag.");

constexpr int kPageCounts[] = {10, 100, 1000, 10000};
const QSize kWindow(900, 700);

void addParagraph(FTDocument &doc)
{
    doc.addNewParagraph(nullptr)->addText(kBody, -1);
}

// Exactly `pages` pages of text in the control, the caret in the middle and scrolled to.
void fillPages(VezevozadEzid &control, int pages)
{
    FTDocument &doc = *control.getDoc();
    for (int i = 0; i < pages * 14; ++i)
        addParagraph(doc);
    control.updateFull();
    // The page count once the control's idle pass has cut every page.
    bench::fitToPages(
        pages,
        [&doc] {
            doc.finishPagination();
            return doc.getNumberOfPages();
        },
        [&doc] {
            addParagraph(doc);
            doc.compose();
        },
        [&doc] {
            doc.removeParagraph(doc.getParagraphCount() - 1);
            doc.compose();
        });
    control.updateFull();
    doc.setInsertionPoint(doc.getParagraphCount() / 2, 10, true);
    control.scrollToCaret();
    control.update(true, true);
}

// The control as the editor window places it.
struct Control {
    QWidget window;
    VezevozadEzid *control;
    FTScrollbar *hBar = new FTScrollbar(Qt::Horizontal);
    FTScrollbar *vBar = new FTScrollbar(Qt::Vertical);

    Control()
    {
        window.resize(kWindow);
        control = new VezevozadEzid(&window);
        control->setGeometry(QRect(QPoint(0, 0), kWindow));
        control->setDefaultFont(QStringLiteral("Arial"));
        control->setDefaultFontSize(11);
        control->LeftMargin = control->RightMargin = control->TopMargin = control->BottomMargin = 1.0;
        control->GetHorizontalScrollbar = [this] { return hBar; };
        control->GetVerticalScrollbar = [this] { return vBar; };
        window.show();
        control->setFocus();
    }

    FTDocument &doc() const { return *control->getDoc(); }

    void fill(int pages) { fillPages(*control, pages); }

    // Read, composed and the first page shown, as the editor opens a file.
    void open(const QByteArray &rtf)
    {
        control->setRTF(rtf);
        control->repaint();
    }
};

struct Editor {
    QTextEdit edit;

    Editor()
    {
        edit.resize(kWindow);
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(11);
        edit.setFont(font);
        edit.show();
    }

    // The text shown, laid out as far as the view needs it.
    void show(const QString &text)
    {
        edit.setPlainText(text);
        edit.viewport()->repaint();
    }

    // Lays out the rest of the text, which QTextEdit leaves to idle time after the first paint.
    void completeLayout()
    {
        edit.document()->documentLayout()->documentSize();
        QApplication::processEvents();
    }

    // Caret in the middle and scrolled to.
    void showWithCaretInTheMiddle(const QString &text)
    {
        show(text);
        QApplication::processEvents();   // lay the text out, so the bars have their range
        QTextCursor cursor = edit.textCursor();
        cursor.setPosition(edit.document()->characterCount() / 2);
        edit.setTextCursor(cursor);
        edit.ensureCursorVisible();
        edit.setFocus();
        edit.viewport()->repaint();
    }
};

// The RTF and the plain text of a document of exactly `pages` pages in our control.
struct PagesText {
    QByteArray rtf;
    QString text;
};

const PagesText &textOfPages(int pages)
{
    static std::map<int, PagesText> known;
    if (const auto it = known.find(pages); it != known.end())
        return it->second;
    Control c;
    c.fill(pages);
    return known[pages] = PagesText{c.doc().getRTF(), c.doc().getText()};
}

// Whether the blank at the position stands between two words of the text (not after a control
// word), where a line end changes nothing that is read.
bool isBlankBetweenWords(const QByteArray &rtf, qsizetype at)
{
    const auto letter = [&](qsizetype p) { return p >= 0 && p < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[p])); };
    if (rtf[at] != ' ' || !letter(at - 1) || !letter(at + 1))
        return false;
    qsizetype wordStart = at - 1;
    while (letter(wordStart - 1))
        --wordStart;
    return wordStart == 0 || rtf[wordStart - 1] != '\\';
}

// The RTF of `textOfPages` laid out in lines; the same text is read from it.
const QByteArray &rtfWithLineEnds(int pages)
{
    static std::map<int, QByteArray> known;
    if (const auto it = known.find(pages); it != known.end())
        return it->second;
    const PagesText &source = textOfPages(pages);
    const QByteArray &rtf = source.rtf;
    const QByteArrayView par("\\par");
    QByteArray lines;
    lines.reserve(rtf.size() + rtf.size() / 64);
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        const bool paragraphEnd = QByteArrayView(rtf).sliced(i).startsWith(par)
            && (i + par.size() == rtf.size() || !std::isalnum(static_cast<unsigned char>(rtf[i + par.size()])));
        if (paragraphEnd) {
            lines += par;
            i += par.size() - 1;
        } else if (lines.size() - lineStart >= 250 && isBlankBetweenWords(rtf, i)) {
            lines += ' ';   // the blank is text: the line end comes after it
        } else {
            lines += rtf[i];
            continue;
        }
        lines += "\r\n";
        lineStart = lines.size();
    }
    Control check;
    check.open(lines);
    if (check.doc().getText() != source.text)
        qFatal("The RTF with line ends reads as another text");
    return known[pages] = lines;
}

void sendKey(QWidget *widget, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &press);
}

bench::Sides openRtf(int pages, bool lineEnds)
{
    const PagesText &source = textOfPages(pages);
    const QByteArray &rtf = lineEnds ? rtfWithLineEnds(pages) : source.rtf;
    auto ours = std::make_shared<Control>();
    auto peer = std::make_shared<Editor>();
    // Both windows exposed before anything is measured: a window's backing store (a picture of
    // its size) belongs to the window, not to the document shown, and would otherwise be counted
    // by whichever side first processes events, for both windows.
    QApplication::processEvents();
    return {{[ours, &rtf] { ours->open(rtf); }, [ours] { ours->control->setText(QString()); }, true,
             [ours] {
                 ours->doc().finishPagination();
                 QApplication::processEvents();
             }},
            {[peer, &source] { peer->show(source.text); }, [peer] { peer->edit.clear(); }, true,
             [peer] { peer->completeLayout(); }}};
}

// "Text laden" of a text of `pages` pages in the editor window over a text of `pagesBefore`
// pages, changed by a key (then "Ersetzen") or as it was loaded, beside the same load into an
// empty window, each up to the first page drawn.
bench::Sides textLadenOverPages(int pages, int pagesBefore, bool changed)
{
    const QString file = bench::temporaryFile(textOfPages(pages).rtf, QStringLiteral("rtf"));
    const QString fileBefore = pagesBefore == pages ? file : bench::temporaryFile(textOfPages(pagesBefore).rtf, QStringLiteral("rtf"));
    return bench::textLadenOverAText(file, {fileBefore, changed}, [] { bench::editorWindow().TestDisplay()->repaint(); });
}

// A key typed right after "Text laden" of a text of `pages` pages has drawn its first page
// over a text of as many pages (changed by a key, then "Ersetzen"), beside the same key after
// the same load into an empty window.
bench::Sides keyAfterTextLadenOverPages(int pages)
{
    const QString file = bench::temporaryFile(textOfPages(pages).rtf, QStringLiteral("rtf"));
    return bench::keyAfterTextLaden(file, {file, true});
}

// One key, then the redraw tick's work and the repaint, as the user sees it; every second
// key is a Backspace, so the document keeps its length.
bench::Sides keystrokeToRepaint(int pages)
{
    auto ours = std::make_shared<Control>();
    ours->fill(pages);
    auto peer = std::make_shared<Editor>();
    peer->showWithCaretInTheMiddle(textOfPages(pages).text);
    auto oursLetter = std::make_shared<bool>(true);
    auto peerLetter = std::make_shared<bool>(true);
    return {{[ours, oursLetter] {
                 sendKey(ours->control, *oursLetter ? QStringLiteral("a") : QString(QChar(8)));
                 *oursLetter = !*oursLetter;
                 ours->control->updateDraw();
                 ours->control->repaint();
             },
             {}},
            {[peer, peerLetter] {
                 if (*peerLetter) {
                     sendKey(&peer->edit, QStringLiteral("a"));
                 } else {
                     QKeyEvent back(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
                     QApplication::sendEvent(&peer->edit, &back);
                 }
                 *peerLetter = !*peerLetter;
                 peer->edit.viewport()->repaint();
             },
             {}}};
}

bench::Sides scrollOnePage()
{
    auto ours = std::make_shared<Control>();
    ours->fill(50);
    auto peer = std::make_shared<Editor>();
    peer->showWithCaretInTheMiddle(textOfPages(50).text);
    auto oursDown = std::make_shared<bool>(true);
    auto peerDown = std::make_shared<bool>(true);
    return {{[ours, oursDown] {
                 ours->control->vScrollTo(ours->vBar->value()
                                          + (*oursDown ? 1 : -1) * ours->control->getDisplayHeight());
                 *oursDown = !*oursDown;
                 ours->control->repaint();
             },
             {}},
            {[peer, peerDown] {
                 QScrollBar *bar = peer->edit.verticalScrollBar();
                 bar->setValue(bar->value() + (*peerDown ? 1 : -1) * bar->pageStep());
                 *peerDown = !*peerDown;
                 peer->edit.viewport()->repaint();
             },
             {}}};
}

// The editor window as the user opens it, its text `pages` pages long with the caret in the
// middle; closed without a question at the end.
struct EditorWindow {
    TestWindow *window = TestWindow::instance();

    // An empty window with 0 pages.
    explicit EditorWindow(int pages)
    {
        window->show();
        if (pages > 0)
            fillPages(display(), pages);
    }
    ~EditorWindow()
    {
        window->markDirty(false);
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    VezevozadEzid &display() const { return *window->TestDisplay(); }

    // The window active and the focus in the text, as when the user types.
    void takeFocus() const
    {
        window->activateWindow();
        display().setFocus();
        QApplication::processEvents();
        if (!display().getFocusState())
            qFatal("The editor's text has no focus: its redraw timers would not run");
    }
};

using bench::Input;
using bench::backspace;
using bench::letter;
using bench::returnKey;
using bench::withControl;

// The inputs `keys` makes for a target, given to both sides in turn.
using Inputs = std::function<std::vector<Input>(QWidget *target)>;

bench::Sides inputsToScreen(const std::shared_ptr<EditorWindow> &ours, const std::shared_ptr<Editor> &peer,
                            const Inputs &oursInputs, const Inputs &peerInputs)
{
    ours->takeFocus();
    return bench::sidesOfInputs(oursInputs(&ours->display()), &ours->display(),
                                [ours] { return !ours->display().updateFlag; }, peerInputs(&peer->edit),
                                peer->edit.viewport(), peer);
}

bench::Sides keyToScreen(int pages)
{
    auto ours = std::make_shared<EditorWindow>(pages);
    auto peer = std::make_shared<Editor>();
    peer->showWithCaretInTheMiddle(ours->display().getDoc()->getText());
    const Inputs keys = [](QWidget *target) { return std::vector<Input>{letter(target), backspace(target)}; };
    return inputsToScreen(ours, peer, keys, keys);
}

// The text of `pages` pages whose middle paragraph is long (one run of about 15,000
// characters), the caret in the middle of it at the start of a word.
constexpr int kLongParagraphCopies = 60;

void placeCaretInLongParagraph(FTDocument &doc)
{
    doc.deselectAll();
    doc.setInsertionPoint(doc.getParagraphCount() / 2, (kLongParagraphCopies / 2) * (int(kBody.size()) + 1), true);
}

void makeMiddleParagraphLong(FTDocument &doc)
{
    FTParagraph *middle = doc.getParagraph(doc.getParagraphCount() / 2);
    QString rest;
    for (int i = 1; i < kLongParagraphCopies; ++i)
        rest += QLatin1Char(' ') + kBody;
    middle->insertString(middle->getLength(), rest);   // into the paragraph's one run
    middle->makeDirty();
    placeCaretInLongParagraph(doc);
}

void placePeerCaret(Editor &peer, const FTDocument &doc)
{
    const FTInsertionOffset caret = doc.getInsertionOffset();
    QTextCursor cursor(peer.edit.document()->findBlockByNumber(caret.paragraph));
    cursor.setPosition(cursor.position() + caret.offset);
    peer.edit.setTextCursor(cursor);
    peer.edit.ensureCursorVisible();
    peer.edit.viewport()->repaint();
}

constexpr int kPastedParagraphs = 50;

// Edits in the middle of a long paragraph at `pages` pages: Return splitting it and Backspace
// joining its halves again, or paragraphs pasted and the paste undone.
bench::Sides longParagraphEdits(int pages, bool paste)
{
    auto ours = std::make_shared<EditorWindow>(pages);
    FTDocument &doc = *ours->display().getDoc();
    makeMiddleParagraphLong(doc);
    ours->display().updateFull();
    ours->display().scrollToCaret();
    auto peer = std::make_shared<Editor>();
    peer->show(doc.getText());
    QApplication::processEvents();
    placePeerCaret(*peer, doc);
    peer->edit.setFocus();
    if (paste) {
        // Paragraphs of the text copied, as the editor copies them.
        const int at = doc.getParagraphCount() / 4;
        doc.setSelectionRange(at, 0, at + kPastedParagraphs, 0);
        ours->display().editCopyAction();
        placeCaretInLongParagraph(doc);
        ours->display().update(true, true);
    }
    const Inputs keys = paste ? Inputs([](QWidget *target) {
        return std::vector<Input>{withControl(target, Qt::Key_V), withControl(target, Qt::Key_Z)};
    })
                              : Inputs([](QWidget *target) { return std::vector<Input>{returnKey(target), backspace(target)}; });
    return inputsToScreen(ours, peer, keys, keys);
}

// The editor window holding the text of `pages` pages read from its RTF file, and QTextEdit
// beside it holding the same text; on either side 50 paragraphs copied as the editor copies
// them (each side's copy kept), the caret in the middle of the text.
struct PastePair {
    std::shared_ptr<EditorWindow> ours = std::make_shared<EditorWindow>(0);
    std::shared_ptr<Editor> peer = std::make_shared<Editor>();
    std::shared_ptr<const QMimeData> oursCopy;
    std::shared_ptr<const QMimeData> peerCopy;

    explicit PastePair(int pages)
    {
        VezevozadEzid &display = ours->display();
        display.setRTF(textOfPages(pages).rtf);
        FTDocument &doc = *display.getDoc();
        const int at = doc.getParagraphCount() / 4;
        doc.setSelectionRange(at, 0, at + kPastedParagraphs, 0);
        display.editCopyAction();
        oursCopy = bench::clipboardCopy();
        doc.deselectAll();
        doc.setInsertionPoint(doc.getParagraphCount() / 2, 10, true);
        display.scrollToCaret();
        display.update(true, true);
        peer->showWithCaretInTheMiddle(doc.getText());
        QTextEdit &edit = peer->edit;
        const QTextCursor caret = edit.textCursor();
        QTextCursor copied(edit.document()->findBlockByNumber(at));
        copied.setPosition(edit.document()->findBlockByNumber(at + kPastedParagraphs).position(), QTextCursor::KeepAnchor);
        edit.setTextCursor(copied);
        edit.copy();
        peerCopy = bench::clipboardCopy();
        edit.setTextCursor(caret);
    }
};

bench::Sides firstPasteToScreen(int pages)
{
    auto pair = std::make_shared<PastePair>(pages);
    pair->ours->takeFocus();
    QWidget *ours = &pair->ours->display();
    QTextEdit &edit = pair->peer->edit;
    bench::Sides sides = bench::sidesOfOneTimedInput(
        0, {withControl(ours, Qt::Key_V), withControl(ours, Qt::Key_Z)}, ours,
        [pair] { return !pair->ours->display().updateFlag; },
        {withControl(&edit, Qt::Key_V), withControl(&edit, Qt::Key_Z)}, edit.viewport(), pair);
    sides.ours.prepare = [pair, prepare = sides.ours.prepare] {
        bench::putOnClipboard(*pair->oursCopy);
        prepare();
    };
    sides.peer.prepare = [pair, prepare = sides.peer.prepare] {
        bench::putOnClipboard(*pair->peerCopy);
        prepare();
    };
    return sides;
}

bench::Sides refusedPaste(int pages)
{
    auto pair = std::make_shared<PastePair>(pages);
    VezevozadEzid &display = pair->ours->display();
    platform::TextSize limits = display.getDoc()->textSize();
    limits.characters += 100;
    display.setTextLimits(limits);
    pair->ours->takeFocus();
    auto dialogs = std::make_shared<platform::ScriptedDialogService>();
    bench::Side own{[pair, dialogs] {
                        const qsizetype told = dialogs->messages().size();
                        withControl(&pair->ours->display(), Qt::Key_V).deliver();
                        if (dialogs->messages().size() != told + 1)
                            qFatal("The paste beyond the text's limits was not refused with one message");
                    },
                    {}};
    own.prepare = [pair] { bench::putOnClipboard(*pair->oursCopy); };
    own.spread = true;
    QTextEdit &edit = pair->peer->edit;
    bench::Side other{[&edit] { withControl(&edit, Qt::Key_V).deliver(); },
                      [&edit] { withControl(&edit, Qt::Key_Z).deliver(); }};
    other.prepare = [pair] {
        bench::putOnClipboard(*pair->peerCopy);
        pair->peer->edit.setFocus();
    };
    other.spread = true;
    return {own, other};
}

// Everything selected and copied with Ctrl+C, up to the moment the clipboard holds the copy;
// the clipboard is emptied outside the clock.
bench::Sides copyAll(int pages)
{
    auto ours = std::make_shared<EditorWindow>(pages);
    auto peer = std::make_shared<Editor>();
    peer->showWithCaretInTheMiddle(ours->display().getDoc()->getText());
    peer->edit.selectAll();
    ours->takeFocus();
    ours->display().getDoc()->selectAll();
    ours->display().update(true, true);
    const auto empty = [] {
        QApplication::clipboard()->clear();
        QCoreApplication::processEvents();
    };
    return {{[ours] { bench::copyWithKeys(&ours->display()); }, empty}, {[peer] { bench::copyWithKeys(&peer->edit); }, empty}};
}

// A format given to the whole text with a button of the editor window, and undone with Ctrl+Z.
// QTextEdit's button beside it does to the selection what an editor built on it does.
struct FormatAll {
    const char *name;
    const char *ourButton;
    std::function<void(QTextEdit &)> peerFormat;
};

const FormatAll kFormatsAll[] = {
    {"BoldAllAndUndo1000Pages", "BoldButton",
     [](QTextEdit &edit) {
         QTextCharFormat format;
         format.setFontWeight(edit.textCursor().charFormat().fontWeight() == QFont::Bold ? QFont::Normal : QFont::Bold);
         edit.mergeCurrentCharFormat(format);
     }},
    {"CenterAllAndUndo1000Pages", "AlignCenter",
     [](QTextEdit &edit) {
         QTextBlockFormat format;
         format.setAlignment(Qt::AlignHCenter);
         QTextCursor cursor = edit.textCursor();
         cursor.mergeBlockFormat(format);
     }},
};

struct EditorWithButton : Editor {
    QPushButton button{QStringLiteral("F")};

    explicit EditorWithButton(const std::function<void(QTextEdit &)> &action)
    {
        button.setFocusPolicy(Qt::NoFocus);
        button.show();
        QObject::connect(&button, &QPushButton::clicked, &edit, [this, action] { action(edit); });
    }
};

// Our undo selects the text again; after QTextEdit's undo the user selects it again where it
// is not, outside the clock.
void selectPeerTextAgain(bench::Sides &sides, const std::shared_ptr<Editor> &peer)
{
    sides.peer.prepare = [peer, prepare = sides.peer.prepare] {
        if (!peer->edit.textCursor().hasSelection()) {
            peer->edit.selectAll();
            QCoreApplication::processEvents();
        }
        prepare();
    };
}

// Everything selected, formatted with the button and the change undone with Ctrl+Z, each to
// the screen, with the heap held after each round (the undo record the round leaves).
bench::Sides formatAllAndUndo(const FormatAll &format, int pages)
{
    auto ours = std::make_shared<EditorWindow>(pages);
    auto peer = std::make_shared<EditorWithButton>(format.peerFormat);
    peer->showWithCaretInTheMiddle(ours->display().getDoc()->getText());
    peer->edit.selectAll();
    ours->display().getDoc()->selectAll();
    ours->display().update(true, true);
    QWidget *button = ours->window->control(QLatin1String(format.ourButton));
    bench::Sides sides = inputsToScreen(
        ours, std::static_pointer_cast<Editor>(peer),
        [button](QWidget *target) { return std::vector<Input>{{button}, withControl(target, Qt::Key_Z)}; },
        [peer](QWidget *target) { return std::vector<Input>{{&peer->button}, withControl(target, Qt::Key_Z)}; });
    sides.ours.memory = sides.peer.memory = true;
    selectPeerTextAgain(sides, peer);
    return sides;
}

// Everything selected, cut with Ctrl+X and the cut undone with Ctrl+Z, each to the screen.
bench::Sides cutAllAndUndo(int pages)
{
    auto ours = std::make_shared<EditorWindow>(pages);
    auto peer = std::make_shared<Editor>();
    peer->showWithCaretInTheMiddle(ours->display().getDoc()->getText());
    peer->edit.selectAll();
    ours->display().getDoc()->selectAll();
    ours->display().update(true, true);
    const Inputs keys = [](QWidget *target) {
        return std::vector<Input>{withControl(target, Qt::Key_X), withControl(target, Qt::Key_Z)};
    };
    bench::Sides sides = inputsToScreen(ours, peer, keys, keys);
    selectPeerTextAgain(sides, peer);
    return sides;
}

// A text of `pages` pages opened in a new editor window and the window closed: the memory the
// process holds from the system afterwards, over what it held before (`rss_kept_ratio`).
bench::Sides openAndClose(int pages)
{
    const PagesText &source = textOfPages(pages);
    bench::Side ours{[&source] {
                         EditorWindow window(0);
                         window.display().setRTF(source.rtf);
                         window.display().repaint();
                     },
                     {}};
    bench::Side peer{[&source] {
                         Editor editor;
                         editor.show(source.text);
                         editor.completeLayout();
                     },
                     {}};
    ours.systemMemory = peer.systemMemory = true;
    // What the process held before opening is taken with nothing freed kept back: as after a
    // start, not after the work that made the text.
    ours.prepare = peer.prepare = platform::returnFreedMemory;
    return {ours, peer};
}

// The editor's kept text, written into a folder of its own, and the peer's file beside it.
struct KeptTextFolder {
    QTemporaryDir folder;
    KeptTextFolder() { platform::setProgramFolderForTests(folder.path()); }
    ~KeptTextFolder() { platform::setProgramFolderForTests(QString()); }
};

// `first`: no text was taken before (the first refresh after the text was opened or saved);
// else the refresh follows one typed key.
bench::Sides keptTextRefresh(int pages, bool first)
{
    auto folder = std::make_shared<KeptTextFolder>();
    auto ours = std::make_shared<EditorWindow>(pages);
    auto kept = std::make_shared<KeptText>(
        KeptText::snapshotOf([ours]() -> const FTDocument & { return *ours->display().getDoc(); }));
    kept->writeInBackground();
    kept->writeNow();
    auto peer = std::make_shared<Editor>();
    peer->show(ours->display().getDoc()->getText());
    auto peerCopy = std::make_shared<std::unique_ptr<QTextDocument>>();
    const QString peerFile = folder->folder.filePath(QStringLiteral("peer.html"));
    bench::Side own{[kept] { kept->writeInBackground(); },
                    [ours] {
                        std::shared_ptr<FTParagraph> joined;
                        ours->display().getDoc()->deleteCharacter(false, joined);   // the typed key again
                    }};
    own.prepare = [ours, kept, first] {
        if (first)
            kept->discard();
        ours->display().getDoc()->insertString(QStringLiteral("x"), nullptr);
    };
    own.complete = [kept, folder] {
        while (kept->preparing())
            QCoreApplication::processEvents();
        kept->writeNow();
    };
    bench::Side other{[peer, peerCopy] { peerCopy->reset(peer->edit.document()->clone()); }, {}};
    other.complete = [peerCopy, peerFile] { platform::writeBinaryFile(peerFile, (*peerCopy)->toHtml().toUtf8()); };
    return {own, other};
}

// Keys typed at 5 a second (a letter, then a Backspace, and again) into a text opened from an
// RTF file in the editor window, against QTextEdit showing the same text typed into alike.
// After every tenth key the typing pauses until the kept copy of the changed text is due, and
// the next key is pressed as it falls due: it is timed from then, so it waits for what the
// refresh does on the editor's thread before the key is handled (the first refresh after the
// text was opened, then later ones); the other keys wait only for what is under way then.
constexpr std::chrono::milliseconds kKeyInterval{200};
constexpr int kKeysBetweenRefreshes = 10;

// Waits, handling events, until `interval` has passed since `last`.
void waitSince(std::chrono::steady_clock::time_point last, std::chrono::milliseconds interval)
{
    const auto end = last + interval;
    while (std::chrono::steady_clock::now() < end)
        QTest::qWait(int(std::chrono::ceil<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count()));
}

// Waits, handling events, until the kept copy's refresh falls due, then lets it begin: answers
// the seconds from its falling due until the event loop is free again, what a key pressed as it
// fell due waits before it is handled (the system queues the key behind the running refresh).
double keptTextRefreshBegun(const KeptText &kept)
{
    for (int due = kept.writeDueInMs(); due > 1; due = kept.writeDueInMs())
        QTest::qWait(due - 1);
    while (kept.writeDueInMs() > 0) {
    }
    const auto due = std::chrono::steady_clock::now();
    while (kept.writeDueInMs() >= 0)
        QCoreApplication::processEvents();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - due).count();
}

bench::Sides keyToScreenThroughKeptText(int pages)
{
    auto folder = std::make_shared<KeptTextFolder>();
    const QString file = folder->folder.filePath(QStringLiteral("text.rtf"));
    platform::writeBinaryFile(file, textOfPages(pages).rtf);
    auto ours = std::make_shared<EditorWindow>(0);
    ours->window->loadFile(file);
    FTDocument &doc = *ours->display().getDoc();
    doc.setInsertionPoint(doc.getParagraphCount() / 2, 10, true);
    ours->display().scrollToCaret();
    ours->display().update(true, true);
    auto peer = std::make_shared<Editor>();
    peer->showWithCaretInTheMiddle(doc.getText());
    const Inputs keys = [](QWidget *target) { return std::vector<Input>{letter(target), backspace(target)}; };
    bench::Sides sides = inputsToScreen(ours, peer, keys, keys);
    auto oursKeys = std::make_shared<int>(0);
    auto last = std::make_shared<std::array<std::chrono::steady_clock::time_point, 2>>();
    auto waited = std::make_shared<double>(0.0);   // by the key pressed as the refresh fell due
    sides.ours.prepare = [prepare = sides.ours.prepare, ours, oursKeys, last, waited, folder] {
        waitSince((*last)[0], kKeyInterval);
        prepare();
        if (++*oursKeys % kKeysBetweenRefreshes == 0)
            *waited = keptTextRefreshBegun(ours->window->keptText());
        (*last)[0] = std::chrono::steady_clock::now();
    };
    sides.ours.ownClock = [clock = sides.ours.ownClock, waited] { return clock() + std::exchange(*waited, 0.0); };
    sides.peer.prepare = [prepare = sides.peer.prepare, last] {
        waitSince((*last)[1], kKeyInterval);
        prepare();
        (*last)[1] = std::chrono::steady_clock::now();
    };
    return sides;
}

// The RTF of `pages` pages written to the file, the text made for it let go: the process then
// holds the text only as the editor holds it.
void writeRtfOfPages(int pages, const QString &file)
{
    Control source;
    source.fill(pages);
    platform::writeBinaryFile(file, source.doc().getRTF());
}

ino_t inodeOf(const QString &path)
{
    struct stat status = {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
}

void sendKey(QWidget &target, Qt::Key key, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(&target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(&target, &release);
}

// A text opened from an RTF file in the editor window, saved (the floor), then a key typed:
// the memory the process holds from the system with the text saved, and at its most while
// the text is unsaved, from the key through the kept copy prepared and written in the
// window's own pause, as a user's system monitor shows them.
void keptTextMemory(benchmark::State &state, int pages)
{
    KeptTextFolder folder;
    const QString file = folder.folder.filePath(QStringLiteral("text.rtf"));
    writeRtfOfPages(pages, file);
    EditorWindow ours(0);
    ours.window->loadFile(file);
    VezevozadEzid &display = ours.display();
    FTDocument &doc = *display.getDoc();
    doc.finishPagination();
    doc.setInsertionPoint(doc.getParagraphCount() / 2, 10, true);
    QApplication::processEvents();
    // The floor: the process holding the text saved as the user opened it, nothing it freed
    // kept back.
    constexpr double mebibyte = 1024.0 * 1024.0;
    platform::returnFreedMemory();
    const double saved = bench::residentBytes() / mebibyte;
    const double savedHeap = bench::heapBytesInUse() / mebibyte;
    double peak = 0;
    double unsaved = 0;
    double heap = 0;
    double kept = 0;
    for (auto _ : state) {
        double seconds = 0;
        const double before = bench::residentBytes() / mebibyte;
        peak = std::max(peak, before + bench::peakResidentMbAbove([&] {
                                  seconds = bench::secondsOf([&] {
                                      const ino_t keptBefore = inodeOf(KeptText::path());
                                      sendKey(display, Qt::Key_X, QStringLiteral("x"));
                                      // The heap looked at now and then: the write's own, off this thread, included.
                                      while (inodeOf(KeptText::path()) == keptBefore) {
                                          QTest::qWait(2);
                                          heap = std::max(heap, bench::heapBytesInUse() / mebibyte);
                                      }
                                      TestWindow::keepTextForNextStart();   // waits for the write to end
                                  });
                              }));
        unsaved = std::max(unsaved, bench::residentBytes() / mebibyte);
        kept = QFileInfo(KeptText::path()).size() / mebibyte;
        state.SetIterationTime(seconds);
        sendKey(display, Qt::Key_Backspace, QString());
        ours.window->markDirty(false);   // saved: no copy is kept
        QApplication::processEvents();
        platform::returnFreedMemory();
    }
    state.counters["rss_saved_mb"] = saved;
    state.counters["rss_unsaved_peak_mb"] = peak;
    state.counters["rss_unsaved_mb"] = unsaved;
    state.counters["unsaved_ratio"] = peak / saved;
    state.counters["goal_met"] = peak / saved <= 1.1 ? 1 : 0;
    state.counters["heap_saved_mb"] = savedHeap;
    state.counters["heap_unsaved_mb"] = heap;
    state.counters["heap_ratio"] = heap / savedHeap;
    state.counters["kept_mb"] = kept;
}

const bool registered = [] {
    const std::string peer = "QTextEdit";
    for (const int pages : kPageCounts) {
        const std::string size = std::to_string(pages) + "Pages";
        auto open = bench::registerPair("OpenRtf" + size, peer, [pages] { return openRtf(pages, false); });
        auto lines = bench::registerPair("OpenRtfWithLineEnds" + size, peer, [pages] { return openRtf(pages, true); });
        auto key = bench::registerPair("KeystrokeToRepaint" + size, peer, [pages] { return keystrokeToRepaint(pages); });
        for (auto *b : {open.first, open.second, lines.first, lines.second, key.first, key.second})
            b->Unit(benchmark::kMillisecond);
        if (pages >= 1000) {
            for (auto *b : {open.first, open.second, lines.first, lines.second})
                b->Iterations(3);
        }
    }
    for (const bool changed : {true, false}) {
        auto over = bench::registerPair(std::string("TextLadenOver") + (changed ? "Changed" : "Unchanged") + "10000Pages",
                                        "IntoEmptyWindow", [changed] { return textLadenOverPages(10000, 10000, changed); });
        for (auto *b : {over.first, over.second})
            b->Unit(benchmark::kMillisecond)->Iterations(3);
    }
    auto smallerOver = bench::registerPair("TextLaden1000PagesOverUnchanged10000Pages", "IntoEmptyWindow",
                                           [] { return textLadenOverPages(1000, 10000, false); });
    for (auto *b : {smallerOver.first, smallerOver.second})
        b->Unit(benchmark::kMillisecond)->Iterations(3);
    auto keyAfterLoad = bench::registerPair("KeyAfterTextLadenOver10000Pages", "IntoEmptyWindow",
                                            [] { return keyAfterTextLadenOverPages(10000); });
    for (auto *b : {keyAfterLoad.first, keyAfterLoad.second})
        b->Unit(benchmark::kMillisecond)->Iterations(15);
    for (const int pages : {10, 10000}) {
        const std::string size = std::to_string(pages) + "Pages";
        auto key = bench::registerPair("KeyToScreen" + size, peer, [pages] { return keyToScreen(pages); });
        auto split = bench::registerPair("KeyToScreenReturnBackspaceInLongParagraph" + size, peer,
                                         [pages] { return longParagraphEdits(pages, false); });
        auto paste = bench::registerPair("KeyToScreenPasteUndoInLongParagraph" + size, peer,
                                         [pages] { return longParagraphEdits(pages, true); });
        for (auto *b : {key.first, key.second, split.first, split.second, paste.first, paste.second})
            b->Unit(benchmark::kMillisecond)->Iterations(200);
    }
    auto copy = bench::registerPair("CopyAll1000Pages", peer, [] { return copyAll(1000); });
    for (const FormatAll &format : kFormatsAll) {
        auto pair = bench::registerPair(format.name, peer, [&format] { return formatAllAndUndo(format, 1000); });
        for (auto *b : {pair.first, pair.second})
            b->Unit(benchmark::kMillisecond)->Iterations(20);
    }
    auto cut = bench::registerPair("CutAllAndUndo1000Pages", peer, [] { return cutAllAndUndo(1000); });
    for (auto *b : {cut.first, cut.second})
        b->Unit(benchmark::kMillisecond)->Iterations(10);
    auto close = bench::registerPair("OpenAndClose10000Pages", peer, [] { return openAndClose(10000); });
    for (auto *b : {copy.first, copy.second})
        b->Unit(benchmark::kMillisecond)->Iterations(20);
    for (auto *b : {close.first, close.second})
        b->Unit(benchmark::kMillisecond)->Iterations(2);
    for (const int pages : {1000, 10000}) {
        const std::string size = std::to_string(pages) + "Pages";
        auto refresh = bench::registerPair("KeptTextRefresh" + size, peer, [pages] { return keptTextRefresh(pages, false); });
        auto first = bench::registerPair("KeptTextFirstRefresh" + size, peer, [pages] { return keptTextRefresh(pages, true); });
        for (auto *b : {refresh.first, refresh.second, first.first, first.second})
            b->Unit(benchmark::kMillisecond)->Iterations(10);
    }
    for (const int pages : {1000, 10000}) {
        auto typed = bench::registerPair("KeyToScreenThroughKeptText" + std::to_string(pages) + "Pages", peer,
                                         [pages] { return keyToScreenThroughKeptText(pages); });
        for (auto *b : {typed.first, typed.second})
            b->Unit(benchmark::kMillisecond)->Iterations(100);
    }
    for (const int pages : {1000, 10000}) {
        benchmark::RegisterBenchmark(("BM_KeptTextMemory" + std::to_string(pages) + "Pages").c_str(),
                                     [pages](benchmark::State &state) { keptTextMemory(state, pages); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3)
            ->UseManualTime();
    }
    for (const int pages : {10000}) {
        const std::string size = std::to_string(pages) + "Pages";
        auto first = bench::registerPair("KeyToScreenFirstPaste" + size, peer, [pages] { return firstPasteToScreen(pages); });
        auto refused = bench::registerPair("RefusedPaste" + size, peer, [pages] { return refusedPaste(pages); });
        for (auto *b : {first.first, first.second, refused.first, refused.second})
            b->Unit(benchmark::kMillisecond)->Iterations(30);
    }
    auto scroll = bench::registerPair("ScrollOnePage", peer, scrollOnePage);
    scroll.first->Unit(benchmark::kMillisecond);
    scroll.second->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace
