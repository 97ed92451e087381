#include "richtext/model/ft_paragraph.h"

#include "richtext/model/ft_style_run.h"
#include "richtext/model/ft_utilities.h"

#include <optional>

// The paragraph's plain text, ranges of it, its word count and case changes.

// Built when asked, not kept: a paragraph of one run answers that run's text itself, shared.
QString FTParagraph::getText(bool withPictures)
{
    QString text;
    for (const auto &item : items_)
        text += item->getText(withPictures);
    return text;
}

namespace {

// The item's units as the paragraph's text counts them (placeholders for the items that show
// no text); a run's text is read in place, another item's is kept in `held`.
QStringView unitsOf(const FTObject &item, QString &held)
{
    if (const FTStyleRun *run = asStyleRun(item))
        return run->text();
    held = item.getText(true);
    return held;
}

} // namespace

std::optional<QChar> FTParagraph::unitAt(int offset) const
{
    QString held;
    for (const auto &item : items_) {
        const QStringView text = unitsOf(*item, held);
        if (offset < text.size())
            return text.at(offset);
        offset -= text.size();
    }
    return std::nullopt;
}

QString FTParagraph::characterAt(int offset) const
{
    const std::optional<QChar> unit = unitAt(offset);
    return unit ? QString(*unit) : QString();
}

bool FTParagraph::splitsSurrogatePair(int offset) const
{
    if (offset <= 0)
        return false;
    // The unit behind the offset is only looked for when a pair begins in front of it.
    const std::optional<QChar> before = unitAt(offset - 1);
    if (!before || !before->isHighSurrogate())
        return false;
    const std::optional<QChar> after = unitAt(offset);
    return after && after->isLowSurrogate();
}

QString FTParagraph::getText(int first, int last) const
{
    int si = -1;
    int sl = -1;
    int ei = -1;
    int el = -1;
    findRunRange(first, last, si, sl, ei, el);
    if (ei == -1) {
        ei = getItemCount() - 1;
        el = items_[ei]->getLength();
    }
    if (si == -1)
        return QString();
    if (si == ei)
        return items_[si]->getText(sl, el);
    QString text = items_[si]->getText(sl, items_[si]->getLength());
    for (int i = si + 1; i < ei; ++i)
        text += items_[i]->getText(false);
    return text + items_[ei]->getText(1, el);
}

int FTParagraph::getWordCount()
{
    if (wordCountCache_ != -1)
        return wordCountCache_;
    const QString text = getText(false);
    int count = 0;
    bool inWord = false;
    for (const QChar c : text) {
        if (FTUtilities::isWordDivider(QString(c))) {
            inWord = false;
        } else if (!inWord) {
            ++count;
            inWord = true;
        }
    }
    wordCountCache_ = count;
    return count;
}

bool FTParagraph::isSpace(const QString &character)
{
    return character.isEmpty() || character.at(0).unicode() <= 32;
}

template <typename Change>
void FTParagraph::changeCase(Change change)
{
    keepLinesAsComposed();
    for (const auto &item : items_) {
        if (auto *run = dynamic_cast<FTStyleRun *>(item.get()))
            change(*run, QString());
    }
    makeDirty();
}

// setupChange cuts the runs at the range's ends and marks the paragraph dirty; the change
// keeps every run's length. The first run gets the character before it as its context.
template <typename Change>
void FTParagraph::changeCase(int first, int last, Change change)
{
    keepLinesAsComposed();
    int firstItem = 0;
    int lastItem = 0;
    if (!setupChange(first, last, firstItem, lastItem))
        return;
    for (int i = firstItem; i <= lastItem && i < getItemCount(); ++i) {
        auto *run = dynamic_cast<FTStyleRun *>(items_[i].get());
        if (!run)
            continue;
        QString context;
        if (i == firstItem && i >= 1) {
            if (const auto *before = dynamic_cast<const FTStyleRun *>(items_[i - 1].get()))
                context = before->getText(false).right(1);
        }
        change(*run, context);
    }
}

namespace {
void toLower(FTStyleRun &run, const QString &) { run.changeToLowerCase(); }
void toUpper(FTStyleRun &run, const QString &) { run.changeToUpperCase(); }
void toTitle(FTStyleRun &run, const QString &context) { run.changeToTitleCase(context); }
} // namespace

void FTParagraph::changeToLowerCase() { changeCase(toLower); }
void FTParagraph::changeToUpperCase() { changeCase(toUpper); }
void FTParagraph::changeToTitleCase() { changeCase(toTitle); }
void FTParagraph::changeToLowerCase(int first, int last) { changeCase(first, last, toLower); }
void FTParagraph::changeToUpperCase(int first, int last) { changeCase(first, last, toUpper); }
void FTParagraph::changeToTitleCase(int first, int last) { changeCase(first, last, toTitle); }
