#include "date_helpers.h"

#include "platform/dates.h"

#include <QLineEdit>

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
    return platform::shortDate(platform::addDays(date, days));
}

void setDatePicker(DatePicker picker)
{
    installedPicker() = std::move(picker);
}

void datum(QLineEdit &field)
{
    const DatePicker &picker = installedPicker();
    if (!picker)
        return;
    QDate shown = platform::today();
    if (!field.text().isEmpty()) {
        const QDate typed = platform::parseDate(field.text());
        if (typed.isValid())
            shown = typed;
    }
    const QDate picked = picker(shown);
    if (!picked.isValid())   // the picker's "kein Datum"
        field.clear();
    else
        field.setText(platform::shortDate(picked));
}

} // namespace globalsModule
