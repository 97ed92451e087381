// The text run: construction, copying, attributes, character styles and comparisons.
#include "richtext/model/ft_style_run.h"

#include "richtext/model/font_names.h"
#include "richtext/model/ft_character_style.h"
#include "richtext/model/ft_document.h"
#include "richtext/model/ft_paragraph_style.h"
#include "richtext/model/made_on_first_use.h"
#include "richtext/model/raw_pointer.h"
#include "richtext/model/rich_text_control.h"
#include "richtext/rtf/rtf_style_attributes.h"

FTStyleRun::FTStyleRun(RichTextControl *control, bool assignId)
    : FTObject(control, assignId, ItemKind::run)
{
    initialize();
    reset();
}

FTStyleRun::FTStyleRun(RichTextControl *control, const QString &text, bool assignId, int length)
    : FTObject(control, assignId, ItemKind::run)
{
    initialize();
    // Any negative length becomes -1, on which setText counts the characters; setText also calls
    // reset(), so the constructor need not.
    setText(text, length < 0 ? -1 : length);
}

FTStyleRun::~FTStyleRun() = default;

// One counter for all runs, atomic so that runs worked on in different threads can add to it.
std::atomic<std::uint64_t> FTStyleRun::copiedCharacters_{0};

void FTStyleRun::initialize()
{
    widths_.clear();
}

const QString &FTStyleRun::font() const
{
    // The getter is const yet stores what it resolves in the mutable mfont_, so later readings and
    // the pointer comparison in isSameStyle find an entry in place.
    if (!mfont_ || mfont_->name.isEmpty())
        mfont_ = &fontName(RichTextControl::checkFontName(QString()));
    return mfont_->name;
}

void FTStyleRun::setFont(const QString &name)
{
    // The cached ascent and height are left standing here. A caller that changes the font of a
    // measured run must follow with reset(), as changeFont does, or with setFontSize, which resets
    // too.
    mfont_ = &fontName(RichTextControl::checkFontName(name));
}

int FTStyleRun::fontSize() const
{
    // Zero or less means no size was set. The control's default is then stored, so a later change
    // of that default does not reach this run.
    if (mfontSize_ <= 0)
        mfontSize_ = requireControl(*this).getDefaultFontSize();
    return mfontSize_;
}

void FTStyleRun::setFontSize(int size)
{
    if (size <= 0)
        size = requireControl(*this).getDefaultFontSize();
    mfontSize_ = size;
    reset();
}

std::shared_ptr<FTStyleRun> FTStyleRun::emptyCopy()
{
    auto copy = std::static_pointer_cast<FTStyleRun>(clone());
    // Besides emptying the text, setText drops the widths and cached heights that clone() brought
    // over.
    copy->setText(QString(), 0);
    return copy;
}

// The clone gets neither the saved flag nor the typing tail. Reading font() and fontSize() settles
// unset values in the source as well, so both runs hold the same ones.
std::shared_ptr<FTObject> FTStyleRun::clone()
{
    auto copyRun = std::make_shared<FTStyleRun>(parentControl, false);
    copy(*copyRun);
    copyRun->bold = bold;
    copyRun->setFont(font());
    copyRun->setFontSize(fontSize());
    copyRun->italic = italic;
    copyRun->originalFontSize_ = originalFontSize_;
    copyRun->scriptLevel = scriptLevel;
    copyRun->characterStyle_ = characterStyle_;
    // The copy shares the characters as they are held, room to grow and all: a line's piece of
    // a long run copies only the piece it keeps.
    copyRun->text_ = text_;
    copyRun->length_ = length_;
    copyRun->widths_ = widths_;
    copyRun->textCacheScale = textCacheScale;
    // The cached heights must be copied after setFontSize above, which calls reset() and would set
    // them back to -1.
    copyRun->textHeight_ = textHeight_;
    copyRun->textAscent_ = textAscent_;
    // The saved attributes are cloned, not shared, so each run has its own set to restore.
    if (const auto &saved = defaultCharacterStyle())
        copyRun->runExtras().defaultCharacterStyle = saved->clone();
    return copyRun;
}

