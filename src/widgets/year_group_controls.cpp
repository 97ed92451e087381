/*
 * Builds ready-configured controls so that the windows using them get the same look and limits.
 * Each function creates the control as a child of the given parent, which then owns it, and leaves
 * filling it and connecting signals to the caller.
 */
#include "year_group_controls.h"

#include "platform/list_box.h"
#include "widgets/control_builders.h"
#include "widgets/grid_lines.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>

namespace controls {

platform::ListBox *makeYearGroupList(QWidget *parent, const QRect &geometry)
{
    auto *list = new platform::ListBox(parent);
    list->setGeometry(geometry);
    list->setHeadings({QString(), QStringLiteral("Bezeichnung"), QStringLiteral("Beginn")});
    // Width 0 hides the number column, yet its cells can still be read from the list.
    list->setColumnWidths({0, 100});
    list->setFixedColumnsFillingTheWidth();
    list->header()->setSectionsMovable(false);
    list->header()->setSectionsClickable(false);
    list->setSortingEnabled(false);
    list->setMultipleSelection(true);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list->setDragEnabled(false);
    // A view does not own its delegate, so the list is passed as the parent that deletes it.
    list->setItemDelegate(new GridLineDelegate(GridLineDelegate::Lines::DottedVertical, list));
    return list;
}

QPlainTextEdit *makeCodeListArea(QWidget *parent, const QRect &geometry, bool scrollBar)
{
    auto *area = new QPlainTextEdit(parent);
    area->setTabChangesFocus(true);
    // Without the bar, a long text still scrolls with the cursor.
    area->setVerticalScrollBarPolicy(scrollBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    hideSelectionWithoutFocus(area);
    area->setToolTip(QStringLiteral("Kürzel aller Fächer, die in dieser Klassenstufe unterrichtet werden."));
    area->setGeometry(geometry);
    return area;
}

QLineEdit *makeStartYearField(QWidget *parent, const QRect &geometry)
{
    QLineEdit *field = makeField(parent, geometry);
    field->setMaxLength(4);
    // The pattern also accepts an empty field or a short entry such as 19, so a caller that needs
    // a full year must check the length.
    field->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), field));
    return field;
}

} // namespace controls
