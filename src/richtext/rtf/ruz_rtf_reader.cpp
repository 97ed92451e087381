#include "richtext/rtf/ruz_rtf_reader.h"

#include "richtext/model/document_styles.h"
#include "richtext/model/ft_character_style.h"
#include "richtext/model/ft_document.h"
#include "richtext/model/ft_hidden_text.h"
#include "richtext/model/ft_insertion_point.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/model/ft_paragraph_style.h"
#include "richtext/model/ft_picture.h"
#include "richtext/model/ft_style_run.h"
#include "richtext/model/ft_tab.h"
#include "richtext/model/page_geometry.h"
#include "richtext/model/picture_decoding.h"
#include "richtext/model/rich_text_control.h"
#include "richtext/model/text_size_count.h"

#include <QSet>

#include <cstring>
#include <utility>

using RTFUtilities::TWIPSToInches;

RuzRtfReader::RuzRtfReader(FTDocument *document, bool useDocumentAttributes, bool applyStyles)
    : RTFReader(applyStyles), doc_(document), useDocumentAttributes_(useDocumentAttributes)
{
    currentParagraph_ = doc_->getInsertionPoint()->getCurrentParagraph();
    if (!currentParagraph_)
        throw FTNullObjectError();
}

RuzRtfReader::~RuzRtfReader()
{
    // A reading stopped halfway: what stood behind the caret stands behind what was read, as
    // the paragraph it was read into held it.
    try {
        behindCaret_.giveTo(*currentParagraph_);
    } catch (...) {
    }
}

void RuzRtfReader::TextSegment(QStringView text)
{
    if (!getPictureFlag())
        addString(text);
}

void RuzRtfReader::EscapedCharacter(QStringView character) { addString(character); }
void RuzRtfReader::NonbreakingSpace() { addString(QStringLiteral("\u00A0")); }
void RuzRtfReader::NonbreakingHyphen() { addString(QStringLiteral("\u2011")); }
void RuzRtfReader::HyphenationPoint() { addString(QStringLiteral("\u00AD")); }
void RuzRtfReader::NewParagraph() { createNewParagraph(false); }
void RuzRtfReader::ReadingAt(qint64 done, qint64 inAll) { doc_->readingAt(done, inAll); }

void RuzRtfReader::NamesRead(qint64 characters)
{
    // The names of the catalogue are no part of the text: they are held to a bound of their own.
    doc_->catalogueRead(characters);
}

void RuzRtfReader::BeyondFileBound(platform::TextUnit unit)
{
    // Read within limits, such a file is refused; its groups' bytes are never held.
    if (const std::optional<platform::TextSize> &limits = doc_->readingLimits())
        throw platform::TextBeyondLimits(unit, *limits);
}

inline void RuzRtfReader::pend(const platform::TextSize &more)
{
    // Without limits there is nothing to refuse: the document counts each paragraph as it joins.
    if (const std::optional<platform::TextSize> &limits = doc_->readingLimits())
        pendWithin(more, *limits);
}

void RuzRtfReader::pendWithin(const platform::TextSize &more, const platform::TextSize &limits)
{
    // The paragraph's empty runs are none of what it holds at least: a tab read beside one takes
    // its place, text read into it joins it; one that stays is counted when the paragraph ends.
    if (!room_)
        room_ = limits - (doc_->textSize() - text_size_count::ofEmptyRuns(*currentParagraph_));
    pending_ += more;
    platform::TextSize read = pending_;
    read.runs += qMax<qint64>(0, pendingRuns_ - 2);
    if (const auto unit = platform::unitBeyond(read, *room_))
        throw platform::TextBeyondLimits(*unit, limits);
}

void RuzRtfReader::GroupEnd()
{
    if (items_.empty() && !run_ && hiddenText_.isEmpty() && currentParagraph_->getLength() == 0)
        emptyGroupState_ = getCurrentStyle();
}

