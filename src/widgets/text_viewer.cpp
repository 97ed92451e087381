/*
 * Shows a handed-over text in one reusable window and changes its text size in steps of two.
 * `textfenster` fetches or creates the window, replaces the content and brings it to the front.
 * The controls are laid out once for a fixed design size, and each resize event lets the anchors
 * fit them to the real size. Closing clears the accessor, so a later call starts again with the
 * opening size.
 */
#include "text_viewer.h"

#include "auto_button.h"
#include "control_builders.h"
#include "icons.h"
#include "platform/single_window.h"
#include "widgets/window_placement.h"

#include <QFontMetrics>
#include <QLabel>
#include <QTextEdit>

#include <algorithm>

namespace {

const QSize TextViewerLayoutSize(672, 546);
constexpr int OpeningTextSize = 14;
constexpr int TextSizeStep = 2;
constexpr int SmallestTextSize = 1;

constexpr int LabelTextSize = 11;

// Gives the label the text size 11, made smaller where the platform's font is too wide for
// the narrow label to show each word whole on its line.
void fitWords(QLabel *label)
{
    const QStringList words = label->text().split(u' ', Qt::SkipEmptyParts);
    // The first size at which each word fits wins, and a word exactly as wide as the label still
    // fits. If none fits, the label is left at size 1, the last one tried.
    for (int size = LabelTextSize; size >= SmallestTextSize; --size) {
        controls::setTextSize(label, size);
        const QFontMetrics metrics(label->font());
        if (std::all_of(words.begin(), words.end(),
                        [&](const QString &word) { return metrics.horizontalAdvance(word) <= label->width(); }))
            return;
    }
}

} // namespace

Preview1 *Preview1::instance()
{
    return SingleWindow<Preview1>::get([] { return new Preview1; });
}

// Asks for the current window instead of calling `instance`, which would create one just to close
// it.
void Preview1::closeWindow()
{
    if (Preview1 *open = SingleWindow<Preview1>::current())
        open->close();
}

void Preview1::textfenster(const QString &title, const QString &text, int width, int height)
{
    Preview1 *viewer = instance();
    // This replaces whatever the user typed and clears the undo history as well.
    viewer->TextArea1_->setPlainText(text);
    viewer->setWindowTitle(title);
    // A new viewer was centred at 672 by 546. Resizing keeps the top-left corner, so with another
    // size it is no longer exactly centred.
    viewer->resize(width, height);
    globalsModule::bringToFront(*viewer);
}

Preview1::Preview1()
    : QWidget(nullptr, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Textfeld"));
    setMinimumSize(64, 64);
    resize(TextViewerLayoutSize);
    createControls();
    connect(AutoButton1_, &AutoButton::Action, this, &Preview1::AutoButton1_Action);
    connect(AutoButton2_, &AutoButton::Action, this, &Preview1::AutoButton2_Action);
    // Needs the text area, so it must come after `createControls`.
    setTextSize(OpeningTextSize);
    globalsModule::WindowToCenter(*this);
}

Preview1::~Preview1() = default;

void Preview1::createControls()
{
    TextArea1_ = new QTextEdit(this);
    TextArea1_->setGeometry(20, 0, 652, 509);
    // Pasted text loses its formatting.
    TextArea1_->setAcceptRichText(false);
    TextArea1_->setLineWrapMode(QTextEdit::WidgetWidth);
    TextArea1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TextArea1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TextArea1_->setTabChangesFocus(true);
    QPalette colours = TextArea1_->palette();
    colours.setColor(QPalette::Text, Qt::black);
    colours.setColor(QPalette::Base, Qt::white);
    TextArea1_->setPalette(colours);

    StaticText1_ = new QLabel(QStringLiteral("Schrift größe"), this);
    StaticText1_->setGeometry(20, 513, 40, 31);
    StaticText1_->setWordWrap(true);
    fitWords(StaticText1_);
    QPalette red = StaticText1_->palette();
    red.setColor(QPalette::WindowText, QColor(0x800000));
    StaticText1_->setPalette(red);

    AutoButton2_ = controls::makePictureButton(this, icons::minus2mini1(), {62, 515, 26, 26});
    AutoButton1_ = controls::makePictureButton(this, icons::plus2mini1(), {93, 515, 26, 26});

    // The geometries above are meant for this layout size, so the two must be changed together.
    anchors_.anchor(TextArea1_, Anchors::All, TextViewerLayoutSize);
    anchors_.anchor(StaticText1_, Anchors::Left | Anchors::Bottom, TextViewerLayoutSize);
    anchors_.anchor(AutoButton2_, Anchors::Left | Anchors::Bottom, TextViewerLayoutSize);
    anchors_.anchor(AutoButton1_, Anchors::Left | Anchors::Bottom, TextViewerLayoutSize);
}

void Preview1::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    // A closed viewer is gone for the accessor at once, even before it is deleted.
    SingleWindow<Preview1>::forget();
}

void Preview1::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    anchors_.apply(size());
}

// The size steps rely on `controls::setTextSize` giving the font a pixel size, because Qt answers
// -1 for a font set in points.
int Preview1::textSize() const
{
    return TextArea1_->font().pixelSize();
}

// From 14, six steps down lead to 2; the seventh would give 0 and is raised to 1. Steps up from
// there give 3, 5 and so on, so the sizes stay odd.
void Preview1::setTextSize(int size)
{
    controls::setTextSize(TextArea1_, std::max(SmallestTextSize, size));
}

void Preview1::AutoButton1_Action()
{
    setTextSize(textSize() + TextSizeStep);
}

void Preview1::AutoButton2_Action()
{
    setTextSize(textSize() - TextSizeStep);
}
