#include "name_forms.h"

#include "core/text_helpers.h"

#include <QLatin1String>
#include <QStringView>

#include <algorithm>

namespace globalsModule {

namespace {

struct Prefix {
    QLatin1String text;    // as it leads the surname, with its blank
    QLatin1String short_;  // the shortened form
    QStringView shortView; // the same for sort keys
};

// "von der" is tested first: it also begins with "von ".
constexpr Prefix prefixes[] = {
    {QLatin1String("von der "), QLatin1String("v.d."), u"v.d."},
    {QLatin1String("von "), QLatin1String("v."), u"v."},
};

const Prefix *leadingPrefix(const QString &surname)
{
    // Every prefix begins with a "v", which nothing but "v" and "V" is the same letter as.
    if (surname.isEmpty() || (surname.front() != QLatin1Char('v') && surname.front() != QLatin1Char('V')))
        return nullptr;
    for (const Prefix &prefix : prefixes) {
        if (surname.startsWith(prefix.text, Qt::CaseInsensitive))
            return &prefix;
    }
    return nullptr;
}

} // namespace

QString shortSurname(const QString &surname)
{
    if (const Prefix *prefix = leadingPrefix(surname))
        return prefix->short_ + surname.mid(prefix->text.size());
    return surname;
}

QString sortSurname(const QString &surname)
{
    if (const Prefix *prefix = leadingPrefix(surname))
        return surname.mid(prefix->text.size()) + QLatin1String(", ") + prefix->short_;
    return surname;
}

QString nameWithInitial(const QString &surname, const QString &firstName)
{
    return shortSurname(surname) + QLatin1String(", ") + firstName.left(1) + QLatin1Char('.');
}

QString nameWithClass(const QString &surname, const QString &firstName, const QString &schoolClass)
{
    QString name = nameWithFirstName(surname, firstName);
    if (!schoolClass.isEmpty())
        name += QLatin1String(" (") + schoolClass + QLatin1Char(')');
    return name;
}

QString nameWithFirstName(const QString &surname, const QString &firstName)
{
    return shortSurname(surname) + QLatin1String(", ") + firstName;
}

namespace {

// Hands `use` the parts of the sort name one after another, without making the name.
template <typename Use>
auto withSortNameParts(const QString &surname, const QString &firstName, Use use)
{
    static constexpr QStringView separator(u", ");
    if (const Prefix *prefix = leadingPrefix(surname))
        return use({QStringView(surname).mid(prefix->text.size()), separator, prefix->shortView, separator, firstName});
    return use({QStringView(surname), separator, QStringView(firstName)});
}

} // namespace

// Made in one buffer of its final size: lists build this name for every row they sort.
QString sortName(const QString &surname, const QString &firstName)
{
    return withSortNameParts(surname, firstName, [](std::initializer_list<QStringView> parts) {
        qsizetype length = 0;
        for (QStringView part : parts)
            length += part.size();
        QString name(length, Qt::Uninitialized);
        QChar *end = name.data();
        for (QStringView part : parts)
            end = std::copy(part.begin(), part.end(), end);
        return name;
    });
}

QString sortNameSpelledOut(const QString &surname, const QString &firstName)
{
    return withSortNameParts(surname, firstName,
                             [](std::initializer_list<QStringView> parts) { return umlautsSpelledOut(parts); });
}

void appendSortNameKey(NameSortKeys &keys, const QString &surname, const QString &firstName)
{
    withSortNameParts(surname, firstName, [&keys](std::initializer_list<QStringView> parts) { keys.append(parts); });
}

} // namespace globalsModule
