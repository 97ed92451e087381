#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

class AutoButton;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QWidget;

// Building blocks of the windows' fixed layouts: each control is created on the parent at the
// geometry of its layout, given its text size first, then its other settings.
namespace controls {

// Text sizes are the layout's sizes in points at 72 dpi, that is in pixels: the fixed layout
// leaves room for exactly that much text on every screen. A size of 0 keeps the system's size.
void setTextSize(QWidget *control, int size);

struct LabelLook {
    QColor colour = Qt::black;
    int pointSize = 0;   // 0: the system's size
    bool bold = false;
    bool underline = false;
    // The horizontal alignment, and the vertical one where the layout fixes it; without one a
    // single-line label is centred vertically and a multi-line label starts at the top.
    Qt::Alignment alignment = Qt::AlignLeft;
    bool multiLine = false;
    bool transparent = true;   // an opaque label paints the window's background
    // A multi-line text that wraps to more lines than the label's height holds, or a
    // single-line text wider than the label, is drawn a pixel smaller at a time until it fits.
    bool shrinkToFit = false;
};

QLabel *makeLabel(QWidget *parent, const QString &text, const QRect &geometry, const LabelLook &look = {});

// A one-line text field with text of that colour.
QLineEdit *makeField(QWidget *parent, const QRect &geometry, const QColor &colour = Qt::black, bool readOnly = false);

// A horizontal line: sunken, or plain in the window's dark shade. A line one pixel high is
// always plain: it fills its rectangle.
enum class LineStyle { Sunken, Plain };
QFrame *makeSeparator(QWidget *parent, const QRect &geometry, LineStyle style = LineStyle::Sunken);

// A push button that is never the window's default button.
QPushButton *makePushButton(QWidget *parent, const QString &text, const QRect &geometry, int pointSize = 0);

// A check box (not ticked) with its text at that size.
QCheckBox *makeCheckBox(QWidget *parent, const QString &text, const QRect &geometry, int pointSize = 0);

// A radio button with its text.
QRadioButton *makeRadioButton(QWidget *parent, const QString &text, const QRect &geometry);

// A momentary picture button (it takes no keyboard focus); its faces are built at its geometry.
AutoButton *makePictureButton(QWidget *parent, const QImage &picture, const QRect &geometry);

// A text area that shows its selection only while it has the focus; without the focus the
// selection stays but is drawn like the rest of the text.
void hideSelectionWithoutFocus(QPlainTextEdit *area);

// Gives the control its object name and answers it, so a control is named where it is made.
template <typename Control>
Control *named(Control *control, const QString &name)
{
    control->setObjectName(name);
    return control;
}

} // namespace controls
