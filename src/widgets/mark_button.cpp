/*
 * Draws a push button in three layers, with the mark's picture between the style's bevel and its
 * label. setMark only stores the mark and requests a repaint; paintEvent then fetches the picture
 * from icons.
 */
#include "mark_button.h"

#include "icons.h"

#include <QImage>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace {

QImage pictureOf(MarkButton::Mark mark)
{
    switch (mark) {
    case MarkButton::Mark::rose:
        return icons::rose();
    case MarkButton::Mark::rosa1:
        return icons::rosa1();
    case MarkButton::Mark::gelb:
        return icons::gelb();
    case MarkButton::Mark::None:
        break;
    }
    return QImage();
}

} // namespace

MarkButton::MarkButton(const QString &caption, QWidget *parent)
    : QPushButton(caption, parent)
{
    setFocusPolicy(Qt::NoFocus);
    // Inside a dialog, Qt would otherwise let the button become the one that Enter presses.
    setAutoDefault(false);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
}

void MarkButton::setMark(Mark mark)
{
    if (mark_ == mark)
        return;
    mark_ = mark;
    update();
}

void MarkButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    painter.drawControl(QStyle::CE_PushButtonBevel, option);
    // A picture that could not be loaded leaves the button without mark.
    const QImage picture = pictureOf(mark_);
    // The picture is scaled to the face less two pixels on each side: a 30 by 24 button gives it
    // 26 by 20.
    if (!picture.isNull())
        painter.drawImage(rect().adjusted(2, 2, -2, -2), picture);
    painter.drawControl(QStyle::CE_PushButtonLabel, option);
}
