/*
 * Connects the popups and list boxes of the windows with the row builders of the core. PopFuellSch
 * stores the kind of each filter as item data, and PopSchAuswahl later rebuilds the filter from
 * that data and the entry's text. The list fillers empty the list before they add rows, so a call
 * replaces the content instead of extending it.
 */
#include "widgets/list_fillers.h"

#include "core/choice_list_rows.h"
#include "core/globals.h"
#include "platform/dialogs.h"
#include "platform/list_box.h"

#include <QComboBox>

using namespace globalsModule;

namespace MenueListboxPopup {

void PopFuellSch(QComboBox &popup)
{
    popup.clear();
    for (const StudentFilter &entry : studentPopupEntries())
        popup.addItem(entry.text, int(entry.kind));
    popup.setCurrentIndex(0);
}

void PopSchAuswahl(QComboBox &popup, platform::ListBox &list)
{
    PopSchAuswahl(popup, list, Jhrg);
}

void PopSchAuswahl(QComboBox &popup, platform::ListBox &list, const QString &yearGroup)
{
    // The entry names the students it stands for; its row says nothing.
    const int row = popup.currentIndex();
    // Row -1 means that nothing is chosen. An entry without item data converts to 0, which is then
    // taken as the kind.
    const StudentFilter filter = row < 0 ? StudentFilter{StudentFilter::Kind::None, QString()}
                                         : StudentFilter{StudentFilter::Kind(popup.itemData(row).toInt()), popup.itemText(row)};
    list.deleteAllRows();
    list.addRows(sortedStudentRows(filter, yearGroup));
}

int ListFuellSch(platform::ListBox &list)
{
    list.deleteAllRows();
    ListRows rows = sortedStudentRows({});
    // Counted before the rows are moved into the list, because a moved-from container no longer
    // has a dependable size.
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
    // The caller's index is passed on by reference, so the next call continues the count for the
    // following list.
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
