#include "control_host.h"
#include "text_layout.h"

#include "richtext/model/ft_document.h"
#include "richtext/model/ft_line.h"
#include "richtext/model/ft_page.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/model/ft_paragraph_proxy.h"
#include "platform/graphics.h"
#include "platform/text_size.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPaintEvent>
#include <gtest/gtest.h>

#include <functional>
#include <limits>

// The quick redraws (a zoom change keeping the composed lines, a keystroke redrawing only
// the lines it changed) must show exactly what the plain full redraw shows.

namespace {

// What the plain path shows: every paragraph composed anew and everything redrawn.
QImage plainRedraw(VezevozadEzid *control)
{
    control->updateFull();
    return control->getDisplayImage().copy();
}

void pressKey(VezevozadEzid *control, int key, const QString &text)
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(control, &event);
    control->updateDraw();
}

} // namespace

TEST(ControlRedraw, AZoomChangeKeepsTheLayoutAndShowsWhatAFullRecompositionShows)
{
    ControlHost host(VezevozadEzid::PageView);
    host.fill(3);
    for (double zoom : {1.5, 0.75, 2.0, 1.0}) {
        host.control->setScale(zoom, true);
        const QStringList quick = layoutOf(*host.control->getDoc());
        const QImage shown = host.control->getDisplayImage().copy();
        const QImage plain = plainRedraw(host.control);
        EXPECT_EQ(quick, layoutOf(*host.control->getDoc())) << zoom;
        EXPECT_TRUE(shown == plain) << zoom;
    }
}

TEST(ControlRedraw, KeystrokesRedrawOnlyTheirLinesAndShowWhatAFullRedrawShows)
{
    for (double zoom : {1.0, 1.5}) {
        ControlHost host(VezevozadEzid::PageView);
        host.fill(3);
        host.control->setScale(zoom, true);
        host.control->callGotFocus();
        FTDocument &doc = *host.control->getDoc();
        doc.setInsertionPoint(2, 3, true);
        host.control->update(true, true);
        struct Key {
            int key;
            QString text;
        };
        const Key keys[] = {{Qt::Key_A, QStringLiteral("x")}, {Qt::Key_A, QStringLiteral("y")},
                            {Qt::Key_Backspace, QString(QChar(8))}, {Qt::Key_Down, QString()},
                            {Qt::Key_A, QStringLiteral("z")}, {Qt::Key_Up, QString()},
                            {Qt::Key_Return, QStringLiteral("\r")}, {Qt::Key_A, QStringLiteral("w")}};
        for (const Key &k : keys) {
            pressKey(host.control, k.key, k.text);
            host.control->blinkCaret(true);
            host.control->updateDraw();
            const QImage shown = host.control->getDisplayImage().copy();
            EXPECT_TRUE(shown == plainRedraw(host.control)) << zoom << " after " << k.text.toStdString();
        }
        // Blinking alone, and several keys before one comparison.
        for (const Key &k : keys) {
            pressKey(host.control, k.key, k.text);
            host.control->blinkCaret(false);
            host.control->updateDraw();
        }
        const QImage shown = host.control->getDisplayImage().copy();
        EXPECT_TRUE(shown == plainRedraw(host.control)) << zoom;
    }
}

TEST(ControlRedraw, EndingASelectionDrawsEverythingSoNoHighlightStays)
{
    ControlHost host(VezevozadEzid::PageView);
    host.fill(1);
    FTDocument &doc = *host.control->getDoc();
    host.control->selectSegment(FTInsertionOffset(&doc, 1, 0, false), FTInsertionOffset(&doc, 1, 5, false));
    host.control->deselectAll();
    const QImage shown = host.control->getDisplayImage().copy();
    EXPECT_TRUE(shown == plainRedraw(host.control));
}

