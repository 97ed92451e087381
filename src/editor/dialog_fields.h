#pragma once

#include <QPoint>
#include <QRect>

class QLabel;
class QLineEdit;
class QWidget;

// The length fields and labels of the editor's two dialogs. Geometry is given in window
// coordinates; `origin` is the parent's place in the window (a group box's corner).
namespace dialogfields {

// A field for a length with two decimals in the user's notation; `signPlace` adds a leading
// position for a minus sign.
QLineEdit *lengthField(QWidget *parent, const char *name, const QRect &rect, QPoint origin, bool signPlace = false);
QLabel *label(QWidget *parent, const char *name, const char *text, const QRect &rect, QPoint origin,
              Qt::Alignment alignment);

} // namespace dialogfields
