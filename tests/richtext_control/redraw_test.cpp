#include "control_host.h"

#include "richtext/model/ft_document.h"
#include "richtext/model/ft_line.h"
#include "richtext/model/ft_page.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/model/ft_paragraph_proxy.h"

#include <QApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

// The quick redraws (a zoom change keeping the composed lines, a keystroke redrawing only
// the lines it changed) must show exactly what the plain full redraw shows.

namespace {

// Every line of every paragraph and every page's share of each paragraph.
QStringList layoutOf(FTDocument &doc)
{
    QStringList layout;
    for (int i = 0; i < doc.getParagraphCount(); ++i) {
        FTParagraph *p = doc.getParagraph(i);
        for (int k = 0; k < p->getLineCount(); ++k)
            layout << QStringLiteral("%1.%2 %3").arg(i).arg(k).arg(p->getLine(k)->getText());
    }
    for (int page = 0; page < doc.getNumberOfPages(); ++page) {
        FTPage *pg = doc.getPage(page);
        for (int k = 0; k < pg->getParagraphCount(); ++k) {
            FTParagraphProxy *proxy = pg->getParagraph(k);
            layout << QStringLiteral("page %1: %2 lines %3-%4")
                          .arg(page)
                          .arg(proxy->getParent()->getAbsoluteIndex())
                          .arg(proxy->getLineStart())
                          .arg(proxy->getLineEnd());
        }
    }
    return layout;
}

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