const StyleIdMap &RuzRtfReader::characterStyleIds()
{
    if (characterStyleIdsMade_)
        return characterStyleIds_;
    characterStyleIdsMade_ = true;
    // A style the text holds already (name and look) is that style; the others come in under
    // fresh ids when the reading ends. A number the stylesheet gives twice names its first
    // style when that is one the text holds, else its last.
    QSet<int> heldNumbers;
    for (const auto &record : getCharacterStyles()) {
        const int number = record->getStyleNumber();
        if (heldNumbers.contains(number))
            continue;
        auto style = std::make_shared<FTCharacterStyle>(doc_->parentControl, *record);
        const FTCharacterStyle *held = heldCharacterStyle(*doc_, *style);
        if (held && !characterStyleIds_.contains(number)) {
            characterStyleIds_.keep(number, held->getId());
            heldNumbers.insert(number);
            continue;
        }
        style->setId(characterStyleIds_.fresh(number));
        newCharacterStyles_.push_back(std::move(style));
    }
    return characterStyleIds_;
}

namespace {

// The first tab from `from` on, eight characters at a time; -1 when there is none.
qsizetype indexOfTab(QStringView text, qsizetype from)
{
    using Units = char16_t __attribute__((vector_size(16)));
    constexpr qsizetype lanes = sizeof(Units) / sizeof(char16_t);
    const char16_t *data = text.utf16();
    qsizetype i = from;
    for (; i + lanes <= text.size(); i += lanes) {
        Units units;
        std::memcpy(&units, data + i, sizeof units);
        const auto tabs = units == u'\t';
        quint64 halves[2];
        std::memcpy(halves, &tabs, sizeof halves);
        if ((halves[0] | halves[1]) != 0)
            break;
    }
    for (; i < text.size(); ++i) {
        if (data[i] == u'\t')
            return i;
    }
    return -1;
}

} // namespace

void RuzRtfReader::addString(QStringView text)
{
    if (const QByteArray &hidden = getCurrentStyle().hidden; !hidden.isEmpty()) {
        addHiddenText(hidden, text);
        return;
    }
    qsizetype start = 0;
    for (qsizetype tab = indexOfTab(text, 0); tab >= 0; tab = indexOfTab(text, start)) {
        addText(text.mid(start, tab - start));
        closeRun();
        items_.push_back(std::make_shared<FTTab>(doc_->parentControl, true));
        pend({.items = 1});
        start = tab + 1;
    }
    addText(text.mid(start));
}

void RuzRtfReader::addHiddenText(const QByteArray &words, QStringView text)
{
    if (run_ || (!hiddenText_.isEmpty() && words != hiddenWords_))
        closeRun();
    hiddenWords_ = words;
    hiddenText_ += text;
    pend({.characters = text.size()});
}

void RuzRtfReader::addText(QStringView text)
{
    if (text.isEmpty())
        return;
    if (!hiddenText_.isEmpty())
        closeRun();
    const RTFStyleAttributes &state = getCurrentStyle();
    if (run_ && (getStyleVersion() == runStyleVersion_ || state == runState_)) {
        runStyleVersion_ = getStyleVersion();
        runText_ += text;
        pend({.characters = text.size()});
        return;
    }
    auto run = std::make_shared<FTStyleRun>(doc_->parentControl, true);
    run->copyStyleData(state);
    if (state.characterStyle != 0)
        run->remapCharacterStyle(characterStyleIds());
    // A state that differs only in what the run does not show continues the run.
    if (run_ && run_->isSameStyle(*run) && run_->getCharacterStyle() == run->getCharacterStyle()) {
        runState_ = state;
        runStyleVersion_ = getStyleVersion();
        runText_ += text;
        pend({.characters = text.size()});
        return;
    }
    closeRun();
    run_ = std::move(run);
    runState_ = state;
    runStyleVersion_ = getStyleVersion();
    runText_ += text;
    ++pendingRuns_;
    pend({.characters = text.size()});
}

