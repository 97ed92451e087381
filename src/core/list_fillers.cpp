/*
 * Fills list boxes with students or subjects and sets up the popup that narrows the student list.
 * PopFuellSch fixes the popup's row order, and PopSchAuswahl turns a chosen row back into a filter
 * by counting labels and classes, so the two must change together. The sorted student lists run
 * through fillSortedStudents, which selects, filters, sorts by key and hands the list its rows in
 * one call. eintrag and eintrag2 show a list in portions and keep their position in the caller's
 * `index` between calls.
 */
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


using namespace globalsModule;

namespace MenueListboxPopup {

namespace {

bool sameText(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Which of the year group's students a list shows: all, or those whose `SchJahrgang` or
// `Klasse` is a given text (letter case ignored).
struct StudentFilter {
    // `None` lists nobody: it stands for a popup row that is neither a general row, a label nor a
    // class. `text` counts only for YearLabel and SchoolClass.
    enum class Kind { All, YearLabel, SchoolClass, None } kind = Kind::All;
    QString text;
};

// Replaces the list's rows by the year group's students that pass the filter, in the
// order of their sort names ("Heide, v.d., Anna"), with umlauts sorted as their
// two-letter spellings. Answers the number of rows.
int fillSortedStudents(platform::ListBox &list, const StudentFilter &filter, const QString &yearGroup = Jhrg)
{
    // Cleared before the select, so a failing select leaves an empty list and not the rows of the
    // previous choice.
    list.deleteAllRows();
    // The column a filter compares is read only for that filter.
    QString columns = QStringLiteral("SchNummer, Name, Vorname");
    if (filter.kind == StudentFilter::Kind::YearLabel)
        columns += QStringLiteral(", SchJahrgang");
    else if (filter.kind == StudentFilter::Kind::SchoolClass)
        columns += QStringLiteral(", Klasse");
    auto rows = selectCurrent(
        QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM Schueler WHERE Jahrgang = ? ORDER BY Name"),
        {yearGroup});
    if (!rows)
        return 0;
    const int numberColumn = rows->columnIndex(QStringLiteral("SchNummer"));
    const int nameColumn = rows->columnIndex(QStringLiteral("Name"));
    const int firstNameColumn = rows->columnIndex(QStringLiteral("Vorname"));
    // For All and None this asks for `Klasse`, which those selects do not contain. The position is
    // then not used, because the loop tests the kind before it reads the column.
    const int filterColumn = rows->columnIndex(filter.kind == StudentFilter::Kind::YearLabel
                                                   ? QStringLiteral("SchJahrgang")
                                                   : QStringLiteral("Klasse"));
    // A number's row shows the names of its first row, as every lookup by number does.
    QList<QStringList> cells;
    // Runs parallel to `cells`: each row that passes the filter adds one entry to both, so a
    // position in one is valid in the other.
    std::vector<std::u32string> keys;
    QHash<int, qsizetype> firstRowOfNumber;
    firstRowOfNumber.reserve(rows->rowCount());
    cells.reserve(rows->rowCount());
    keys.reserve(size_t(rows->rowCount()));
    for (; !rows->eof(); rows->moveNext()) {
        if (filter.kind == StudentFilter::Kind::None)
            break;
        if (filter.kind != StudentFilter::Kind::All && !sameText(rows->text(filterColumn), filter.text))
            continue;
        const int number = int(rows->integer(numberColumn));
        const QString surname = rows->text(nameColumn);
        const QString firstName = rows->text(firstNameColumn);
        // The key comes from this row's own name even when the number was seen before. If number
        // 12 is stored as Berg and again as Zorn, the list shows Berg twice, once sorted under B
        // and once under Z.
        keys.push_back(sortNameKey(surname, firstName));
        const auto first = firstRowOfNumber.constFind(number);
        if (first != firstRowOfNumber.constEnd()) {
            cells.append(cells.at(first.value()));
            continue;
        }
        firstRowOfNumber.insert(number, cells.size());
        cells.append({QString::number(number), shortSurname(surname), firstName});
    }
    QList<QStringList> listRows;
    listRows.reserve(cells.size());
    // sortedOrder answers positions in `keys`, which pick the matching entries of `cells`.
    for (int position : sortedOrder(keys))
        listRows.append(cells.at(position));
    const int count = int(listRows.size());
    list.addRows(std::move(listRows));
    return count;
}

} // namespace

void PopFuellSch(QComboBox &popup)
{
    // With 2 labels and 3 classes the rows are 0 empty, 1 "alle Schüler", 2 to 3 labels and 4 to 6
    // classes. PopSchAuswahl relies on this order.
    popup.addItem(QString());
    popup.addItem(QStringLiteral("alle Schüler"));
    popup.addItems(yearLabelsOfYearGroup());
    popup.addItems(classNamesOfYearGroup());
    popup.setCurrentIndex(0);
}

void PopSchAuswahl(QComboBox &popup, platform::ListBox &list)
{
    // The global counts must describe the popup as it was filled; otherwise a label row is taken
    // for a class row or the reverse.
    PopSchAuswahl(popup, list, Jhrg, JgAnz, AnzKlass);
}

void PopSchAuswahl(QComboBox &popup, platform::ListBox &list, const QString &yearGroup, int labelCount, int classCount)
{
    const int row = popup.currentIndex();
    const QString text = popup.itemText(row);
    // The 2 stands for the empty row and "alle Schüler". With 2 labels and 3 classes the classes
    // start at row 4 and end at row 6; row 7, or -1 for a popup without a selection, falls through
    // to None.
    const int firstClassRow = labelCount + 2;
    StudentFilter filter;
    if (row == 0 || row == 1)
        filter.kind = StudentFilter::Kind::All;
    else if (row >= 2 && row < firstClassRow)
        filter = {StudentFilter::Kind::YearLabel, text};
    else if (row >= firstClassRow && row < firstClassRow + classCount)
        filter = {StudentFilter::Kind::SchoolClass, text};
    else
        filter.kind = StudentFilter::Kind::None;
    fillSortedStudents(list, filter, yearGroup);
}

void PopSchAuswahl(QComboBox &popup, platform::ListBox &list, const WorkingContext &context)
{
    // The popup holds an empty row, "alle Schüler", the year labels and then the classes.
    const int classCount = int(context.classes.size());
    // The number of labels is what remains of the popup: 7 rows less 3 classes less 2 general rows
    // leaves 2 labels. This holds only while the popup lists exactly the classes of `context`.
    PopSchAuswahl(popup, list, context.yearGroup, popup.count() - classCount - 2, classCount);
}

int ListFuellSch(platform::ListBox &list)
{
    // The empty braces make a filter of kind All, and the year group defaults to the global `Jhrg`
    // as it is at the time of the call.
    return fillSortedStudents(list, {});
}

bool SchVorwahl(platform::ListBox &list)
{
    // One selected row is enough. An empty list ends in the message as well.
    for (int row = 0; row < list.listCount(); ++row) {
        if (list.isRowSelected(row))
            return true;
    }
    platform::dialogs().message(QStringLiteral("Es sind keine Schüler ausgewählt"));
    return false;
}

// `limit` is a running total, not a portion size. `index` and the record set's position advance
// together, so a call with `index` 20 and `limit` 40 shows up to 20 further students and leaves
// `index` at 40, ready for the next call.
void eintrag(int limit, platform::RecordSet &students, platform::ListBox &list, int &index)
{
    list.deleteAllRows();
    const int numberColumn = students.columnIndex(QStringLiteral("SchNummer"));
    const int nameColumn = students.columnIndex(QStringLiteral("Name"));
    const int firstNameColumn = students.columnIndex(QStringLiteral("Vorname"));
    const int classColumn = students.columnIndex(QStringLiteral("Klasse"));
    QList<QStringList> rows;
    while (index < limit && !students.eof()) {
        ++index;
        rows.append({QString::number(students.integer(numberColumn)), students.text(nameColumn),
                     students.text(firstNameColumn), students.text(classColumn)});
        students.moveNext();
    }
    list.addRows(std::move(rows));
}

void eintrag2(int limit, const QList<int> &numbers, platform::ListBox &list, int &index)
{
    // `index` is the position shown last, so a portion starts one behind it. With 25 numbers,
    // `index` 9 and `limit` 19 the positions 10 to 19 are looked up; with `index` 19 and `limit`
    // 29 the end is cut to 24. `index` itself is advanced by the overload called below.
    const int end = qMin(limit, int(numbers.size()) - 1);
    const QList<int> shown = index < end ? numbers.mid(index + 1, end - index) : QList<int>();
    eintrag2(limit, numbers, studentRowsByNumber(shown), list, index);
}

void eintrag2(int limit, const QList<int> &numbers, const QHash<int, StudentRow> &students, platform::ListBox &list,
              int &index)
{
    list.deleteAllRows();
    const int end = qMin(limit, int(numbers.size()) - 1);
    QList<QStringList> rows;
    while (index < end) {
        const int number = numbers.at(++index);
        // A number missing from `students` still gets its row, with the number and a default
        // StudentRow's fields.
        const StudentRow student = students.value(number);
        rows.append({QString::number(number), shortSurname(student.surname), student.firstName, student.schoolClass});
    }
    list.addRows(std::move(rows));
}

void PopFachAuswahl(QComboBox &popup, platform::ListBox &list)
{
    // 0: every subject; 1 or 2: the subjects of that working area; -1: none.
    int mode = popup.currentIndex();
    // Any row below the first means the current working area, whichever row it is; `ArbBer`
    // decides between the kinds "N" (1) and "F" (2).
    if (mode > 0)
        mode = (ArbBer == 1 || ArbBer == 2) ? ArbBer : -1;
    list.deleteAllRows();
    auto subjects = selectCurrent(QStringLiteral("SELECT rowid, * FROM Faecher ORDER BY Fachname"));
    if (!subjects || mode < 0)
        return;
    const int numberColumn = subjects->columnIndex(QStringLiteral("FachNummer"));
    const int codeColumn = subjects->columnIndex(QStringLiteral("FachKuerzel"));
    const int nameColumn = subjects->columnIndex(QStringLiteral("FachName"));
    const int kindColumn = subjects->columnIndex(QStringLiteral("Fachart"));
    QList<QStringList> rows;
    for (; !subjects->eof(); subjects->moveNext()) {
        const QString kind = subjects->text(kindColumn);
        if (mode == 1 && !sameText(kind, QStringLiteral("N")))
            continue;
        if (mode == 2 && !sameText(kind, QStringLiteral("F")))
            continue;
        rows.append({QString::number(subjects->integer(numberColumn)), subjects->text(codeColumn),
                     subjects->text(nameColumn), kind});
    }
    list.addRows(std::move(rows));
}

} // namespace MenueListboxPopup
