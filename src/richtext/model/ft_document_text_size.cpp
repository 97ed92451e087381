// What the document's text holds, counted as its paragraphs come, change and go.
#include "richtext/model/ft_document.h"

#include "richtext/model/ft_paragraph.h"
#include "richtext/model/ft_paragraph_style.h"
#include "richtext/model/text_size_count.h"

#include <algorithm>

namespace {

// The most paragraphs changed since they were last counted: beyond, they are counted at once,
// so that a text read or changed without a question is not counted whole at the next one.
constexpr std::size_t MostChangedUncounted = 1024;

} // namespace

platform::TextSize FTDocument::textSize() const
{
    countChanged();
    platform::TextSize size = paragraphsSize_;
    for (const auto &[id, paragraphs] : paragraphsOfStyle_) {
        if (const FTParagraphStyle *style = paragraphs > 0 ? getParagraphStyle(id) : nullptr)
            size.characters += paragraphs * style->getStyleName().size();
    }
    return size;
}

void FTDocument::countChanged() const
{
    for (FTParagraph *paragraph : sizesChanged_) {
        FTParagraph::ListedSize &listed = paragraph->listedSize();
        paragraphsSize_ -= listed.size;
        listed.size = text_size_count::ofParagraph(*paragraph);
        listed.changed = false;
        paragraphsSize_ += listed.size;
        if (const int style = paragraph->getParagraphStyle(); style != listed.paragraphStyle) {
            --paragraphsOfStyle_[listed.paragraphStyle];
            ++paragraphsOfStyle_[style];
            listed.paragraphStyle = style;
        }
    }
    sizesChanged_.clear();
}

void FTDocument::paragraphSizeChanged(FTParagraph &paragraph) const
{
    // (A paragraph tells each change as it ends it: one counted here and changed again tells
    // again.)
    if (sizesChanged_.size() >= MostChangedUncounted)
        countChanged();
    sizesChanged_.push_back(&paragraph);
}

void FTDocument::listSize(FTParagraph &paragraph)
{
    // Counted with the paragraphs changed since the last count, as nothing yet: a paragraph
    // placed is mostly filled right after (as a reader fills it), and so counted once.
    FTParagraph::ListedSize &listed = paragraph.listedSize();
    listed = {this, {}, paragraph.getParagraphStyle(), true};
    ++paragraphsOfStyle_[listed.paragraphStyle];
    paragraphSizeChanged(paragraph);
}

void FTDocument::unlistSize(FTParagraph &paragraph)
{
    FTParagraph::ListedSize &listed = paragraph.listedSize();
    if (listed.in != this)
        return;
    if (listed.changed)
        std::erase(sizesChanged_, &paragraph);
    paragraphsSize_ -= listed.size;
    --paragraphsOfStyle_[listed.paragraphStyle];
    listed = {};
}

void FTDocument::unlistAllSizes()
{
    for (const auto &paragraph : paragraphs_)
        paragraph->listedSize() = {};
    sizesChanged_.clear();
    paragraphsOfStyle_.clear();
    paragraphsSize_ = {};
}

void FTDocument::checkReadingLimits() const
{
    // (Without a paragraph there is no reading to stop: a failed one has cleared the text.)
    if (!readingLimits_ || paragraphs_.empty())
        return;
    if (const auto unit = platform::unitBeyond(textSize(), *readingLimits_))
        throw platform::TextBeyondLimits(*unit, *readingLimits_);
}

void FTDocument::catalogueRead(qint64 characters) const
{
    if (!readingLimits_ || characters <= platform::limits::CatalogueCharacters)
        return;
    throw platform::TextBeyondLimits(platform::TextUnit::CatalogueNames, *readingLimits_);
}

FTDocument::ReadingLimits::ReadingLimits(FTDocument &document, const platform::TextSize &limits, Watch watch)
    : document_(document), before_(document.readingLimits_), watchBefore_(std::move(document.readingWatch_))
{
    document_.readingLimits_ = limits;
    document_.readingWatch_ = std::move(watch);
}

FTDocument::ReadingLimits::~ReadingLimits()
{
    document_.readingLimits_ = before_;
    document_.readingWatch_ = std::move(watchBefore_);
}