void RuzRtfReader::closeRun()
{
    if (!hiddenText_.isEmpty()) {
        items_.push_back(std::make_shared<FTHiddenText>(doc_->parentControl, hiddenWords_, hiddenText_));
        hiddenText_.clear();
        pend({.items = 1});
    }
    if (!run_)
        return;
    // The run takes a copy of its own size; the collecting buffer keeps its room, unless it
    // grew past what it keeps: then the run takes the buffer itself.
    if (runText_.capacity() > keptBufferCharacters)
        run_->setText(std::exchange(runText_, QString()), -1);
    else
        run_->setText(QString(runText_.constData(), runText_.size()), -1);
    items_.push_back(std::move(run_));
    run_.reset();
    runText_.resize(0);
}

void RuzRtfReader::HiddenGroup(const QByteArray &inside, const HiddenTextNumbers &numbers)
{
    closeRun();
    auto hidden = std::make_shared<FTHiddenText>(doc_->parentControl, inside, numbers);
    pend(text_size_count::ofItem(*hidden));
    items_.push_back(std::move(hidden));
}

void RuzRtfReader::AddPicture(const platform::EncodedPicture &picture)
{
    closeRun();
    auto item = std::make_shared<FTPicture>(doc_->parentControl,
                                            std::make_shared<const platform::EncodedPicture>(picture), true);
    // Shown at the size its group asks for: a resize made here, or the size another writer meant.
    if (const QSize shown = getPictureGoal().shownSize(); shown.isValid())
        item->setPictureSize(shown.width(), shown.height());
    if (!getPictureKindWords().isEmpty())
        item->keepRtfKind(getPictureKindWords());
    item->copyStyleData(getCurrentStyle());
    decodeAhead(*item);
    pend(text_size_count::ofItem(*item));
    items_.push_back(item);
}

void RuzRtfReader::decodeAhead(FTPicture &picture)
{
    // Only a whole text read: its page is known, and its first pictures are what it shows first.
    if (!useDocumentAttributes_ || decodedAhead_ >= PictureDecoding::mostAtOnce)
        return;
    // The page as read so far (a file states it before its text): the picture decodes to the
    // size its text area asks for.
    takeDocumentAttributes(getDocumentAttributes());
    if (picture.decodeAhead())
        ++decodedAhead_;
}

void RuzRtfReader::PageBreak()
{
    closeRun();
    // A page break in the middle of a paragraph ends it; the paragraph after it starts the page.
    // What stands behind the caret is the text pasted in front of: no part of the paragraph read.
    if (!items_.empty() || doc_->getInsertionPoint()->getOffset().offset > 0)
        createNewParagraph(false);
    pageBreakNext_ = true;
}

void RuzRtfReader::createNewParagraph(bool atEnd)
{
    FTInsertionPoint *caret = doc_->getInsertionPoint();
    const FTInsertionOffset position = caret->getOffset();
    closeRun();
    if (!atEnd)
        emptyGroupState_.reset();   // a paragraph end inside the group: its own state counts
    else
        behindCaret_.giveTo(*currentParagraph_);
    const int lengthBefore = currentParagraph_->getLength();
    const int offsetBefore = position.offset;
    // The paragraph takes its attributes before its items: the items, brought into their normal
    // form last, are counted as they stand.
    const bool takesAttributes = !firstParagraph_ || lengthBefore == 0 || offsetBefore == 0;
    if (takesAttributes)
        updateParagraphAttributes();
    const bool tookItems = !items_.empty();
    if (tookItems) {
        currentParagraph_->insertObjects(offsetBefore, std::move(items_));
        currentParagraph_->optimizeParagraph();
        // The caret passes what the paragraph took (pictures may be refused).
        const FTInsertionOffset behind = position + (currentParagraph_->getLength() - lengthBefore);
        caret->setInsertionPoint(&behind, false);
    }
    items_.clear();
    pending_ = {};
    pendingRuns_ = 0;
    room_.reset();
    if (!atEnd)
        doc_->readingAt(readingDone(), readingInAll());
    if (takesAttributes)
        updateStyleAttributes();
    firstParagraph_ = false;
    if (atEnd)
        return;
    const int offset = caret->getOffset().offset;
    behindCaret_.paragraphEnds(*currentParagraph_, offset, tookItems);
    // Split at the end: the next RTF paragraph starts with a plain run, not with an empty copy of
    // this paragraph's last run and its colours.
    currentParagraph_ = doc_->addNewParagraph(currentParagraph_);
    caret->setInsertionPoint(currentParagraph_, 0, true, false);
}

