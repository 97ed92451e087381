/*
 * Applies one formatting change to items, passed as a small function to changeAll for the whole
 * paragraph or to changeRange for positions first to last, both included. changeRange lets
 * setupChange cut the runs first, so that an item is changed either whole or not at all. The
 * runsOnly flag decides whether tabs, pictures and other items are left out. Neighbouring runs
 * that end up with the same style stay separate here.
 */
#include "richtext/model/ft_paragraph.h"

#include "richtext/model/ft_style_run.h"

// Character formatting of the whole paragraph or of a range of positions. A change reaches
// every item or only the text runs, as each operation says.

template <typename Change>
void FTParagraph::changeAll(bool runsOnly, Change change)
{
    keepLinesAsComposed();
    for (const auto &item : items_) {
        // With runsOnly, only items that really are style runs get through; the casts in run()
        // depend on this.
        if (runsOnly && !dynamic_cast<FTStyleRun *>(item.get()))
            continue;
        change(*item);
    }
    makeDirty();
}

// setupChange cuts the runs at both ends and marks the paragraph dirty before the change.
template <typename Change>
void FTParagraph::changeRange(int first, int last, bool runsOnly, Change change)
{
    int firstItem = 0;
    int lastItem = 0;
    // Neither item index may be used after a false result, and no item has been changed.
    if (!setupChange(first, last, firstItem, lastItem))
        return;
    // lastItem is part of the range. For 3 to 4 in "abcdef" both indexes are 1, the run "cd"; in
    // an empty paragraph both are 0, so its empty run takes the change.
    for (int i = firstItem; i <= lastItem && i < getItemCount(); ++i) {
        // A range holding just a tab passes setupChange and marks the paragraph dirty, though
        // nothing in it is changed.
        if (runsOnly && !dynamic_cast<FTStyleRun *>(items_[i].get()))
            continue;
        change(*items_[i]);
    }
}

namespace {
// The cast is unchecked, so it may be used only in changes passed with runsOnly set to true.
FTStyleRun &run(FTObject &item) { return static_cast<FTStyleRun &>(item); }
} // namespace

// Without a colour argument the item itself settles what the change means.
void FTParagraph::changeBackgroundColor()
{
    changeAll(false, [](FTObject &item) { item.changeBackgroundColor(); });
}

void FTParagraph::changeBackgroundColor(const QColor &color)
{
    changeAll(false, [&color](FTObject &item) { item.changeBackgroundColor(color); });
}

void FTParagraph::changeBackgroundColor(int first, int last)
{
    changeRange(first, last, false, [](FTObject &item) { item.changeBackgroundColor(); });
}

void FTParagraph::changeBackgroundColor(int first, int last, const QColor &color)
{
    changeRange(first, last, false, [&color](FTObject &item) { item.changeBackgroundColor(color); });
}

void FTParagraph::changeMark()
{
    changeAll(false, [](FTObject &item) { item.changeMark(); });
}

void FTParagraph::changeMark(const QColor &color)
{
    changeAll(false, [&color](FTObject &item) { item.changeMark(color); });
}

void FTParagraph::changeMark(int first, int last)
{
    changeRange(first, last, false, [](FTObject &item) { item.changeMark(); });
}

void FTParagraph::changeMark(int first, int last, const QColor &color)
{
    changeRange(first, last, false, [&color](FTObject &item) { item.changeMark(color); });
}

// Tabs and pictures get the call as well as runs. The code is handed on as it is, without a check
// here.
void FTParagraph::changeStyle(int code, bool on)
{
    changeAll(false, [=](FTObject &item) { item.changeStyle(code, on); });
}

void FTParagraph::changeStyle(int first, int last, int code, bool on)
{
    changeRange(first, last, false, [=](FTObject &item) { item.changeStyle(code, on); });
}

// Unlike the background colour, the text colour is kept from items that are not runs, although
// they have the same method.
void FTParagraph::changeColor(const QColor &color)
{
    changeAll(true, [&color](FTObject &item) { item.changeColor(color); });
}

void FTParagraph::changeColor(int first, int last, const QColor &color)
{
    changeRange(first, last, true, [&color](FTObject &item) { item.changeColor(color); });
}

void FTParagraph::changeFont(const QString &name)
{
    changeAll(true, [&name](FTObject &item) { run(item).changeFont(name); });
}

void FTParagraph::changeFont(int first, int last, const QString &name)
{
    changeRange(first, last, true, [&name](FTObject &item) { run(item).changeFont(name); });
}

void FTParagraph::changeSize(int size)
{
    changeAll(true, [size](FTObject &item) { run(item).changeSize(size); });
}

void FTParagraph::changeSize(int first, int last, int size)
{
    changeRange(first, last, true, [size](FTObject &item) { run(item).changeSize(size); });
}

void FTParagraph::changeCharacterStyle(int id)
{
    changeAll(true, [id](FTObject &item) { run(item).changeCharacterStyle(id); });
}

void FTParagraph::changeCharacterStyle(int first, int last, int id)
{
    changeRange(first, last, true, [id](FTObject &item) { run(item).changeCharacterStyle(id); });
}

// The pointer is passed to each run without a check for null, so the caller answers for it.
void FTParagraph::updateWithStyle(const FTCharacterStyle *style)
{
    changeAll(true, [style](FTObject &item) { item.updateWithStyle(style); });
}

void FTParagraph::updateWithStyle(int first, int last, const FTCharacterStyle *style)
{
    changeRange(first, last, true, [style](FTObject &item) { item.updateWithStyle(style); });
}
