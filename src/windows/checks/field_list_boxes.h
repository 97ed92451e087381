#pragma once

#include "platform/list_box.h"

#include <functional>

// The two list boxes of the field chooser.
namespace checkswindow {

// The field list: one check box row per field; rows move within the list by dragging, and a
// row dragged out carries the texts the host names for the drag.
class FieldListBox : public platform::ListBox {
    Q_OBJECT

public:
    explicit FieldListBox(QWidget *parent = nullptr);

    // The texts a drag carries (the host's DragRow handler).
    std::function<QStringList()> dragTexts;

protected:
    QMimeData *rowsMimeData(const QList<int> &rows) const override;
};

// The sort list: rows move within it by dragging; text dragged in from elsewhere is handed to
// the host (its DropObject handler) and never moves the source's rows.
class SortListBox : public platform::ListBox {
    Q_OBJECT

public:
    explicit SortListBox(QWidget *parent = nullptr);

    std::function<void(const QStringList &texts)> dropped;

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    bool isTextFromElsewhere(const QDropEvent *event) const;
};

} // namespace checkswindow
