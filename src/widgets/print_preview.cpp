/*
 * Shows the recorded pages of globalsModule::p in a modal window with paging, zoom and scroll
 * bars. Buttons and arrow keys step the pager; after a real change, pageChanged or zoomChanged
 * sets the scroll ranges and schedules a repaint, and Preview_Paint fetches the bitmap only then.
 * The exit and print buttons leave their answer in globalsModule::gPrintOkay before they close the
 * window. A print handler has to be set before the print button is pressed if it is to run
 * anything.
 */
#include "print_preview.h"

#include "auto_button.h"
#include "control_builders.h"
#include "core/globals.h"
#include "icons.h"
#include "platform/arrow_keys.h"
#include "platform/single_window.h"
#include "widgets/window_placement.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>

namespace {

// The handler lives in a function-local static, so it is created on first use and outlasts each
// preview window.
std::function<void()> &printHandler()
{
    static std::function<void()> handler;
    return handler;
}

const QSize LayoutSize(580, 436);
const QColor CanvasColour(0xCCCCCC);

// The canvas that shows the page; its owner paints it and follows its size.
class PreviewCanvas : public QWidget {
public:
    // The canvas knows nothing of pages: both callbacks lead back to the window, which owns the
    // pager and the scroll bars.
    PreviewCanvas(QWidget *parent, std::function<void(QPainter &)> paint, std::function<void()> resized)
        : QWidget(parent), paint_(std::move(paint)), resized_(std::move(resized))
    {
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        paint_(painter);
    }
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        resized_();
    }

private:
    std::function<void(QPainter &)> paint_;
    std::function<void()> resized_;
};

QScrollBar *makeScrollBar(QWidget *parent, Qt::Orientation orientation, const QRect &rect, bool live)
{
    auto *bar = new QScrollBar(orientation, parent);
    bar->setGeometry(rect);
    // A starting range only; updateScrollRanges replaces it once there is a page with a size.
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setSingleStep(1);
    bar->setPageStep(20);
    // Without tracking, the value changes only when the slider is released, so a bar that is not
    // live repaints once per drag.
    bar->setTracking(live);
    // The window takes the arrow keys for paging, so the bars take no keyboard focus.
    bar->setFocusPolicy(Qt::NoFocus);
    return bar;
}

} // namespace

PrintPreview *PrintPreview::instance()
{
    return SingleWindow<PrintPreview>::get([] { return new PrintPreview; });
}

void PrintPreview::ShowModal()
{
    // exec blocks until the window is closed, so the caller can go on with the user's answer.
    instance()->exec();
}

void PrintPreview::setPrintHandler(std::function<void()> handler)
{
    printHandler() = std::move(handler);
}

PrintPreview::PrintPreview()
    : QDialog(nullptr), pager_(globalsModule::p)
{
    // The window deletes itself on closing, so callers must not keep the pointer from instance()
    // beyond that.
    setAttribute(Qt::WA_DeleteOnClose);
    // A closed window is gone for the accessor at once, even before it is deleted.
    connect(this, &QDialog::finished, this, [] { SingleWindow<PrintPreview>::forget(); });
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint);
    setWindowTitle(QStringLiteral("Voransicht"));
    setMinimumSize(64, 64);
    resize(LayoutSize);
    setSizeGripEnabled(false);
    // The order matters: connecting needs the controls to exist, and Event_Open measures the
    // canvas and applies the anchors registered here.
    createControls();
    connectControls();
    platform::arrowkeys::watch();
    Event_Open();
}

PrintPreview::~PrintPreview() = default;

