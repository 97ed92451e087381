#pragma once

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

// Dates as the program stores and shows them: dd.MM.yyyy texts, "01.01.1900" for no date.
namespace globalsModule {

// The text the database stores for "no date known".
inline const QString EmptyDate = QStringLiteral("01.01.1900");

// An empty text for the stored empty date, else the text unchanged.
QString DatumLeer(const QString &text);

// The date of the text; the date of "01.01.1900" when the text is no date.
QDate DatumLeer2(const QString &text);

// The date text moved by `days` calendar days (may be negative); today's date when the
// text is no date.
QString Datumplusx(const QString &text, int days);

// The date-picker window: shown modally on the month of the given date; answers the
// picked day, or an invalid date when the user chose "kein Datum". The window layer
// installs it; without one, no date is picked (see widgets/date_field.h).
using DatePicker = std::function<QDate(const QDate &shownMonth)>;
void setDatePicker(DatePicker picker);

// Lets the user pick a date for a date field holding `fieldText`: the picker opens on the
// field's date (today when the text is empty or no date). Answers the field's new text, the
// picked date or an empty text for "kein Datum"; nothing when no picker is installed.
std::optional<QString> pickDateForField(const QString &fieldText);

} // namespace globalsModule
