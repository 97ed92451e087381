/*
 * Each formatting command gives formatCharacters an undo name, a change for a range of the
 * document and, except for the case commands, a change for the pending style, and formatCharacters
 * picks which of the two runs. The pending style lives in styleBinding: it is built from a style
 * run, by setStyleBinding, and findInsertionReferences makes sure one exists before a command
 * alters it. Toggles ask the document for their direction before they hand over the change. The
 * selection queries pass on to the document and have fixed answers for when there is none.
 */
#include "richtext/control/vezevozad_ezid.h"

#include "richtext/model/ft_character_style.h"
#include "richtext/model/ft_document.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/model/ft_style_run.h"
#include "richtext/model/ft_utilities.h"
#include "richtext/undo/recorded_edits.h"

// Character formatting commands and the pending style. A command acts on the selection,
// else on the word around the caret (both recorded for undo), else on the pending style
// that the next typed text takes.

void VezevozadEzid::formatCharacters(const QString &name, const RangeChange &change, const PendingChange &pending)
{
    // This check also covers the callers: the toggles may have worked out a direction without a
    // document, and it is dropped here before it has any effect.
    if (!doc_ || readOnly)
        return;
    FTInsertionOffset wordStart;
    FTInsertionOffset wordEnd;
    // The two offsets only let the word test run; their values are not handed on. The recorder
    // gets just the undo manager, the name and the change.
    if (doc_->isSelected() || doc_->findWordBoundaryAtInsertion(wordStart, wordEnd)) {
        RecordedEdits::formatCharacters(*undo_, name, change);
        // When the limits were passed, the method ends here, so listeners are not told of a text
        // change by this command.
        if (!keptWithinLimits())
            return;
    } else if (pending) {
        // The case commands give no pending change. Testing for it first also keeps
        // findInsertionReferences from adding an empty run to the paragraph when there is nothing
        // to apply to it.
        pending(findInsertionReferences());
    }
    raiseTextChanged();
    update(true, true);
}

// Null drops the pending style, a style run replaces it with one built from that run, and an
// object of another kind, such as a picture, leaves the present one as it is.
void VezevozadEzid::setStyleBinding(const FTBase *object)
{
    if (!object) {
        styleBinding.reset();
        return;
    }
    if (const auto *run = dynamic_cast<const FTStyleRun *>(object))
        styleBinding = std::make_shared<FTCharacterStyle>(this, *run);
}

// Takes the pending style from the object at the end of the selection. Without a selection, or
// when no style run is found there, the pending style stays unchanged.
void VezevozadEzid::setSelectStyleBinding()
{
    if (!doc_ || !doc_->isSelected())
        return;
    FTInsertionOffset start;
    FTInsertionOffset end;
    doc_->getSelectionRange(start, end);
    const std::shared_ptr<FTObject> item = doc_->getObjectAtOffset(end);
    if (dynamic_cast<const FTStyleRun *>(item.get()))
        setStyleBinding(item.get());
}

// Returns the pending style, building it from the run at the caret when there is none yet. The
// caller must have checked doc_. The reference points into styleBinding, so it must not be kept
// past a call that resets or replaces it, as replaceContent and setStyleBinding do.
FTCharacterStyle &VezevozadEzid::findInsertionReferences()
{
    const FTStyleRun *run = doc_->getCurrentStyleRun();
    // Held outside the block below because run points into it: the new run stays alive until the
    // style has been built, even if no paragraph was found to take it.
    std::shared_ptr<FTStyleRun> made;
    if (!run) {
        // No text at the caret (an empty paragraph, or pictures only): an empty run of the
        // default attributes stands in; it has no length, so no recorded position shifts.
        const FTInsertionOffset at = doc_->getInsertionOffset();
        made = std::make_shared<FTStyleRun>(this, true);
        if (FTParagraph *paragraph = doc_->getParagraph(at.paragraph)) {
            if (at.offset == 0)
                paragraph->insertObject(0, made, true);
            else
                paragraph->addObject(made);
        }
        run = made.get();
    }
    // An existing pending style is kept, so commands add up: Bold and then Italic at an empty
    // caret change the same object, and the second does not lose what the first set. When it is
    // missing, run is a non-null style run here, so the dereference below has an object.
    if (!styleBinding)
        setStyleBinding(run);
    return *styleBinding;
}

namespace {

// The direction of a toggle: on unless all of the selection (or the caret's text) has it.
bool characterFormatTurnsOn(const FTDocument *document, bool (FTDocument::*query)(bool) const)
{
    // The false asks whether the whole range has the format. With "ab" bold and "cd" not, the
    // query gives false and the toggle turns bold on for all four characters; a second call then
    // finds it everywhere and turns it off.
    return !document || !(document->*query)(false);
}

} // namespace

