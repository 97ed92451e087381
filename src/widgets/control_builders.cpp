#include "control_builders.h"

#include "widgets/auto_button.h"

#include <QCheckBox>
#include <QFontInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace controls {

namespace {

// The colour of an enabled control; a disabled one keeps the style's greyed-out colour.
void setColour(QWidget *control, QPalette::ColorRole role, const QColor &colour)
{
    QPalette palette = control->palette();
    palette.setColor(QPalette::Active, role, colour);
    palette.setColor(QPalette::Inactive, role, colour);
    control->setPalette(palette);
}

// The smallest text size that shrinking a label's text to its height goes down to.
constexpr int SmallestFittedSize = 7;

bool overflows(const QLabel *label)
{
    if (label->wordWrap())
        return label->heightForWidth(label->width()) > label->height();
    return label->fontMetrics().horizontalAdvance(label->text()) > label->width();
}

void shrinkToFit(QLabel *label)
{
    QFont font = label->font();
    int size = QFontInfo(font).pixelSize();
    while (overflows(label) && size > SmallestFittedSize) {
        font.setPixelSize(--size);
        label->setFont(font);
    }
}

} // namespace

void setTextSize(QWidget *control, int size)
{
    if (size <= 0)
        return;
    QFont font = control->font();
    font.setPixelSize(size);
    control->setFont(font);
}

QLabel *makeLabel(QWidget *parent, const QString &text, const QRect &geometry, const LabelLook &look)
{
    auto *label = new QLabel(text, parent);
    setTextSize(label, look.pointSize);
    QFont font = label->font();
    font.setBold(look.bold);
    font.setUnderline(look.underline);
    label->setFont(font);
    setColour(label, QPalette::WindowText, look.colour);
    label->setAutoFillBackground(!look.transparent);
    Qt::Alignment alignment = look.alignment;
    if (!(alignment & Qt::AlignVertical_Mask))
        alignment |= look.multiLine ? Qt::AlignTop : Qt::AlignVCenter;
    label->setAlignment(alignment);
    label->setWordWrap(look.multiLine);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setGeometry(geometry);
    if (look.shrinkToFit)
        shrinkToFit(label);
    return label;
}

QLineEdit *makeField(QWidget *parent, const QRect &geometry, const QColor &colour, bool readOnly)
{
    auto *field = new QLineEdit(parent);
    field->setGeometry(geometry);
    setColour(field, QPalette::Text, colour);
    field->setReadOnly(readOnly);
    return field;
}

QFrame *makeSeparator(QWidget *parent, const QRect &geometry, LineStyle style)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    // A sunken line takes two pixel rows, dark above light; in a one-pixel rectangle only the
    // light row would be left, so such a line is drawn plain.
    if (style == LineStyle::Plain || geometry.height() < 2) {
        line->setFrameShadow(QFrame::Plain);   // drawn in the text colour: make that the dark shade
        setColour(line, QPalette::WindowText, line->palette().color(QPalette::Dark));
    } else {
        line->setFrameShadow(QFrame::Sunken);
    }
    line->setGeometry(geometry);
    return line;
}

QPushButton *makePushButton(QWidget *parent, const QString &text, const QRect &geometry, int pointSize)
{
    auto *button = new QPushButton(text, parent);
    setTextSize(button, pointSize);
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setGeometry(geometry);
    return button;
}

QCheckBox *makeCheckBox(QWidget *parent, const QString &text, const QRect &geometry, int pointSize)
{
    auto *box = new QCheckBox(text, parent);
    setTextSize(box, pointSize);
    box->setGeometry(geometry);
    return box;
}

QRadioButton *makeRadioButton(QWidget *parent, const QString &text, const QRect &geometry)
{
    auto *button = new QRadioButton(text, parent);
    button->setGeometry(geometry);
    return button;
}

AutoButton *makePictureButton(QWidget *parent, const QImage &picture, const QRect &geometry)
{
    auto *button = new AutoButton(parent);
    button->setGeometry(geometry);   // the button builds its faces at its size
    button->setIcon(picture);
    return button;
}

void hideSelectionWithoutFocus(QPlainTextEdit *area)
{
    // Without the focus the area draws its selection in the inactive colours: make those the
    // text's own.
    QPalette palette = area->palette();
    palette.setBrush(QPalette::Inactive, QPalette::Highlight, Qt::NoBrush);
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText, palette.color(QPalette::Inactive, QPalette::Text));
    area->setPalette(palette);
}

} // namespace controls
