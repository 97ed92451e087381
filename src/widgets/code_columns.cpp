#include "code_columns.h"

#include "platform/list_box.h"

#include <QFontMetricsF>
#include <QHeaderView>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace controls {

namespace {

// No three letters are wider than three of this capital.
const QString WidestCode = QStringLiteral("WWW");

} // namespace

int codeColumnWidth(const platform::ListBox &list)
{
    // The margin the item style keeps between a cell's text and its edges.
    const int margin = list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1;
    const int text = int(std::ceil(QFontMetricsF(list.font()).horizontalAdvance(WidestCode)));
    return text + 2 * margin + 1;
}

void fitCodeColumns(platform::ListBox &list, const QList<int> &codeColumns, int fill)
{
    QHeaderView *header = list.header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(fill, QHeaderView::Stretch);
    const int code = codeColumnWidth(list);
    for (int column : codeColumns) {
        header->setSectionResizeMode(column, QHeaderView::Fixed);
        list.setColumnWidth(column, std::max(code, header->sectionSizeHint(column)));
    }
}

} // namespace controls