TEST(ControlRedraw, AnyKeySequenceShowsWhatAFullRedrawShows)
{
    ControlHost host(VezevozadEzid::PageView);
    host.fill(2);
    host.control->callGotFocus();
    FTDocument &doc = *host.control->getDoc();
    struct Key {
        int key;
        const char *text;
    };
    const Key keys[] = {{Qt::Key_A, "k"},      {Qt::Key_Space, " "},  {Qt::Key_Backspace, "\b"},
                        {Qt::Key_Delete, ""},  {Qt::Key_Left, ""},    {Qt::Key_Right, ""},
                        {Qt::Key_Down, ""},    {Qt::Key_Up, ""},      {Qt::Key_Tab, "\t"},
                        {Qt::Key_Return, "\r"}, {Qt::Key_End, ""},    {Qt::Key_Home, ""}};
    quint32 seed = 12345;
    const auto next = [&seed](quint32 n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    for (int round = 0; round < 8; ++round) {
        const int paragraph = int(next(quint32(doc.getParagraphCount())));
        doc.setInsertionPoint(paragraph, int(next(quint32(doc.getParagraph(paragraph)->getLength() + 1))), true);
        host.control->update(true, true);
        for (int i = 0; i < 8; ++i) {
            const Key &k = keys[next(sizeof keys / sizeof keys[0])];
            pressKey(host.control, k.key, QString::fromUtf8(k.text));
        }
        host.control->blinkCaret(round % 2 == 0);
        host.control->updateDraw();
        const QImage shown = host.control->getDisplayImage().copy();
        EXPECT_TRUE(shown == plainRedraw(host.control)) << "round " << round;
    }
}

namespace {

// Records the area of every paint event of a widget.
struct PaintAreas : QObject {
    QRegion painted;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent *>(event)->region();
        return false;
    }
};

} // namespace

TEST(ControlRedraw, AKeystrokeRepaintsOnlyTheLinesItChanged)
{
    ControlHost host(VezevozadEzid::PageView);
    host.fill(2);
    host.control->callGotFocus();
    host.control->getDoc()->setInsertionPoint(2, 3, true);
    host.control->update(true, true);
    QApplication::processEvents();
    PaintAreas areas;
    host.control->installEventFilter(&areas);
    pressKey(host.control, Qt::Key_A, QStringLiteral("x"));
    QApplication::processEvents();
    ASSERT_FALSE(areas.painted.isEmpty());
    EXPECT_LT(areas.painted.boundingRect().height(), host.control->height() / 3);
}

TEST(ControlRedraw, FormattingAtTheCaretShowsWhatAFullRedrawShows)
{
    const std::function<void(VezevozadEzid &)> commands[] = {
        [](VezevozadEzid &c) { c.changeBoldStyle(); },
        [](VezevozadEzid &c) { c.changeSuperscript(); },
        [](VezevozadEzid &c) { c.changeMark(QColor(255, 220, 0)); },
        [](VezevozadEzid &c) { c.changeBackgroundColor(QColor(120, 180, 255)); },
        [](VezevozadEzid &c) { c.changeToUpperCase(); },
        [](VezevozadEzid &c) { c.changeCenterAlignment(); },
        [](VezevozadEzid &c) { c.changeParagraphBackgroundColor(QColor(200, 255, 200)); },
        [](VezevozadEzid &c) { c.changeLineSpacing(1.5); },
        [](VezevozadEzid &c) { c.changeParagraphMarigns(3, 4, 0.25, 0.5, 0.25, 0.1, 0.1); },
        [](VezevozadEzid &c) { c.editUndoAction(); },
    };
    ControlHost host(VezevozadEzid::PageView);
    host.fill(2);
    host.control->callGotFocus();
    host.control->getDoc()->setInsertionPoint(2, 6, true);
    host.control->update(true, true);
    int n = 0;
    for (const auto &command : commands) {
        command(*host.control);
        const QImage shown = host.control->getDisplayImage().copy();
        EXPECT_TRUE(shown == plainRedraw(host.control)) << "command " << n;
        ++n;
    }
}

// A host that draws under and over each page (a band across the text, a page number below it)
// sees its drawing kept by the keystroke redraws, as a full redraw shows it.
TEST(ControlRedraw, HostPageDrawingSurvivesKeystrokeRedraws)
{
    ControlHost host(VezevozadEzid::PageView);
    host.control->PrePageDraw = [](platform::Graphics &g, FTPage &, bool, double) {
        g.setForeColor(QColor(230, 230, 255));
        g.fillRect(0, 80, 600, 90);
    };
    host.control->PostPageDraw = [](platform::Graphics &g, FTPage &page, bool, double) {
        g.setForeColor(QColor(200, 0, 0));
        g.drawLine(60, 100, 560, 100);
        g.drawString(QStringLiteral("Seite %1").arg(page.getAbsolutePage() + 1), 480, 740);
    };
    host.fill(3);
    host.control->callGotFocus();
    host.control->getDoc()->setInsertionPoint(0, 3, true);
    host.control->update(true, true);
    for (const QString &text : {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("\r"), QStringLiteral("z")}) {
        pressKey(host.control, text == QStringLiteral("\r") ? Qt::Key_Return : Qt::Key_A, text);
        host.control->blinkCaret(true);
        host.control->updateDraw();
        const QImage shown = host.control->getDisplayImage().copy();
        EXPECT_TRUE(shown == plainRedraw(host.control)) << "after " << text.toStdString();
    }
}

