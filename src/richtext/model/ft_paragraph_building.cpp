#include "richtext/model/ft_paragraph.h"

#include "richtext/model/ft_document.h"
#include "richtext/model/ft_line.h"
#include "richtext/model/ft_paragraph_style.h"
#include "richtext/model/ft_style_run.h"
#include "richtext/model/rich_text_control.h"

#include <QStringList>

// Building a paragraph from items and text, copying it and comparing two paragraphs.

void FTParagraph::addObjectFast(const ObjectPtr &item)
{
    keepLinesAsComposed();
    item->setParagraph(this);
    items_.push_back(item);
    forgetSharedCopy();
}

void FTParagraph::addObject(const ObjectPtr &item)
{
    keepLinesAsComposed();
    if (takeObject(item))
        makeDirty();
}

bool FTParagraph::takeObject(const ObjectPtr &item)
{
    // An empty run says nothing among others; a marker or hidden text has no length of its own.
    if (getItemCount() >= 2 && item->getLength() == 0 && dynamic_cast<FTStyleRun *>(item.get()))
        return false;
    if (isPictureItem(*item) && !picturesAllowed())
        return false;
    length_ = -1;
    auto *run = dynamic_cast<FTStyleRun *>(item.get());
    if (run)
        run->removeLineEndings();
    if (!items_.empty() && run) {
        if (auto *last = dynamic_cast<FTStyleRun *>(items_.back().get()); last && run->isSameStyle(*last)) {
            last->appendRun(*run);
            return false;
        }
    }
    addObjectFast(item);
    return true;
}

// The items come in, then the paragraph is made dirty once, counting each as a change: made dirty
// after each, it would reset all it holds so far each time, in time growing with the square of
// their number.
void FTParagraph::addObjects(const ObjectList &items)
{
    keepLinesAsComposed();
    length_ = -1;
    int added = 0;
    for (const auto &item : items)
        added += takeObject(item) ? 1 : 0;
    makeDirty(added + 1);
    updatePositions(false);
}

// The other paragraph's items move here with their new positions, taken in at once; its lines
// keep the items they were composed with.
void FTParagraph::addParagraph(const FTParagraph &other)
{
    other.keepLinesAsComposed();
    addObjects(other.items_);
}

void FTParagraph::addText(const QString &text, int length)
{
    keepLinesAsComposed();
    QString plain = text;
    plain.remove(QLatin1String("\r\n"));
    plain.remove(QLatin1Char('\r'));
    plain.remove(QLatin1Char('\n'));
    auto run = std::make_shared<FTStyleRun>(parentControl, plain, true, length);
    if (doc)
        run->updateWithStyle(doc->getParagraphStyle(pa_.paragraphStyle));
    for (const auto &piece : run->splitOnTabs())
        addObject(piece);
}

void FTParagraph::copyStyleAtOffset(int position, FTStyleRun &target) const
{
    int item = -1;
    int local = -1;
    findRunItem(position, item, local);
    if (item < 0)
        return;
    if (const auto *run = dynamic_cast<const FTStyleRun *>(items_[item].get()))
        run->copyStyleData(target);
}

std::shared_ptr<FTParagraph> FTParagraph::clone() const
{
    auto copy = std::make_shared<FTParagraph>(parentControl, -1, *this);
    copy->clearItems(-1);
    FTBase::copy(*copy);
    for (const auto &item : items_)
        copy->items_.push_back(item->clone());
    return copy;
}

std::shared_ptr<FTParagraph> FTParagraph::clone(int first, int last) const
{
    auto copy = clone();
    const int length = copy->getLength();
    if (last < length)
        copy->deleteSegment(last + 1, length);
    if (first > 1)
        copy->deleteSegment(0, first - 1);
    return copy;
}

int FTParagraph::operator_compare(FTParagraph &other)
{
    optimizeParagraph();
    other.optimizeParagraph();
    if (getLength() != other.getLength())
        return -1;
    if (getText(true).compare(other.getText(true), Qt::CaseInsensitive) != 0)
        return -1;
    if (getItemCount() != other.getItemCount())
        return -1;
    for (int i = 0; i < getItemCount(); ++i) {
        if (!items_[i]->isSame(*other.items_[i]))
            return -1;
    }
    return 0;
}

QString FTParagraph::dump() const
{
    const QString rule(39, QLatin1Char('-'));
    QStringList lines{rule, QStringLiteral("Paragraph index: %1").arg(getAbsoluteIndex()), rule, QString()};
    for (const auto &item : items_)
        item->dump(lines);
    lines << QString();
    return lines.join(QLatin1Char('\n'));
}

void FTParagraph::audit()
{
    // Checks, for a debugger, that the items follow each other without gaps.
    int expected = 1;
    for (const auto &item : items_) {
        [[maybe_unused]] const bool gap = item->getStartPosition() != expected;
        expected = item->getEndPosition() + 1;
    }
}