void FTStyleRun::changeStyle(int code, bool on)
{
    FTObject::changeStyle(code, on);
    switch (code) {
    case 0:
        bold = false;
        italic = false;
        scriptLevel = 0;
        break;
    case 1:
        bold = on;
        break;
    case 2:
        italic = on;
        break;
    case 5:
    case 6:
        // The full size is noted only while the run is at normal level. Going from raised to
        // lowered therefore scales from the full size again: 12 gives 7 both times, where scaling
        // the reduced 7 would give 4.
        if (scriptLevel == 0)
            originalFontSize_ = mfontSize_;
        if (on) {
            scriptLevel = code == 5 ? 1 : -1;
            mfontSize_ = static_cast<int>(originalFontSize_ * 0.66);
        } else {
            // On a run already at normal level this changes nothing, since the size noted just
            // above is put back.
            scriptLevel = 0;
            mfontSize_ = static_cast<int>(originalFontSize_);
        }
        break;
    default:
        break;
    }
    reset();
}

void FTStyleRun::changeFont(const QString &name)
{
    setFont(name);
    reset();
}

void FTStyleRun::changeSize(int size)
{
    setFontSize(size);
}

void FTStyleRun::changeCharacterStyle(int id)
{
    std::shared_ptr<FTCharacterStyle> savedDefaults;   // keeps the removed defaults alive
    const FTCharacterStyle *style = nullptr;
    if (id != 0) {
        saveDefaultCharacterStyle();
        if (FTDocument *document = requireControl(*this).getDoc())
            style = rawPointer(document->getCharacterStyle(id));
    } else {
        // Restoring uses up the saved attributes. A second call with 0 finds none, updateWithStyle
        // receives null and the look stays as it is.
        if (runExtras_)
            savedDefaults = std::move(runExtras_->defaultCharacterStyle);
        style = savedDefaults.get();
    }
    // The id is recorded even when no style was found for it; the attributes then stay unchanged.
    characterStyle_ = id;
    updateWithStyle(style);
}

void FTStyleRun::saveDefaultCharacterStyle()
{
    // The snapshot holds what copyStyleData writes: bold, italic, font name and size, text colour,
    // underline, strike-through and script level. The mark is not among them.
    auto saved = std::make_shared<FTCharacterStyle>(parentControl, QString());
    copyStyleData(*saved);
    runExtras().defaultCharacterStyle = std::move(saved);
}

const std::shared_ptr<FTCharacterStyle> &FTStyleRun::defaultCharacterStyle() const
{
    // The shared null pointer lets the method return a reference without creating the extras for a
    // run that has none.
    static const std::shared_ptr<FTCharacterStyle> none;
    return runExtras_ ? runExtras_->defaultCharacterStyle : none;
}

FTStyleRun::RunExtras &FTStyleRun::runExtras() { return madeOnFirstUse(runExtras_); }

// Attributes the style leaves undefined keep the run's own value, with the text colour as the
// exception. A null style changes nothing.
void FTStyleRun::updateWithStyle(const FTCharacterStyle *style)
{
    if (!style)
        return;
    FTObject::updateWithStyle(style);
    if (style->isBoldDefined())
        bold = style->getBold();
    if (style->isItalicDefined())
        italic = style->getItalic();
    if (style->isUnderlineDefined())
        underline = style->getUnderline();
    if (style->isStrikeThroughDefined())
        strikeThrough = style->getStrikeThrough();
    if (style->isScriptLevelDefined())
        scriptLevel = style->getScriptLevel();
    if (style->isFontNameDefined())
        setFont(style->getFontName());
    if (style->isFontSizeDefined())
        setFontSize(style->getFontSize());
    // An undefined text colour turns the run black instead of keeping its present colour.
    textColor = style->isTextColorDefined() ? style->getTextColor() : QColor(0, 0, 0);
    bool markOn = false;
    if (style->isMarkDefined(markOn)) {
        marked = markOn;
        markColor = style->getMarkColor();
    }
    // Needed even though setFontSize resets, because a style may define a font name or bold
    // without a size.
    reset();
}

void FTStyleRun::updateWithStyle(const FTParagraphStyle *style)
{
    // The cast selects the character style overload; without it the call would resolve to this
    // same method and recurse without end.
    updateWithStyle(static_cast<const FTCharacterStyle *>(style));
}

void FTStyleRun::copyStyleData(FTCharacterStyle &target) const
{
    target.setBold(bold);
    target.setFontName(font());
    target.setFontSize(fontSize());
    target.setItalic(italic);
    target.setTextColor(textColor);
    target.setUnderline(underline);
    target.setStrikeThrough(strikeThrough);
    target.setScriptLevel(scriptLevel);
}