namespace {

// The smallest rectangle around the pixels in which two pictures of the same size differ.
QRect differingArea(const QImage &a, const QImage &b)
{
    QRect area;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y))
                area |= QRect(x, y, 1, 1);
        }
    }
    return area;
}

} // namespace

// Undoing and redoing a paste of several paragraphs moves the lines below: they are drawn at
// their new places, and the widget repaints everything that moved, so no gap of the removed
// height is left on the screen.
TEST(ControlRedraw, UndoingAPasteRedrawsAndRepaintsTheLinesThatMoved)
{
    ControlHost host(VezevozadEzid::PageView);
    host.control->callGotFocus();
    for (const QString &key : {QStringLiteral("Eins"), QStringLiteral("Zwei"), QStringLiteral("Drei"), QStringLiteral("Vier")}) {
        for (QChar c : key)
            pressKey(host.control, Qt::Key_A, QString(c));
        pressKey(host.control, Qt::Key_Return, QStringLiteral("\r"));
    }
    host.control->getDoc()->setInsertionPoint(2, 0, true);
    QApplication::clipboard()->setText(QStringLiteral("a\nb\nc\nd\n"));
    host.control->editPasteAction();
    QApplication::processEvents();
    for (const char *step : {"undo", "redo"}) {
        const QImage before = host.control->getDisplayImage().copy();
        PaintAreas areas;
        host.control->installEventFilter(&areas);
        if (QByteArray(step) == "undo")
            host.control->editUndoAction();
        else
            host.control->editRedoAction();
        host.control->updateDraw();
        QApplication::processEvents();
        host.control->removeEventFilter(&areas);
        const QImage after = host.control->getDisplayImage().copy();
        EXPECT_TRUE(after == plainRedraw(host.control)) << step;
        const QRect moved = differingArea(before, after);
        ASSERT_FALSE(moved.isEmpty()) << step;
        EXPECT_TRUE(areas.painted.contains(moved.translated(1, 1))) << step;
    }
}

// Text is drawn from shapings kept per string and font: a word changed in any way that shows
// (a character typed into it, its style, size or font) is drawn as it stands now, exactly as
// a control given the changed text from the start draws it, and a line the clip of a partly
// shown page leaves out is drawn once it comes into view.
TEST(ControlRedraw, AChangedWordIsDrawnAsItStandsNow)
{
    const std::function<void(VezevozadEzid &)> changes[] = {
        [](VezevozadEzid &c) { pressKey(&c, Qt::Key_A, QStringLiteral("q")); },
        [](VezevozadEzid &c) { c.changeBoldStyle(); },
        [](VezevozadEzid &c) { c.changeItalicStyle(); },
        [](VezevozadEzid &c) { c.changeSize(15); },
        [](VezevozadEzid &c) { c.changeFont(QStringLiteral("Times New Roman")); },
    };
    const QString text = QStringLiteral("Die Listen hängen im Foyer aus.\nÄnderungen meldet das Sekretariat bis Freitag.\n"
                                        "Die Kurse beginnen in der zweiten Schulwoche.");
    int n = 0;
    for (const auto &change : changes) {
        SCOPED_TRACE(n++);
        ControlHost edited(VezevozadEzid::PageView);
        edited.control->setText(text);
        edited.control->updateFull();
        const QImage before = edited.control->getDisplayImage().copy();
        FTDocument &doc = *edited.control->getDoc();
        doc.setSelectionRange(1, 11, 1, 17);   // "meldet"
        edited.control->update(true, true);
        change(*edited.control);
        edited.control->deselectAll();
        edited.control->updateDraw();
        const QImage after = edited.control->getDisplayImage().copy();

        ControlHost fresh(VezevozadEzid::PageView);
        fresh.control->setRTF(doc.getRTF());
        fresh.control->updateFull();
        EXPECT_EQ(fresh.control->getDoc()->getText(), doc.getText());
        EXPECT_TRUE(after == fresh.control->getDisplayImage());
        EXPECT_FALSE(after == before);
    }
}

