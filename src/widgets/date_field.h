#pragma once

class QLineEdit;

namespace globalsModule {

// Lets the user pick a date for a date field with the installed date picker
// (core/date_helpers.h): the picker opens on the field's date (today when the field is
// empty or no date) and the field takes the picked date, or becomes empty for "kein Datum".
// Without a picker the field stays as it is.
void datum(QLineEdit &field);

} // namespace globalsModule