void FTStyleRun::copyStyleData(FTStyleRun &target) const
{
    target.bold = bold;
    target.setFont(font());
    target.setFontSize(fontSize());
    // The full size goes along with the script level, so a raised or lowered target can return to
    // it when the script is switched off.
    target.originalFontSize_ = originalFontSize_;
    target.italic = italic;
    target.textColor = textColor;
    target.underline = underline;
    target.strikeThrough = strikeThrough;
    target.scriptLevel = scriptLevel;
    target.reset();
}

void FTStyleRun::copyStyleData(const RTFStyleAttributes &state)
{
    bold = state.bold;
    characterStyle_ = state.characterStyle;
    setFont(state.font.font);
    italic = state.italic;
    setFontSize(state.fontSize);
    originalFontSize_ = state.fontSize;
    scriptLevel = state.scriptLevel;
    // The state carries the full size, kept in originalFontSize_, and a raised or lowered run
    // shows the reduced one: 20 becomes 13.
    if (scriptLevel != 0)
        setFontSize(static_cast<int>(originalFontSize_ * 0.66));
    FTObject::copyStyleData(state);
}

bool FTStyleRun::isSameStyle(const FTStyleRun &other) const
{
    // The mark colour counts only when both runs are marked; a leftover colour on unmarked runs
    // does not keep them apart.
    if (marked != other.marked || (marked && markColor != other.markColor))
        return false;
    if (bold != other.bold)
        return false;
    // Runs of one font mostly share its entry of the names: then the names need no comparing.
    // Names of other lengths differ in any case: the comparison folds the case unit by unit.
    const QString &name = font();
    // The other run's entry may still be null at this point. The pointers then differ, and
    // other.font() resolves the name before it is compared.
    if (mfont_ != other.mfont_) {
        const QString &otherName = other.font();
        if (name.size() != otherName.size() || name.compare(otherName, Qt::CaseInsensitive) != 0)
            return false;
    }
    if (italic != other.italic || fontSize() != other.fontSize())
        return false;
    if (textColor != other.textColor || underline != other.underline
        || strikeThrough != other.strikeThrough || scriptLevel != other.scriptLevel)
        return false;
    if (useBackgroundColor() != other.useBackgroundColor())
        return false;
    // Background colours are compared only when both runs use one.
    return !useBackgroundColor() || getBackgroundColor() == other.getBackgroundColor();
}

// Only attributes the style defines can make the answer false. Font names are compared without
// regard to case, as in isSameStyle.
bool FTStyleRun::isSameCharacterStyle(const FTCharacterStyle &style) const
{
    if (style.isBackgroundColorDefined() && getBackgroundColor() != style.getBackgroundColor())
        return false;
    if (style.isBoldDefined() && bold != style.getBold())
        return false;
    if (style.isFontNameDefined()
        && font().compare(style.getFontName(), Qt::CaseInsensitive) != 0)
        return false;
    if (style.isFontSizeDefined() && fontSize() != style.getFontSize())
        return false;
    if (style.isItalicDefined() && italic != style.getItalic())
        return false;
    bool markOn = false;
    if (style.isMarkDefined(markOn) && markColor != style.getMarkColor())
        return false;
    if (style.isScriptLevelDefined() && scriptLevel != style.getScriptLevel())
        return false;
    if (style.isStrikeThroughDefined() && strikeThrough != style.getStrikeThrough())
        return false;
    if (style.isTextColorDefined() && textColor != style.getTextColor())
        return false;
    return !style.isUnderlineDefined() || underline == style.getUnderline();
}

bool FTStyleRun::isSame(const FTObject &other) const
{
    // An item that is not a run gives null and so is never the same. Letter case in the text is
    // ignored: "Ab" equals "aB" if the styles match.
    const auto *run = dynamic_cast<const FTStyleRun *>(&other);
    return run && isSameStyle(*run)
        && text_.compare(run->text_, Qt::CaseInsensitive) == 0;
}

// The widths stay: they belong to the text, font and scale they were measured in, and go
// when the text changes.
void FTStyleRun::reset()
{
    // A negative value marks the height and ascent as not measured, which zero could not do
    // clearly.
    textHeight_ = -1.0;
    textAscent_ = -1.0;
}
