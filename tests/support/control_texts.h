#pragma once

#include "platform/list_box.h"

#include <QComboBox>
#include <QStringList>

// The texts a test reads from a control, top to bottom.

inline QStringList popupTexts(const QComboBox &popup)
{
    QStringList texts;
    for (int i = 0; i < popup.count(); ++i)
        texts << popup.itemText(i);
    return texts;
}

inline QStringList columnTexts(const platform::ListBox &list, int column)
{
    QStringList cells;
    for (int row = 0; row < list.listCount(); ++row)
        cells << list.cell(row, column);
    return cells;
}
