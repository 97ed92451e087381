/*
 * Drives the colour canvases from one table whose rows tie a control name to a colour member, a
 * preset and a document change. A left press reaches eventFilter, which matches the widget's
 * object name against the table and hands over to colourCanvasPressed; that asks for a colour,
 * redraws the swatch and passes the change to testDisplay_. setUpColourCanvases needs the controls
 * to exist already, because it looks them up by name to install the filter. The same filter also
 * re-applies the anchors when the content area is resized.
 */
#include "editor/test_window.h"

#include "platform/dialogs.h"
#include "richtext/control/vezevozad_ezid.h"
#include "richtext/model/ft_document.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

// The three colour canvases: text colour, background colour and coloured underline mark of
// the selection. Each shows its colour as a swatch; a press opens the colour dialog preset
// with the canvas's default colour and applies the confirmed colour as one undo step.

namespace {

// A row with a null `change` is the text colour: it goes through the display's own
// changeTextColor, and its undoName is never read.
struct ColourCanvas {
    const char *name;
    QColor TestWindow::*colour;
    QColor preset;
    const char *undoName;
    void (FTDocument::*change)(const FTInsertionOffset &, const FTInsertionOffset &, const QColor &);
};

const ColourCanvas colourCanvases[] = {
    {"ColorButton", &TestWindow::c, QColor(0, 0, 0), nullptr, nullptr},
    {"ColorButton1", &TestWindow::c2, QColor(0xFF, 0xFF, 0xFF), "Background Color", &FTDocument::changeBackgroundColor},
    {"ColorButton11", &TestWindow::c3, QColor(0xD2, 0x06, 0x0B), "Mark", &FTDocument::changeMark},
};

const ColourCanvas *canvasNamed(const QString &name)
{
    for (const ColourCanvas &canvas : colourCanvases) {
        if (name == QLatin1String(canvas.name))
            return &canvas;
    }
    return nullptr;
}

} // namespace

void TestWindow::makeSwatch(const QString &canvas, const QColor &colour)
{
    // One pixel smaller on each side than the 36 by 24 canvases of the layout. The fill starts at
    // 1 and is clipped at the image's edge; the outline from (0, 0) to (33, 21) colours the row
    // and column it leaves out.
    QImage swatch(34, 22, QImage::Format_ARGB32);
    swatch.fill(Qt::transparent);
    {
        // The block ends the painter before the image is copied to picfarb and turned into a
        // pixmap.
        QPainter painter(&swatch);
        painter.fillRect(QRect(1, 1, 34, 22), colour);
        painter.setPen(colour);
        painter.drawRect(QRect(0, 0, 33, 21));
    }
    picfarb = swatch;
    if (auto *label = qobject_cast<QLabel *>(control(canvas)))
        label->setPixmap(QPixmap::fromImage(swatch));
}

void TestWindow::setUpColourCanvases()
{
    for (const ColourCanvas &canvas : colourCanvases) {
        QWidget *widget = control(QLatin1String(canvas.name));
        widget->installEventFilter(this);
        // The text colour starts from the window's black; the other two open with their defaults.
        if (canvas.change)
            this->*canvas.colour = canvas.preset;
        makeSwatch(QLatin1String(canvas.name), this->*canvas.colour);
    }
}

void TestWindow::colourCanvasPressed(const QString &name)
{
    const ColourCanvas *canvas = canvasNamed(name);
    if (!canvas)
        return;
    QColor &colour = this->*canvas->colour;
    colour = canvas->preset;
    if (!platform::dialogs().chooseColour(QStringLiteral("Farbe wählen"), colour))
        return;
    makeSwatch(name, colour);
    if (!canvas->change) {
        testDisplay_->changeTextColor(colour);
        return;
    }
    // The lambda holds copies, so it depends neither on the table row nor on the colour member,
    // which the next press overwrites.
    const auto change = canvas->change;
    const QColor chosen = colour;
    testDisplay_->formatCharacters(QLatin1String(canvas->undoName),
                                   [change, chosen](FTDocument &doc, const FTInsertionOffset &start,
                                                    const FTInsertionOffset &end) { (doc.*change)(start, end, chosen); });
}

void TestWindow::ColorButton_MouseDown() { colourCanvasPressed(QStringLiteral("ColorButton")); }
void TestWindow::ColorButton1_MouseDown() { colourCanvasPressed(QStringLiteral("ColorButton1")); }
void TestWindow::ColorButton11_MouseDown() { colourCanvasPressed(QStringLiteral("ColorButton11")); }

// Presses on the canvases: the three colour canvases and the pictures hint.
bool TestWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The resize is not consumed: it fails the press test below and goes on to the base class.
    if (watched == content_ && event->type() == QEvent::Resize)
        anchors_.apply(content_->size());
    // The type is tested first, since the cast is valid only for a mouse event.
    if (event->type() != QEvent::MouseButtonPress || static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton)
        return QMainWindow::eventFilter(watched, event);
    if (canvasNamed(watched->objectName())) {
        colourCanvasPressed(watched->objectName());
        return true;
    }
    if (watched->objectName() == QLatin1String("InfoKomp1211")) {
        InfoKomp1211_MouseDown();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}
