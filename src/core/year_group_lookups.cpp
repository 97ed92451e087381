/*
 * Looks up classes, year labels, subject codes and student details with queries, and derives the
 * start-up menu entry. Several of these lookups also write globals: loading year groups sets
 * `JgBeginn` and `Hj`, listing classes refills `Klassen` and `AnzKlass`, and listing labels sets
 * `JgAnz`. `SuchKlassen` and `SuchJg` run those list functions, so they change the same globals.
 * `Jhrg` must therefore be current before the year group's lists are requested.
 */
#include "year_group_lookups.h"

#include "core/context_rules.h"
#include "core/current_database.h"
#include "core/globals.h"
#include "platform/dates.h"

#include <QDate>

namespace globalsModule {

namespace {

constexpr int LetterBase = 96;   // character code of the letter before "a"

void appendField(QString &text, const QString &value)
{
    text += QLatin1Char(',') + value;
}

} // namespace

std::optional<YearGroupMenuEntry> JahrgaengeLaden()
{
    const QDate today = platform::today();
    // In March 2017 the bound is 2015, in September 2017 it is 2016.
    const int lowerBound = today.year() - (today.month() >= 8 ? 1 : 2);
    auto rows = selectCurrent(QStringLiteral("SELECT rowid, * FROM Jahrgaenge WHERE Jahr >= ? ORDER BY Jahrgang"),
                              {QString::number(lowerBound)});
    std::optional<YearGroupMenuEntry> entry;
    for (; rows && !rows->eof(); rows->moveNext()) {
        JgBeginn = int(rows->integer(QStringLiteral("Jahr")));
        Hj = defaultHalfYear(today);
        // Later rows still pass through the two assignments above, so `JgBeginn` ends with the
        // last row's year, while the entry keeps the first row's.
        if (entry)
            continue;
        const QString name = rows->text(QStringLiteral("Jahrgang"));
        entry = YearGroupMenuEntry{name + QLatin1String(" (") + halfYearKey(JgBeginn, Hj) + QLatin1String(". Hj)"),
                                   name, Hj};
    }
    return entry;
}

QStringList classNamesOfYearGroup()
{
    // Reset before the query, so that a query without rows leaves a count of 0 and not the
    // previous year group's.
    AnzKlass = 0;
    QStringList names;
    auto rows = selectCurrent(
        QStringLiteral("SELECT DISTINCT KlasseKurz FROM Klassen WHERE Jahrgang = ? ORDER BY KlasseID"), {Jhrg});
    // The limit is tested before another name is stored, which keeps the index within
    // `MaxKlassen`. A blank name takes no number: "9a", "" and "9c" fill elements 1 and 2.
    for (; rows && !rows->eof() && AnzKlass < MaxKlassen; rows->moveNext()) {
        const QString name = rows->text(1);
        if (name.trimmed().isEmpty())
            continue;
        ++AnzKlass;
        Klassen[AnzKlass] = name;
        names.append(name);
    }
    return names;
}

void SuchKlassen(QString &text)
{
    for (const QString &name : classNamesOfYearGroup())
        appendField(text, name);
}

QStringList yearLabelsOfYearGroup()
{
    QStringList labels;
    auto rows = selectCurrent(QStringLiteral("SELECT DISTINCT SchJahrgang FROM Schueler WHERE Jahrgang = ?"), {Jhrg});
    for (; rows && !rows->eof(); rows->moveNext())
        labels.append(rows->text(1));
    JgAnz = int(labels.size());
    return labels;
}

void SuchJg(QString &text)
{
    for (const QString &label : yearLabelsOfYearGroup())
        appendField(text, label);
}

void SucheFachreihe()
{
    FachreiheNgK = subjectCodesOfKind(QStringLiteral("N"));
    FachreiheFoe = subjectCodesOfKind(QStringLiteral("F"));
}

void SuchFoFa(QString &text)
{
    for (const QString &code : subjectCodesOfKind(QStringLiteral("F")))
        appendField(text, code);
}

// The index is not checked: 3 gives "c", but 0 gives the backtick and 27 gives "{".
QChar classLetter(int index)
{
    return QChar(index + LetterBase);
}

QString holeKlasse(int index)
{
    return firstText(QStringLiteral("SELECT rowid, KlasseKurz FROM Klassen WHERE Jahrgang = ? AND KlasseID = ?"),
                     {Jhrg, QString(classLetter(index))}, QStringLiteral("KlasseKurz"));
}

// The result is a character code and not an index: for class "c" it is 99, where `holeKlasse`
// takes 3. Subtract `LetterBase` to get from one to the other.
int holeKlasseID(const QString &shortName, const QString &yearGroup)
{
    const QString letter = firstText(
        QStringLiteral("SELECT rowid, KlasseID FROM Klassen WHERE Jahrgang = ? AND KlasseKurz = ?"), {yearGroup, shortName},
        QStringLiteral("KlasseID"));
    return letter.isEmpty() ? 0 : letter.at(0).unicode();
}

QString KlasseTut(int studentNumber)
{
    return firstText(QStringLiteral("SELECT rowid, Klasse FROM Schueler WHERE SchNummer = ?"), {studentNumber},
                     QStringLiteral("Klasse"));
}

QString Holetelefon(int studentNumber)
{
    return firstText(QStringLiteral("SELECT rowid, Telefon FROM Schueler WHERE SchNummer = ?"), {studentNumber},
                     QStringLiteral("Telefon"));
}

} // namespace globalsModule
