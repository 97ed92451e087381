/*
 * Passes the field's text to pickDateForField and applies the answer: none changes nothing, an
 * empty one clears.
 */
#include "widgets/date_field.h"

#include "core/date_helpers.h"

#include <QLineEdit>

namespace globalsModule {

void datum(QLineEdit &field)
{
    const std::optional<QString> picked = pickDateForField(field.text());
    if (!picked)
        return;
    if (picked->isEmpty())
        field.clear();
    else
        field.setText(*picked);
}

} // namespace globalsModule