void PrintPreview::createControls()
{
    Preview_ = new PreviewCanvas(
        this, [this](QPainter &painter) { Preview_Paint(painter); }, [this] { updateScrollRanges(); });
    Preview_->setGeometry(0, 0, 565, 367);
    vertScrollBar_ = makeScrollBar(this, Qt::Vertical, {564, 0, 16, 366}, true);

    bildz_ = new QLabel(QStringLiteral("1"), this);
    bildz_->setGeometry(44, 398, 27, 20);
    bildz_->setAlignment(Qt::AlignCenter);
    QPalette blue = bildz_->palette();
    blue.setColor(QPalette::WindowText, QColor(0x0000FF));
    bildz_->setPalette(blue);

    AutoButton1_ = controls::makePictureButton(this, icons::ArrowButtonR(), {74, 395, 26, 26});
    AutoButton2_ = controls::makePictureButton(this, icons::ArrowButtonL(), {14, 395, 26, 26});
    plus1_ = controls::makePictureButton(this, icons::plus2mini1(), {360, 397, 26, 26});
    minus1_ = controls::makePictureButton(this, icons::minus2mini1(), {397, 397, 26, 26});
    HorzScrollBar_ = makeScrollBar(this, Qt::Horizontal, {-1, 366, 566, 15}, false);
    Ausgang11_ = controls::makePictureButton(this, icons::Exit1(), {531, 398, 29, 22});
    PrintButton_ = controls::makePictureButton(this, icons::Print(), {464, 398, 30, 27});

    // The rectangles above are laid out for a window of LayoutSize, so each anchor takes that size
    // as its reference.
    anchors_.anchor(Preview_, Anchors::All, LayoutSize);
    anchors_.anchor(vertScrollBar_, Anchors::Top | Anchors::Right | Anchors::Bottom, LayoutSize);
    anchors_.anchor(bildz_, Anchors::Left | Anchors::Bottom, LayoutSize);
    anchors_.anchor(AutoButton1_, Anchors::Left | Anchors::Bottom, LayoutSize);
    anchors_.anchor(AutoButton2_, Anchors::Left | Anchors::Bottom, LayoutSize);
    anchors_.anchor(plus1_, Anchors::Right | Anchors::Bottom, LayoutSize);
    anchors_.anchor(minus1_, Anchors::Right | Anchors::Bottom, LayoutSize);
    anchors_.anchor(HorzScrollBar_, Anchors::Left | Anchors::Right | Anchors::Bottom, LayoutSize);
    anchors_.anchor(Ausgang11_, Anchors::Right | Anchors::Bottom, LayoutSize);
    anchors_.anchor(PrintButton_, Anchors::Right | Anchors::Bottom, LayoutSize);
}

void PrintPreview::connectControls()
{
    const auto repaint = [this] { Preview_->update(); };
    connect(vertScrollBar_, &QScrollBar::valueChanged, this, repaint);
    connect(HorzScrollBar_, &QScrollBar::valueChanged, this, repaint);
    connect(AutoButton1_, &AutoButton::Action, this, &PrintPreview::AutoButton1_Action);
    connect(AutoButton2_, &AutoButton::Action, this, &PrintPreview::AutoButton2_Action);
    connect(plus1_, &AutoButton::Action, this, &PrintPreview::plus1_Action);
    connect(minus1_, &AutoButton::Action, this, &PrintPreview::minus1_Action);
    connect(Ausgang11_, &AutoButton::Action, this, &PrintPreview::Ausgang11_Action);
    connect(PrintButton_, &AutoButton::Action, this, &PrintPreview::PrintButton_Action);
}

void PrintPreview::Event_Open()
{
    // Must be measured before the resize below. In the layout it is 580 - 565 = 15, the room for
    // the vertical scroll bar.
    const int besideCanvas = width() - Preview_->width();
    globalsModule::bild = 0;
    bildz_->setText(QStringLiteral("1"));
    // Without a first page the size is QSize(), whose width is -1, so the check below keeps the
    // layout size.
    const QSize firstPage = preview::hasPage(globalsModule::p, 0) ? preview::pageSize(globalsModule::p[0]) : QSize();
    if (const QScreen *screen = QGuiApplication::primaryScreen(); screen && firstPage.width() > 0) {
        resize(preview::openingSize(firstPage.width(), besideCanvas, screen->geometry().size()));
        // Qt holds back the resize event of a window not yet shown, so the anchors are applied by
        // hand; updateScrollRanges needs the canvas's new size.
        anchors_.apply(size());
    }
    updateScrollRanges();
    // Comes last, because centring depends on the final size.
    globalsModule::WindowToCenter(*this);
}

