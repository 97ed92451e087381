// The text operations of a text run: replacing, inserting, deleting, reading, case changes.
#include "richtext/model/ft_style_run.h"

#include <QRegularExpression>

void FTStyleRun::setText(const QString &text, int length)
{
    text_ = text;
    // A text collected by appending keeps room to grow; the run holds only its characters.
    if (text_.capacity() > text_.size()) {
        noteCopied(text_.size());
        text_.squeeze();
    }
    length_ = length < 0 ? static_cast<int>(text.size()) : length;
    reset();
    widths_.clear();
    dropTypingCache();
    setSaveState(false);
}

void FTStyleRun::dropTypingCache()
{
    if (!runExtras_)
        return;
    if (runExtras_->defaultCharacterStyle)
        runExtras_->typing = TypingCache{};
    else
        runExtras_.reset();
}

void FTStyleRun::appendText(const QString &text)
{
    setText(text_ + text, length_ + static_cast<int>(text.size()));
}

void FTStyleRun::appendRun(const FTStyleRun &other)
{
    // The joined run measures from both runs' advance tables (a paragraph joined to the one
    // before it measures nothing again).
    RunWidths widths;
    if (length_ == text_.size() && other.length_ == other.text_.size())
        widths = RunWidths::joined(widths_, text_, other.widths_, other.text_);
    appendText(other.text_);
    widths_ = std::move(widths);
}

void FTStyleRun::appendRuns(const std::vector<const FTStyleRun *> &others)
{
    if (others.size() == 1) {
        appendRun(*others.front());
        return;
    }
    QString text;
    qsizetype size = text_.size();
    int length = length_;
    for (const FTStyleRun *other : others) {
        size += other->text_.size();
        length += other->length_;
    }
    text.reserve(size);
    text += text_;
    for (const FTStyleRun *other : others)
        text += other->text_;
    setText(text, length);
}

void FTStyleRun::insertText(int offset, const QString &text)
{
    const int start = getStartPosition();
    const int headLength = std::clamp(offset - start + 1, 0, static_cast<int>(text_.size()));
    const QString head = text_.left(headLength);
    const int n = static_cast<int>(text.size());
    // The cached tail belongs to one place in the run; a run that moved since cannot reuse it.
    TypingCache &typing = runExtras().typing;
    if (offset != typing.offset || start != typing.start) {
        typing.tail = text_.mid(headLength);
        typing.start = start;
    }
    typing.offset = offset + n;
    text_ = head + text + typing.tail;
    length_ += n;
    widths_.clear();
}

void FTStyleRun::deleteText(int position)
{
    const int start = getStartPosition();
    const int keep = std::max(0, position - start);
    setText(text_.left(keep) + text_.mid(position - start + 1), length_ - 1);
}

void FTStyleRun::deleteMid(int first, int last)
{
    first = std::max(first, 1);
    if (last < first)
        return;
    setText(text_.left(first - 1) + text_.mid(last), -1);
}

void FTStyleRun::deleteLeft(int local)
{
    if (local > 0 && length_ > 0)
        keepPartOfText(local - 1, text_.mid(local - 1), -1);
}

void FTStyleRun::deleteRight(int local)
{
    if (length_ > 0 && local <= getLength())
        keepPartOfText(0, text_.left(std::max(local, 0)), std::max(local, 0));
}

void FTStyleRun::keepPiece(int first, int last)
{
    // One copy of the piece's characters, not of every character before its end (a line of a
    // long run is cut from it so).
    if (length_ <= 0 || first < 1 || last > getLength() || last < first - 1) {
        FTObject::keepPiece(first, last);
        return;
    }
    keepPartOfText(first - 1, text_.mid(first - 1, last - first + 1), -1);
}

void FTStyleRun::keepPartOfText(int dropped, const QString &text, int length)
{
    // The part's widths come from the run's advance tables (a line's copy of a run measures
    // nothing again).
    RunWidths widths = std::move(widths_);
    if (text.constData() != text_.constData())
        noteCopied(text.size());
    setText(text, length);
    widths.keepPart(dropped);
    widths_ = std::move(widths);
}

QString FTStyleRun::getText(bool placeholder) const
{
    (void)placeholder;
    return text_;
}

QString FTStyleRun::getText(int first, int last) const
{
    if (last < first)
        return {};
    const int from = std::max(first, 1);
    return text_.mid(from - 1, last - from + 1);
}

QString FTStyleRun::getCharacter(int offset) const
{
    if (offset < 1 || offset > text_.size())
        return {};
    return text_.mid(offset - 1, 1);
}

void FTStyleRun::removeLineEndings()
{
    QString text = text_;
    text.remove(QChar(u'\r'));
    text.remove(QChar(u'\n'));
    // A run without line ends keeps what was measured of it (a paragraph's runs joined to the
    // one before).
    if (text.size() == text_.size())
        keepPartOfText(0, text, -1);
    else
        setText(text, -1);
}

bool FTStyleRun::isEmpty(bool flag) const
{
    if (length_ == 0)
        return true;
    return !flag && text_.trimmed().isEmpty();
}

// The case changes recount the run's length, since a conversion may change it ("ß" → "SS").
void FTStyleRun::changeToLowerCase()
{
    setText(text_.toLower(), -1);
}

void FTStyleRun::changeToUpperCase()
{
    setText(text_.toUpper(), -1);
}

void FTStyleRun::changeToTitleCase(const QString &context)
{
    QString titled = context + text_;
    bool wordStart = true;
    for (qsizetype i = 0; i < titled.size(); ++i) {
        const QChar c = titled.at(i);
        if (c.isLetterOrNumber() || c == u'\'') {
            if (wordStart)
                titled[i] = c.toUpper();
            wordStart = false;
        } else {
            wordStart = true;
        }
    }
    setText(titled.right(text_.size()), -1);
}
