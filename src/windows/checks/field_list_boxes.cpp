/*
 * Lets field names be dragged from one list into another while both lists can still be reordered
 * by dragging their own rows. FieldListBox puts the host's texts on the drag; SortListBox looks at
 * the source of a drag event and leaves its own rows to the base class, while foreign text goes to
 * the dropped callback.
 */
#include "field_list_boxes.h"

#include <QDragEnterEvent>
#include <QMimeData>

namespace checkswindow {

namespace {

void allowReordering(platform::ListBox &list)
{
    list.setDragEnabled(true);
    list.setAcceptDrops(true);
    list.setDropIndicatorShown(true);
    list.setDragDropMode(QAbstractItemView::DragDrop);
    list.setDefaultDropAction(Qt::MoveAction);
}

} // namespace

FieldListBox::FieldListBox(QWidget *parent) : platform::ListBox(parent)
{
    allowReordering(*this);
}

QMimeData *FieldListBox::rowsMimeData(const QList<int> &rows) const
{
    QMimeData *data = platform::ListBox::rowsMimeData(rows);
    // The text is added to the base class's data, not put in its place, so reordering within the
    // list still finds its row data.
    if (data && dragTexts)
        data->setText(dragTexts().join(QLatin1Char('\n')));
    return data;
}

SortListBox::SortListBox(QWidget *parent) : platform::ListBox(parent)
{
    allowReordering(*this);
}

bool SortListBox::isTextFromElsewhere(const QDropEvent *event) const
{
    // A drag from another application has a null source, so its text counts as foreign too.
    return event->source() != this && event->mimeData()->hasText();
}

void SortListBox::dragEnterEvent(QDragEnterEvent *event)
{
    if (!isTextFromElsewhere(event))
        return platform::ListBox::dragEnterEvent(event);
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void SortListBox::dragMoveEvent(QDragMoveEvent *event)
{
    if (!isTextFromElsewhere(event))
        return platform::ListBox::dragMoveEvent(event);
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void SortListBox::dropEvent(QDropEvent *event)
{
    if (!isTextFromElsewhere(event))
        return platform::ListBox::dropEvent(event);
    // Copied, so the field list keeps its row.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    if (dropped)
        dropped(event->mimeData()->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts));
}

} // namespace checkswindow
