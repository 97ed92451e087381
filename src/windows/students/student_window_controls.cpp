/*
 * Creates the student window's labels, fields, separators and buttons with fixed positions. Each
 * maker passes the parent to the new control, so Qt's parent ownership deletes it along with the
 * window and callers keep plain pointers.
 */
#include "student_window_controls.h"

#include "widgets/auto_button.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace studentwindow {

namespace {

void setTextColour(QWidget *control, QPalette::ColorRole role, const QColor &colour)
{
    // Changes one role in a copy of the palette, so the control's other colours stay as they are.
    QPalette palette = control->palette();
    palette.setColor(role, colour);
    control->setPalette(palette);
}

} // namespace

void setTextSize(QWidget *control, int size)
{
    QFont font = control->font();
    font.setPixelSize(size);
    control->setFont(font);
}

QLabel *makeLabel(QWidget *parent, const QString &text, const QRect &geometry, const LabelLook &look)
{
    auto *label = new QLabel(parent);
    if (look.pointSize > 0)
        setTextSize(label, look.pointSize);
    // Taken after the size was set, so the copy contains it; an earlier copy would bring back the
    // old size when it is applied below.
    QFont font = label->font();
    font.setBold(look.bold);
    font.setUnderline(look.underline);
    label->setFont(font);
    label->setGeometry(geometry);
    label->setText(text);
    setTextColour(label, QPalette::WindowText, look.colour);
    label->setAutoFillBackground(!look.transparent);
    // Combines the horizontal alignment from the look with a vertical one: wrapped text starts at
    // the top, a single line is centred in its height.
    label->setAlignment(look.alignment | (look.multiLine ? Qt::AlignTop : Qt::AlignVCenter));
    label->setWordWrap(look.multiLine);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    return label;
}

QLineEdit *makeField(QWidget *parent, const QRect &geometry, const QColor &colour, bool readOnly)
{
    auto *field = new QLineEdit(parent);
    field->setGeometry(geometry);
    setTextColour(field, QPalette::Text, colour);
    field->setReadOnly(readOnly);
    return field;
}

QFrame *makeSeparator(QWidget *parent, const QRect &geometry)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(geometry);
    return line;
}

QPushButton *makePushButton(QWidget *parent, const QString &text, const QRect &geometry)
{
    auto *button = new QPushButton(text, parent);
    // In a dialog Qt makes push buttons auto-default, so Enter could press one; both settings are
    // turned off to prevent that.
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setGeometry(geometry);
    return button;
}

AutoButton *makePictureButton(QWidget *parent, const QImage &picture, const QRect &geometry)
{
    auto *button = new AutoButton(parent);
    button->setGeometry(geometry);   // the button builds its faces at its size
    button->setIcon(picture);
    button->Toggle = false;
    button->toggleOn = false;
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace studentwindow
