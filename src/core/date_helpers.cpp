/*
 * Turns date texts into dates and back, and lets the user pick a date for a field. The picker is
 * one function kept in a static object: setDatePicker replaces it, and pickDateForField calls it
 * if there is one.
 */
#include "date_helpers.h"

#include "platform/dates.h"

namespace globalsModule {

namespace {

DatePicker &installedPicker()
{
    static DatePicker picker;
    return picker;
}

} // namespace

QString DatumLeer(const QString &text)
{
    // Compared as text, not as a date: "1.1.1900" comes back unchanged.
    return text.compare(EmptyDate, Qt::CaseInsensitive) == 0 ? QString() : text;
}

QDate DatumLeer2(const QString &text)
{
    const QDate date = platform::parseDate(text);
    return date.isValid() ? date : platform::parseDate(EmptyDate);
}

QString Datumplusx(const QString &text, int days)
{
    const QDate date = platform::parseDate(text);
    if (!date.isValid())
        return platform::shortDate(platform::today());
    // "31.12.2024" and 1 give "01.01.2025".
    return platform::shortDate(platform::addDays(date, days));
}

void setDatePicker(DatePicker picker)
{
    installedPicker() = std::move(picker);
}

std::optional<QString> pickDateForField(const QString &fieldText)
{
    const DatePicker &picker = installedPicker();
    if (!picker)
        return std::nullopt;
    QDate shown = platform::today();
    if (!fieldText.isEmpty()) {
        const QDate typed = platform::parseDate(fieldText);
        if (typed.isValid())
            shown = typed;
    }
    const QDate picked = picker(shown);
    // The empty text is an answer that clears the date, unlike the `nullopt` above.
    if (!picked.isValid())   // the picker's "kein Datum"
        return QString();
    return platform::shortDate(picked);
}

} // namespace globalsModule