// The direction is settled once, before anything changes, and captured by value, so the range
// change does not ask again halfway through an edit. The pending change ignores it and flips the
// pending style's own value, which can differ from that of the text at the caret. Italic and
// underline work the same way.
void VezevozadEzid::changeBoldStyle()
{
    const bool on = characterFormatTurnsOn(doc_.get(), &FTDocument::selectionBold);
    formatCharacters(
        QStringLiteral("Bold"),
        [on](FTDocument &d, const FTInsertionOffset &s, const FTInsertionOffset &e) { d.changeBoldStyle(s, e, on); },
        [](FTCharacterStyle &style) { style.setBold(!style.getBold()); });
}

void VezevozadEzid::changeItalicStyle()
{
    const bool on = characterFormatTurnsOn(doc_.get(), &FTDocument::selectionItalic);
    formatCharacters(
        QStringLiteral("Italic"),
        [on](FTDocument &d, const FTInsertionOffset &s, const FTInsertionOffset &e) { d.changeItalicStyle(s, e, on); },
        [](FTCharacterStyle &style) { style.setItalic(!style.getItalic()); });
}

void VezevozadEzid::changeUnderlineStyle()
{
    const bool on = characterFormatTurnsOn(doc_.get(), &FTDocument::selectionUnderline);
    formatCharacters(
        QStringLiteral("Underline"),
        [on](FTDocument &d, const FTInsertionOffset &s, const FTInsertionOffset &e) { d.changeUnderlineStyle(s, e, on); },
        [](FTCharacterStyle &style) { style.setUnderline(!style.getUnderline()); });
}

// Subscript and superscript share one script level in the pending style, so there they cannot both
// be set. The flag to flipScriptLevel tells which is being flipped: true here, false in
// changeSuperscript.
void VezevozadEzid::changeSubscript()
{
    const bool on = characterFormatTurnsOn(doc_.get(), &FTDocument::selectionSubscript);
    formatCharacters(
        QStringLiteral("Subscript"),
        [on](FTDocument &d, const FTInsertionOffset &s, const FTInsertionOffset &e) { d.changeSubscript(s, e, on); },
        [](FTCharacterStyle &style) { style.setScriptLevel(FTUtilities::flipScriptLevel(style.getScriptLevel(), true)); });
}

void VezevozadEzid::changeSuperscript()
{
    const bool on = characterFormatTurnsOn(doc_.get(), &FTDocument::selectionSuperscript);
    formatCharacters(
        QStringLiteral("Superscript"),
        [on](FTDocument &d, const FTInsertionOffset &s, const FTInsertionOffset &e) { d.changeSuperscript(s, e, on); },
        [](FTCharacterStyle &style) {
            style.setScriptLevel(FTUtilities::flipScriptLevel(style.getScriptLevel(), false));
        });
}

// No toggle: the document is not asked for a direction, so a second call asks for plain text again
// instead of bringing the old formats back.
void VezevozadEzid::changePlainStyle()
{
    formatCharacters(
        QStringLiteral("Plain"),
        [](FTDocument &d, const FTInsertionOffset &s, const FTInsertionOffset &e) { d.changePlainStyle(s, e, false); },
        [](FTCharacterStyle &style) { style.setPlain(); });
}

// Both lambdas hold their own copy of the name, so neither depends on the caller's string living
// on.
void VezevozadEzid::changeFont(const QString &name)
{
    formatCharacters(
        QStringLiteral("Font"),
        [name](FTDocument &d, const FTInsertionOffset &s, const FTInsertionOffset &e) { d.changeFont(name, s, e); },
        [name](FTCharacterStyle &style) { style.setFontName(name); });
}

// A refused size returns before formatCharacters, so it leaves no undo step and raises no change.
void VezevozadEzid::changeSize(int size)
{
    // A size of 0 or less would make text without height.
    if (size <= 0)
        return;
    formatCharacters(
        QStringLiteral("Size"),
        [size](FTDocument &d, const FTInsertionOffset &s, const FTInsertionOffset &e) { d.changeSize(size, s, e); },
        [size](FTCharacterStyle &style) { style.setFontSize(size); });
}

void VezevozadEzid::changeTextColor(const QColor &color)
{
    formatCharacters(
        QStringLiteral("Text Color"),
        [color](FTDocument &d, const FTInsertionOffset &s, const FTInsertionOffset &e) { d.changeTextColor(s, e, color); },
        [color](FTCharacterStyle &style) { style.setTextColor(color); });
}

