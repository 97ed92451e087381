#pragma once

#include "widgets/control_builders.h"

#include <QList>
#include <QRect>
#include <QSize>
#include <QStringList>

class QFrame;
class QWidget;
class imSplitter;

namespace platform {
class ListBox;
}

// Building blocks and the save question shared by the two course-assignment windows.
namespace assignmentlayout {

// The least size of the windows' content areas.
inline constexpr QSize MinimumSize(64, 64);

using controls::named;

// Headings and column widths (pixels; 0 hides a column, a missing entry takes its default);
// the column `rest` takes the room the others leave.
void setColumns(platform::ListBox *list, const QStringList &headings, const QList<int> &widths, int rest);

// A vertical splitter bar with the windows' settings: docking 40 points from either edge, at
// least 20 points on either side, a double-click docks it on the left.
imSplitter *makeSplitter(QWidget *parent, const QRect &geometry);

// The thin grey bar that closes the row of lists.
QFrame *makeGreyBar(QWidget *parent, const QRect &geometry);

// Registers the control the bar resizes on its left and those it moves on its right.
void registerControls(imSplitter *bar, QWidget *resized, const QList<QWidget *> &moved);

// The save question of the assignment windows: the message, the explanation that the step
// cannot be undone, "Zuordnen" and "Abbruch". True when the user chose "Zuordnen".
bool confirmAssignment(const QString &message);

} // namespace assignmentlayout