void PrintPreview::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // If this changes the size of the visible canvas, its own resize event leads on to
    // updateScrollRanges.
    anchors_.apply(size());
}

void PrintPreview::updateScrollRanges()
{
    const QSize picture = pager_.rasterSize();
    // With no page to measure, the bars keep their present ranges.
    if (picture.isEmpty())
        return;
    const preview::ScrollRange horizontal = preview::scrollRange(picture.width(), Preview_->width());
    // QScrollBar pulls its value into the new range. If zooming out lowers the maximum from 500 to
    // 200, a value of 450 becomes 200, and that change also requests a repaint.
    HorzScrollBar_->setRange(horizontal.minimum, horizontal.maximum);
    const preview::ScrollRange vertical = preview::scrollRange(picture.height(), Preview_->height());
    vertScrollBar_->setRange(vertical.minimum, vertical.maximum);
}

void PrintPreview::Preview_Paint(QPainter &painter)
{
    // The whole canvas is filled first, since the page may cover only part of it or be missing.
    painter.fillRect(Preview_->rect(), CanvasColour);
    const QImage &page = pager_.raster();
    if (page.isNull())
        return;
    // The signs are reversed because a growing value moves the page towards the start: at 120 its
    // left edge stands at -120, at -120 it stands at 120.
    painter.drawImage(QPoint(-HorzScrollBar_->value(), -vertScrollBar_->value()), page);
}

void PrintPreview::pageChanged()
{
    // The shared page index counts from 0, while the label counts from 1.
    globalsModule::bild = pager_.current();
    bildz_->setText(QString::number(pager_.current() + 1));
    updateScrollRanges();
    // update only schedules the repaint, so the new page is rendered when the canvas is next
    // painted.
    Preview_->update();
}

void PrintPreview::zoomChanged()
{
    updateScrollRanges();
    Preview_->update();
}

void PrintPreview::AutoButton1_Action()
{
    // At the last page the pager refuses the step, and neither the label nor the canvas is
    // touched.
    if (pager_.next())
        pageChanged();
}

void PrintPreview::AutoButton2_Action()
{
    if (pager_.previous())
        pageChanged();
}

void PrintPreview::plus1_Action()
{
    if (pager_.zoomIn())
        zoomChanged();
}

void PrintPreview::minus1_Action()
{
    if (pager_.zoomOut())
        zoomChanged();
}

void PrintPreview::Ausgang11_Action()
{
    // Set before closing, because ShowModal returns to its caller once the window has closed.
    globalsModule::gPrintOkay = false;
    close();
}

void PrintPreview::PrintButton_Action()
{
    globalsModule::gPrintOkay = true;
    // An empty handler is skipped; the flag alone then carries the answer. A handler runs while
    // the preview is still open, and the window closes after it returns.
    if (const std::function<void()> &handler = printHandler())
        handler();
    close();
}

// Arrow keys go through the same actions as the paging buttons, so they stop at the first and last
// page in the same way.
void PrintPreview::keyPressEvent(QKeyEvent *event)
{
    // Every key asks the keyboard's state, not the key of its event: a key pressed while an
    // arrow key is held turns the page too, and both arrows held turn back and then on.
    if (platform::arrowkeys::leftIsDown())
        AutoButton2_Action();
    if (platform::arrowkeys::rightIsDown())
        AutoButton1_Action();
    // No key is consumed: each is passed on, and none closes the preview (it has no cancel
    // button, so Escape does nothing here either).
    event->ignore();
}
