#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

class AutoButton;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// Building blocks of the student window's controls: each is created on the parent, given
// its text size first, then its geometry and settings.
namespace studentwindow {

inline const QColor Red(0xFF, 0x00, 0x00);
inline const QColor Blue(0x05, 0x11, 0xFF);
inline const QColor Green(0x00, 0x80, 0x40);

// Text sizes are the layout's sizes in points at 72 dpi, that is in pixels: the fixed
// layout leaves room for exactly that much text on every screen.
void setTextSize(QWidget *control, int size);

struct LabelLook {
    QColor colour = Qt::black;
    int pointSize = 0;   // 0: the system's size
    bool bold = false;
    bool underline = false;
    Qt::Alignment alignment = Qt::AlignLeft;
    bool multiLine = false;
    bool transparent = true;   // an opaque label paints the window's background
};

QLabel *makeLabel(QWidget *parent, const QString &text, const QRect &geometry, const LabelLook &look = {});
QLineEdit *makeField(QWidget *parent, const QRect &geometry, const QColor &colour = Qt::black, bool readOnly = false);
QFrame *makeSeparator(QWidget *parent, const QRect &geometry);
QPushButton *makePushButton(QWidget *parent, const QString &text, const QRect &geometry);
// A momentary picture button that takes no keyboard focus.
AutoButton *makePictureButton(QWidget *parent, const QImage &picture, const QRect &geometry);

} // namespace studentwindow
