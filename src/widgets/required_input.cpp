/*
 * Turns the list of controls into a parallel list of empty flags and leaves the message and the
 * answer to `checkRequiredInput`.
 */
#include "widgets/required_input.h"

#include "settings/confirmations.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>

namespace DateiverwaltungUa {

namespace {

bool requiredInputIsEmpty(const QWidget *control)
{
    // The text is not trimmed, so a single space counts as input.
    if (const auto *edit = qobject_cast<const QLineEdit *>(control))
        return edit->text().isEmpty();
    if (const auto *combo = qobject_cast<const QComboBox *>(control))
        return combo->currentText().isEmpty();
    if (const auto *view = qobject_cast<const QAbstractItemView *>(control))
        return view->model() == nullptr || view->model()->rowCount() == 0;
    // A control of another kind, or a null pointer, counts as filled and does not block the check.
    return false;
}

} // namespace

bool CheckEingabe(const QList<QWidget *> &controls, const QStringList &labels)
{
    QList<bool> empty;
    empty.reserve(controls.size());
    for (const QWidget *control : controls)
        empty.append(requiredInputIsEmpty(control));
    return checkRequiredInput(empty, labels);
}

} // namespace DateiverwaltungUa
