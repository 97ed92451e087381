#include "widgets/list_fillers.h"

#include "core/choice_list_rows.h"
#include "core/globals.h"
#include "core/working_context.h"
#include "platform/dialogs.h"
#include "platform/list_box.h"

#include <QComboBox>

using namespace globalsModule;

namespace MenueListboxPopup {

void PopFuellSch(QComboBox &popup)
{
    popup.addItems(studentPopupRows());
    popup.setCurrentIndex(0);
}

void PopSchAuswahl(QComboBox &popup, platform::ListBox &list)
{
    PopSchAuswahl(popup, list, Jhrg, JgAnz, AnzKlass);
}

void PopSchAuswahl(QComboBox &popup, platform::ListBox &list, const QString &yearGroup, int labelCount, int classCount)
{
    const int row = popup.currentIndex();
    const StudentFilter filter = studentFilterOfPopupRow(row, popup.itemText(row), labelCount, classCount);
    list.deleteAllRows();
    list.addRows(sortedStudentRows(filter, yearGroup));
}

void PopSchAuswahl(QComboBox &popup, platform::ListBox &list, const WorkingContext &context)
{
    // The popup holds an empty row, "alle Schüler", the year labels and then the classes.
    const int classCount = int(context.classes.size());
    PopSchAuswahl(popup, list, context.yearGroup, popup.count() - classCount - 2, classCount);
}

int ListFuellSch(platform::ListBox &list)
{
    list.deleteAllRows();
    ListRows rows = sortedStudentRows({});
    const int count = int(rows.size());
    list.addRows(std::move(rows));
    return count;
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
    list.addRows(nextStudentRows(limit, students, index));
}

void eintrag2(int limit, const QList<int> &numbers, platform::ListBox &list, int &index)
{
    list.deleteAllRows();
    list.addRows(nextStudentRows(limit, numbers, index));
}

void eintrag2(int limit, const QList<int> &numbers, const QList<StudentRow> &students, platform::ListBox &list,
              int &index)
{
    list.deleteAllRows();
    list.addRows(nextStudentRows(limit, numbers, students, index));
}

void PopFachAuswahl(QComboBox &popup, platform::ListBox &list)
{
    list.deleteAllRows();
    list.addRows(subjectRows(popup.currentIndex()));
}

} // namespace MenueListboxPopup