void RuzRtfReader::updateParagraphAttributes()
{
    const RTFParagraphAttributes &state = getCurrentParagraphAttributes();
    const auto inches = [](double twips) { return TWIPSToInches(RTFUtilities::toInt32(twips)); };
    FTParagraph &paragraph = *currentParagraph_;
    ParagraphAttributes attributes = paragraph.getParagraphAttributes();
    attributes.beforeSpace = inches(state.beforeSpace);
    attributes.afterSpace = inches(state.afterspace);
    attributes.lineSpacing = state.lineSpacing / 240.0;
    attributes.firstIndent = inches(state.firstIndent);
    attributes.leftMargin = inches(state.leftMargin);
    attributes.rightMargin = inches(state.rightMargin);
    attributes.backgroundColor = state.backgroundColor;
    switch (state.alignment) {
    case RTFUtilities::Center: attributes.alignment = 2; break;
    case RTFUtilities::Right: attributes.alignment = 3; break;
    default: attributes.alignment = 1; break;
    }
    attributes.pageBreak = state.pageBreak || pageBreakNext_;
    pageBreakNext_ = false;
    paragraph.changeAttributes(attributes);
    paragraph.clearTabStops();
    for (int stop : state.tabStops)
        paragraph.addTabStop(1, TWIPSToInches(stop));
    paragraph.verifyAttibutes();
    paragraph.reset();
}

void RuzRtfReader::updateStyleAttributes()
{
    if (currentParagraph_->getLength() != 0)
        return;
    const RTFCharacterStyle record(emptyGroupState_ ? *emptyGroupState_ : getCurrentStyle());
    const FTCharacterStyle style(doc_->parentControl, record);
    currentParagraph_->updateWithStyle(&style);
}

void RuzRtfReader::takeDocumentAttributes(const RTFDocumentAttributes &page)
{
    DisplayMargins margins;
    margins.left = TWIPSToInches(page.leftMargin);
    margins.right = TWIPSToInches(page.rightMargin);
    margins.top = TWIPSToInches(page.topMargin);
    margins.bottom = TWIPSToInches(page.bottomMargin);
    applyPageGeometry(*doc_, TWIPSToInches(page.pageWidth), TWIPSToInches(page.pageHeight), margins);
}

void RuzRtfReader::registerStyles()
{
    StyleIdMap paragraphIds;
    for (const auto &record : getParagraphStyles()) {
        auto style = std::make_shared<FTParagraphStyle>(doc_->parentControl, *record);
        if (heldParagraphStyle(*doc_, *style))
            continue;   // the text's own stays, with its id
        style->setId(paragraphIds.fresh(record->getStyleNumber()));
        doc_->addParagraphStyle(style);
    }
    for (const auto &style : newCharacterStyles_)
        doc_->addCharacterStyle(style);
}

void RuzRtfReader::EndOfParsing(const RTFDocumentAttributes &attributes)
{
    // Also without pending items: the last paragraph takes the attributes in force at the
    // end, so an empty last paragraph keeps its format.
    createNewParagraph(true);
    if (useDocumentAttributes_)
        takeDocumentAttributes(attributes);
    characterStyleIds();
    registerStyles();
    if (doc_->parentControl)
        doc_->parentControl->update(true, true);
}
