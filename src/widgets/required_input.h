#pragma once

#include <QList>
#include <QStringList>

class QWidget;

namespace DateiverwaltungUa {

// True when every control holds input. Otherwise lists the labels of the empty controls,
// the last control first, in one message and answers false. A control is empty when it is
// a line edit or combo box with an empty text, or a list (any item view) without rows.
// labels[k] names controls[k].
bool CheckEingabe(const QList<QWidget *> &controls, const QStringList &labels);

} // namespace DateiverwaltungUa