// An edit that shortens the text below the view moves the view up as the scroll bar's range
// shrinks: the display is drawn once for it, at the new place, not once for the scroll and
// again for the edit.
TEST(ControlRedraw, AnEditMovingTheViewDrawsTheDisplayOnce)
{
    ControlHost host(VezevozadEzid::PageView);
    host.fill(4);
    FTDocument &doc = *host.control->getDoc();
    doc.finishPagination();
    host.control->updateFull();
    host.control->vScrollTo(host.vBar->maximum());
    const int bottom = host.vBar->value();
    int draws = 0;
    host.control->PreDisplayDraw = [&draws](platform::Graphics &) { ++draws; };
    doc.setSelectionRange(1, 0, doc.getParagraphCount() - 1, 0);
    doc.deleteSelected();
    host.control->update(true, true);
    EXPECT_LT(host.vBar->value(), bottom);
    EXPECT_EQ(draws, 1);
    const QImage shown = host.control->getDisplayImage().copy();
    host.control->PreDisplayDraw = nullptr;
    EXPECT_TRUE(shown == plainRedraw(host.control));
}

// A command that leaves the caret out of view (a paste, its undo, a cut) moves the view to the
// caret and draws the display once, there.
TEST(ControlRedraw, ACommandMovingTheViewToTheCaretDrawsTheDisplayOnce)
{
    const auto pasteAtTheStart = [](VezevozadEzid &control) {
        control.getDoc()->setInsertionPoint(0, 0, true);
        control.editPasteAction();
    };
    const auto toTheEnd = [](VezevozadEzid &control) {
        control.getDoc()->finishPagination();
        control.vScrollTo(std::numeric_limits<int>::max());
        control.update(true, true);
    };
    struct Case {
        const char *name;
        std::function<void(VezevozadEzid &)> prepare;
        std::function<void(VezevozadEzid &)> command;
    };
    const Case cases[] = {
        {"paste", [](VezevozadEzid &control) { control.getDoc()->setInsertionPoint(0, 0, true); },
         [](VezevozadEzid &control) { control.editPasteAction(); }},
        {"paste undone",
         [&](VezevozadEzid &control) {
             pasteAtTheStart(control);
             toTheEnd(control);
         },
         [](VezevozadEzid &control) { control.editUndoAction(); }},
        {"cut",
         [&](VezevozadEzid &control) {
             pasteAtTheStart(control);
             toTheEnd(control);
             control.getDoc()->setSelectionRange(0, 0, 1, 0);
         },
         [](VezevozadEzid &control) { control.editCutAction(); }},
    };
    QString pasted;
    for (int i = 0; i < 120; ++i)
        pasted += QStringLiteral("Absatz %1\n").arg(i);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ControlHost host(VezevozadEzid::PageView);
        host.fill(1);
        host.control->getDoc()->finishPagination();
        host.control->updateFull();
        QApplication::clipboard()->setText(pasted);
        c.prepare(*host.control);
        const int before = host.vBar->value();
        int draws = 0;
        host.control->PreDisplayDraw = [&draws](platform::Graphics &) { ++draws; };
        c.command(*host.control);
        EXPECT_NE(host.vBar->value(), before);
        EXPECT_EQ(draws, 1);
        const QImage shown = host.control->getDisplayImage().copy();
        host.control->PreDisplayDraw = nullptr;
        EXPECT_TRUE(shown == plainRedraw(host.control));
    }
}

// While a text is read (the updates held back), a paint of the load's progress shows what was
// drawn before and composes nothing of the text: its paragraphs are half read, and composing
// them at each such paint costs the load more than its reading.
TEST(ControlRedraw, APaintWhileATextIsReadComposesNothingOfIt)
{
    EditHost host;
    host.fill(2);
    FTDocument &doc = *host.control->getDoc();
    host.control->updateFull();
    const QImage before = host.control->grab().toImage();
    QByteArray rtf = "{\\rtf1 ";
    for (int i = 0; i < 300; ++i)
        rtf += "Zeile\\par ";
    rtf += "}";
    int paints = 0;
    int compositionSteps = 0;
    {
        const HeldBackUpdates held(*host.control);
        const FTDocument::CompositionWatch composing(doc, [&](qint64, qint64) { ++compositionSteps; });
        const FTDocument::ReadingLimits within(doc, platform::TextLimits, [&](qint64, qint64) {
            host.control->repaint();
            if (++paints == 1) {
                EXPECT_TRUE(host.control->grab().toImage() == before);
            }
        });
        doc.setRTF(rtf);
    }
    EXPECT_GT(paints, 0);
    EXPECT_EQ(compositionSteps, 0);
}
