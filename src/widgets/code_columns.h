#pragma once

#include <QList>

namespace platform {
class ListBox;
}

// Columns of subject and teacher codes.
namespace controls {

// The width a list's column needs to show any three-letter code whole in the list's font: three
// of the widest capital, the cell's text margins on either side and the grid line.
int codeColumnWidth(const platform::ListBox &list);

// Sizes the list's code columns from its font: each is as wide as a code or its heading needs,
// and keeps that width; the column `fill` takes the room the columns leave.
void fitCodeColumns(platform::ListBox &list, const QList<int> &codeColumns, int fill);

} // namespace controls
