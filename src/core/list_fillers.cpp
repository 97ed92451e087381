#include "list_fillers.h"

#include "core/current_database.h"
#include "core/globals.h"
#include "core/name_forms.h"
#include "core/student_rows.h"
#include "core/text_helpers.h"
#include "core/working_context.h"
#include "core/year_group_lookups.h"
#include "platform/database.h"
#include "platform/dialogs.h"
#include "platform/list_box.h"

#include <QComboBox>
#include <QHash>

#include <functional>

using namespace globalsModule;

namespace MenueListboxPopup {

namespace {

using StudentFilter = std::function<bool(const platform::RecordSet &row)>;

// Replaces the list's rows by the year group's students that pass the filter, in the
// order of their sort names ("Heide, v.d., Anna"), with umlauts sorted as their
// two-letter spellings. Answers the number of rows.
int fillSortedStudents(platform::ListBox &list, const QString &yearGroup, const StudentFilter &wanted)
{
    list.deleteAllRows();
    auto rows = selectCurrent(
        QStringLiteral("SELECT rowid, SchNummer, Name, Vorname, SchJahrgang, Klasse FROM Schueler WHERE Jahrgang = ? ORDER BY Name"),
        {yearGroup});
    if (!rows)
        return 0;
    QStringList sortNames;
    QList<int> numbers;
    QHash<int, StudentRow> students;
    for (; !rows->eof(); rows->moveNext()) {
        if (!wanted(*rows))
            continue;
        const int number = int(rows->integer(QStringLiteral("SchNummer")));
        const StudentRow student{rows->text(QStringLiteral("Name")), rows->text(QStringLiteral("Vorname")),
                                 rows->text(QStringLiteral("Klasse"))};
        numbers.append(number);
        sortNames.append(sortName(student.surname, student.firstName));
        if (!students.contains(number))   // the first row of a number, as every lookup by number
            students.insert(number, student);
    }
    Sortiere(sortNames, numbers);
    for (int number : numbers) {
        const StudentRow &student = students[number];
        list.addRow({QString::number(number), shortSurname(student.surname), student.firstName});
    }
    return int(numbers.size());
}

bool sameText(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

void PopFuellSch(QComboBox &popup)
{
    popup.addItem(QString());
    popup.addItem(QStringLiteral("alle Schüler"));
    popup.addItems(yearLabelsOfYearGroup());
    popup.addItems(classNamesOfYearGroup());
    popup.setCurrentIndex(0);
}

namespace {

// The popup holds an empty row, "alle Schüler", the year labels and then the classes.
void fillChosenStudents(QComboBox &popup, platform::ListBox &list, const QString &yearGroup, int firstClassRow,
                        int classCount)
{
    const int row = popup.currentIndex();
    const QString text = popup.itemText(row);
    StudentFilter wanted;
    if (row == 0 || row == 1)
        wanted = [](const platform::RecordSet &) { return true; };
    else if (row >= 2 && row < firstClassRow)
        wanted = [text](const platform::RecordSet &s) { return sameText(s.text(QStringLiteral("SchJahrgang")), text); };
    else if (row >= firstClassRow && row < firstClassRow + classCount)
        wanted = [text](const platform::RecordSet &s) { return sameText(s.text(QStringLiteral("Klasse")), text); };
    else
        wanted = [](const platform::RecordSet &) { return false; };
    fillSortedStudents(list, yearGroup, wanted);
}

} // namespace

void PopSchAuswahl(QComboBox &popup, platform::ListBox &list)
{
    fillChosenStudents(popup, list, Jhrg, JgAnz + 2, AnzKlass);
}

void PopSchAuswahl(QComboBox &popup, platform::ListBox &list, const WorkingContext &context)
{
    const int classCount = int(context.classes.size());
    fillChosenStudents(popup, list, context.yearGroup, popup.count() - classCount, classCount);
}

int ListFuellSch(platform::ListBox &list)
{
    return ListFuellSch(list, Jhrg);
}

int ListFuellSch(platform::ListBox &list, const QString &yearGroup)
{
    return fillSortedStudents(list, yearGroup, [](const platform::RecordSet &) { return true; });
}

bool SchVorwahl(platform::ListBox &list)
{
    for (int row = 0; row < list.listCount(); ++row) {
        if (list.isRowSelected(row))
            return true;
    }
    platform::dialogs().message(QStringLiteral("Es sind keine Schüler ausgewählt"));
    return false;
}

void eintrag(int limit, platform::RecordSet &students, platform::ListBox &list, int &index)
{
    list.deleteAllRows();
    while (index < limit && !students.eof()) {
        ++index;
        list.addRow({QString::number(students.integer(QStringLiteral("SchNummer"))),
                     students.text(QStringLiteral("Name")), students.text(QStringLiteral("Vorname")),
                     students.text(QStringLiteral("Klasse"))});
        students.moveNext();
    }
}

void eintrag2(int limit, const QList<int> &numbers, platform::ListBox &list, int &index)
{
    list.deleteAllRows();
    const int end = qMin(limit, int(numbers.size()) - 1);
    if (index >= end)
        return;
    const QList<int> shown = numbers.mid(index + 1, end - index);
    const QHash<int, StudentRow> students = studentRowsByNumber(shown);
    for (int number : shown) {
        ++index;
        const StudentRow student = students.value(number);
        list.addRow({QString::number(number), shortSurname(student.surname), student.firstName, student.schoolClass});
    }
}

void PopFachAuswahl(QComboBox &popup, platform::ListBox &list)
{
    // 0: every subject; 1 or 2: the subjects of that working area; -1: none.
    int mode = popup.currentIndex();
    if (mode > 0)
        mode = (ArbBer == 1 || ArbBer == 2) ? ArbBer : -1;
    list.deleteAllRows();
    auto subjects = selectCurrent(QStringLiteral("SELECT rowid, * FROM Faecher ORDER BY Fachname"));
    if (!subjects || mode < 0)
        return;
    for (; !subjects->eof(); subjects->moveNext()) {
        const QString kind = subjects->text(QStringLiteral("Fachart"));
        if (mode == 1 && !sameText(kind, QStringLiteral("N")))
            continue;
        if (mode == 2 && !sameText(kind, QStringLiteral("F")))
            continue;
        list.addRow({QString::number(subjects->integer(QStringLiteral("FachNummer"))),
                     subjects->text(QStringLiteral("FachKuerzel")), subjects->text(QStringLiteral("FachName")), kind});
    }
}

} // namespace MenueListboxPopup
