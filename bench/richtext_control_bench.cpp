// The editing control at work, each case side by side with QTextEdit showing the same text
// (cases named QTextEdit_...): one keystroke up to the repainted control in a 10-page and a
// 1,000-page document (goal: no slower than QTextEdit and within one 60 Hz frame, 16.7 ms),
// scrolling by one page, and a change of zoom.

#include "richtext/control/ft_scrollbar.h"
#include "richtext/control/vezevozad_ezid.h"
#include "richtext/model/ft_document.h"
#include "richtext/model/ft_paragraph.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextEdit>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

const QString kBody = QStringLiteral(
    "Die Neigungskurse des Jahrgangs beginnen in der zweiten Schulwoche. Jede Schülerin und jeder "
    "Schüler wählt einen Kurs; die Listen hängen im Foyer aus und werden nach den Herbstferien "
    "noch einmal geprüft. Änderungen meldet bitte das Sekretariat bis zum Freitag.");

constexpr int kParagraphsPerPage = 11;
const QSize kWindow(900, 700);

// The control as the editor window places it, showing `pages` pages of text.
struct Control {
    QWidget window;
    VezevozadEzid *control;
    FTScrollbar *hBar = new FTScrollbar(Qt::Horizontal);
    FTScrollbar *vBar = new FTScrollbar(Qt::Vertical);

    explicit Control(int pages)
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
        FTDocument *doc = control->getDoc();
        for (int i = 0; i < pages * kParagraphsPerPage; ++i)
            doc->addNewParagraph(nullptr)->addText(kBody, -1);
        control->updateFull();
        control->setFocus();
        doc->setInsertionPoint(doc->getParagraphCount() / 2, 10, true);
        control->scrollToCaret();
        control->update(true, true);
    }
};

struct Editor {
    QTextEdit edit;

    explicit Editor(int pages)
    {
        edit.resize(kWindow);
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(11);
        edit.setFont(font);
        QStringList paragraphs;
        for (int i = 0; i < pages * kParagraphsPerPage; ++i)
            paragraphs << kBody;
        edit.setPlainText(paragraphs.join(QLatin1Char('\n')));
        edit.show();
        QApplication::processEvents();   // lay the text out, so the bars have their range
        QTextCursor cursor = edit.textCursor();
        cursor.setPosition(edit.document()->characterCount() / 2);
        edit.setTextCursor(cursor);
        edit.ensureCursorVisible();
        edit.setFocus();
        edit.viewport()->repaint();
    }
};

void sendKey(QWidget *widget, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &press);
}

// One key, then the redraw tick's work and the repaint, as the user sees it.
void BM_KeystrokeToRepaint(benchmark::State &state)
{
    Control c(int(state.range(0)));
    bool typeLetter = true;
    for (auto _ : state) {
        if (typeLetter)
            sendKey(c.control, QStringLiteral("a"));
        else
            sendKey(c.control, QString(QChar(8)));   // Backspace keeps the document's size
        typeLetter = !typeLetter;
        c.control->updateDraw();
        c.control->repaint();
    }
}
BENCHMARK(BM_KeystrokeToRepaint)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_QTextEdit_KeystrokeToRepaint(benchmark::State &state)
{
    Editor e(int(state.range(0)));
    bool typeLetter = true;
    for (auto _ : state) {
        if (typeLetter) {
            sendKey(&e.edit, QStringLiteral("a"));
        } else {
            QKeyEvent back(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
            QApplication::sendEvent(&e.edit, &back);
        }
        typeLetter = !typeLetter;
        e.edit.viewport()->repaint();
    }
}
BENCHMARK(BM_QTextEdit_KeystrokeToRepaint)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_ScrollOnePage(benchmark::State &state)
{
    Control c(50);
    bool down = true;
    for (auto _ : state) {
        c.control->vScrollTo(c.vBar->value() + (down ? 1 : -1) * c.control->getDisplayHeight());
        down = !down;
        c.control->repaint();
    }
}
BENCHMARK(BM_ScrollOnePage)->Unit(benchmark::kMillisecond);

void BM_QTextEdit_ScrollOnePage(benchmark::State &state)
{
    Editor e(50);
    bool down = true;
    QScrollBar *bar = e.edit.verticalScrollBar();
    for (auto _ : state) {
        bar->setValue(bar->value() + (down ? 1 : -1) * bar->pageStep());
        down = !down;
        e.edit.viewport()->repaint();
    }
}
BENCHMARK(BM_QTextEdit_ScrollOnePage)->Unit(benchmark::kMillisecond);

void BM_ZoomChange(benchmark::State &state)
{
    Control c(50);
    bool larger = true;
    for (auto _ : state) {
        c.control->setScale(larger ? 1.5 : 1.0, true);
        larger = !larger;
        c.control->repaint();
    }
}
BENCHMARK(BM_ZoomChange)->Unit(benchmark::kMillisecond);

void BM_QTextEdit_ZoomChange(benchmark::State &state)
{
    Editor e(50);
    bool larger = true;
    for (auto _ : state) {
        if (larger)
            e.edit.zoomIn(5);
        else
            e.edit.zoomOut(5);
        larger = !larger;
        e.edit.viewport()->repaint();
    }
}
BENCHMARK(BM_QTextEdit_ZoomChange)->Unit(benchmark::kMillisecond);

} // namespace