void VezevozadEzid::changeBackgroundColor(const QColor &color)
{
    formatCharacters(QStringLiteral("Background Color"),
                     [color](FTDocument &d, const FTInsertionOffset &s, const FTInsertionOffset &e) {
                         d.changeBackgroundColor(s, e, color);
                     },
                     [color](FTCharacterStyle &style) { style.setBackgroundColor(color); });
}

// The variant without a color calls the model's own variants without one, for the range and the
// pending style alike. It shares its undo name with the variant above, as the two changeMark
// methods do.
void VezevozadEzid::changeBackgroundColor()
{
    formatCharacters(
        QStringLiteral("Background Color"),
        [](FTDocument &d, const FTInsertionOffset &s, const FTInsertionOffset &e) { d.changeBackgroundColor(s, e); },
        [](FTCharacterStyle &style) { style.setBackgroundColor(); });
}

void VezevozadEzid::changeMark(const QColor &color)
{
    formatCharacters(
        QStringLiteral("Mark"),
        [color](FTDocument &d, const FTInsertionOffset &s, const FTInsertionOffset &e) { d.changeMark(s, e, color); },
        [color](FTCharacterStyle &style) { style.setMarkColor(color); });
}

void VezevozadEzid::changeMark()
{
    formatCharacters(
        QStringLiteral("Mark"),
        [](FTDocument &d, const FTInsertionOffset &s, const FTInsertionOffset &e) { d.changeMark(s, e); },
        [](FTCharacterStyle &style) { style.setMarkColor(); });
}

void VezevozadEzid::changeCharacterStyle(int id)
{
    formatCharacters(
        QStringLiteral("Character Style"),
        [id](FTDocument &d, const FTInsertionOffset &s, const FTInsertionOffset &e) { d.changeCharacterStyle(s, e, id); },
        [id](FTCharacterStyle &style) { style.setId(id); });
}

// Changing case rewrites existing letters and is no style for text yet to be typed, so this and
// the two commands below pass no pending change.
void VezevozadEzid::changeToUpperCase()
{
    formatCharacters(QStringLiteral("Upper Case"),
                     [](FTDocument &d, const FTInsertionOffset &s, const FTInsertionOffset &e) { d.changeToUpperCase(s, e); });
}

void VezevozadEzid::changeToLowerCase()
{
    formatCharacters(QStringLiteral("Lower Case"),
                     [](FTDocument &d, const FTInsertionOffset &s, const FTInsertionOffset &e) { d.changeToLowerCase(s, e); });
}

void VezevozadEzid::changeToTitleCase()
{
    formatCharacters(QStringLiteral("Title Case"),
                     [](FTDocument &d, const FTInsertionOffset &s, const FTInsertionOffset &e) { d.changeToTitleCase(s, e); });
}

// In these queries, any set to false asks whether all of the selection has the format, which is
// how the toggles call the document. Without a document the answer is false either way.
bool VezevozadEzid::selectionBold(bool any) const { return doc_ && doc_->selectionBold(any); }
bool VezevozadEzid::selectionItalic(bool any) const { return doc_ && doc_->selectionItalic(any); }
bool VezevozadEzid::selectionUnderline(bool any) const { return doc_ && doc_->selectionUnderline(any); }
bool VezevozadEzid::selectionStrikethrough(bool any) const { return doc_ && doc_->selectionStrikethrough(any); }
bool VezevozadEzid::selectionSubscript(bool any) const { return doc_ && doc_->selectionSubscript(any); }
bool VezevozadEzid::selectionSuperscript(bool any) const { return doc_ && doc_->selectionSuperscript(any); }
bool VezevozadEzid::selectionMarked(bool any) const { return doc_ && doc_->selectionMarked(any); }
QString VezevozadEzid::selectionFontName() const { return doc_ ? doc_->selectionFontName(QString()) : QString(); }
// Without a document the size is 0; the -1 is only an argument to the document's own query.
int VezevozadEzid::selectionFontSize() const { return doc_ ? doc_->selectionFontSize(-1) : 0; }

// The caller's uniform flag is written even without a document: false, together with black here
// and white for the background, so those colors should not be taken for a format found in the
// text.
QColor VezevozadEzid::selectionFontColor(bool &uniform) const
{
    if (!doc_) {
        uniform = false;
        return QColor(0, 0, 0);
    }
    return doc_->selectionFontColor(uniform);
}

QColor VezevozadEzid::selectionBackgroundColor(bool &uniform) const
{
    if (!doc_) {
        uniform = false;
        return QColor(255, 255, 255);
    }
    return doc_->selectionBackgroundColor(uniform);
}
