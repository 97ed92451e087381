// Which character attribute the selection carries, or the text at the caret when nothing is
// selected. A selection is scanned through a copy cut to its characters, so a run that only
// touches an edge of the selection is not looked at.
#include "richtext/model/ft_document.h"

#include "richtext/model/ft_character_style.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/model/ft_segment.h"
#include "richtext/model/ft_style_run.h"
#include "richtext/model/rich_text_control.h"

namespace {

// Calls `visit` for every counted item of the selection until it answers true. Text-run
// queries count style runs with text; item queries every item with a length.
template <typename Visit>
void scanSelection(const FTDocument &document, bool runsOnly, Visit visit)
{
    // In resize mode this range is the one place the picture takes, so a picture showing its
    // handles is scanned like a selection of one item.
    FTInsertionOffset start;
    FTInsertionOffset end;
    document.getSelectionRange(start, end);
    const auto segment = document.getSegment(start, end);
    for (int i = 0; i < segment->getNumberOfParagraphs(); ++i) {
        const FTParagraph &p = *segment->getParagraph(i);
        for (int k = 0; k < p.getItemCount(); ++k) {
            FTObject *item = p.getItem(k);
            // With runsOnly set, whatever reaches `visit` has passed this dynamic_cast, and asRun
            // relies on that.
            if (item->getLength() == 0 || (runsOnly && !dynamic_cast<FTStyleRun *>(item)))
                continue;
            if (visit(*item))
                return;
        }
    }
}

// A Boolean attribute of an item, of the pending style (when it defines it) and of a run.
struct BooleanAttribute {
    // Must be true where ofItem goes through asRun, whose cast is unchecked; false lets items
    // other than text count too.
    bool runsOnly;
    bool (*ofItem)(FTObject &);
    // Whether the pending style decides, and its answer; none for queries that ignore it.
    bool (*ofBinding)(const FTCharacterStyle &, bool &answer);
};

// With a selection, one item whose attribute equals stopValue settles the answer; otherwise the
// answer is the opposite. So false asks whether all of it carries the attribute, and true whether
// any of it does: for runs bold, plain, bold, stopValue false ends at the second run with false,
// and true ends at the first with true. If no item counts, the result is !stopValue. Without a
// selection stopValue plays no part.
bool booleanQuery(const FTDocument &document, bool stopValue, const BooleanAttribute &attribute)
{
    if (document.isSelected()) {
        bool found = false;
        scanSelection(document, attribute.runsOnly, [&](FTObject &item) {
            // Overwritten at each item, yet still right after the scan, because the scan ends at
            // the first match.
            found = attribute.ofItem(item) == stopValue;
            return found;
        });
        return found ? stopValue : !stopValue;
    }
    // The pending style is asked before the run at the caret; a document without a control has
    // none.
    const FTCharacterStyle *binding =
        document.parentControl ? document.parentControl->getCurrentStyleBinding() : nullptr;
    if (binding && attribute.ofBinding) {
        bool answer = false;
        return attribute.ofBinding(*binding, answer) && answer;
    }
    FTStyleRun *run = document.getCurrentStyleRun();
    return run && attribute.ofItem(*run);
}

// Unchecked cast: pass only items from a scan with runsOnly true, or the caret's own run.
FTStyleRun &asRun(FTObject &item)
{
    return static_cast<FTStyleRun &>(item);
}

// The colour all counted runs share; `uniform` false at the first difference.
QColor colorQuery(const FTDocument &document, bool &uniform, QColor (*read)(FTObject &), const QColor &caretDefault)
{
    // At the caret `uniform` tells whether there was a run to read at all; false comes with the
    // default colour.
    if (!document.isSelected()) {
        FTStyleRun *run = document.getCurrentStyleRun();
        uniform = run != nullptr;
        return run ? read(*run) : caretDefault;
    }
    QColor reference(0, 0, 0);
    // A separate flag is needed because black, the starting value of the reference, is also a
    // colour a run can have.
    bool taken = false;
    uniform = true;
    scanSelection(document, true, [&](FTObject &item) {
        const QColor color = read(item);
        if (!taken) {
            reference = color;
            taken = true;
            return false;
        }
        // rgb() leaves alpha out, so colours that differ only in transparency count as the same.
        if (color.rgb() != reference.rgb()) {
            uniform = false;
            return true;
        }
        return false;
    });
    // After a difference this is still the first run's colour, so it speaks for the whole
    // selection only while `uniform` is true.
    return reference;
}

} // namespace

bool FTDocument::selectionBold(bool stopValue) const
{
    return booleanQuery(*this, stopValue,
                        {true, [](FTObject &i) { return asRun(i).bold; },
                         [](const FTCharacterStyle &s, bool &a) { a = s.getBold(); return s.isBoldDefined(); }});
}

bool FTDocument::selectionItalic(bool stopValue) const
{
    return booleanQuery(*this, stopValue,
                        {true, [](FTObject &i) { return asRun(i).italic; },
                         [](const FTCharacterStyle &s, bool &a) { a = s.getItalic(); return s.isItalicDefined(); }});
}

bool FTDocument::selectionUnderline(bool stopValue) const
{
    // Underline is a field of FTObject itself, so no cast is needed and items other than text take
    // part in the answer.
    return booleanQuery(*this, stopValue,
                        {false, [](FTObject &i) { return i.underline; },
                         [](const FTCharacterStyle &s, bool &a) { a = s.getUnderline(); return s.isUnderlineDefined(); }});
}

bool FTDocument::selectionStrikethrough(bool stopValue) const
{
    return booleanQuery(*this, stopValue,
                        {false, [](FTObject &i) { return i.strikeThrough; },
                         [](const FTCharacterStyle &s, bool &a) {
                             a = s.getStrikeThrough();
                             return s.isStrikeThroughDefined();
                         }});
}

bool FTDocument::selectionSubscript(bool stopValue) const
{
    // The sign of the script level decides: below zero is subscript, above zero superscript, and
    // zero neither. Levels -1 and 0 with stopValue false give false, with true give true.
    return booleanQuery(*this, stopValue,
                        {true, [](FTObject &i) { return asRun(i).scriptLevel < 0; },
                         [](const FTCharacterStyle &s, bool &a) {
                             a = s.getScriptLevel() < 0;
                             return s.isScriptLevelDefined();
                         }});
}

bool FTDocument::selectionSuperscript(bool stopValue) const
{
    return booleanQuery(*this, stopValue,
                        {true, [](FTObject &i) { return asRun(i).scriptLevel > 0; },
                         [](const FTCharacterStyle &s, bool &a) {
                             a = s.getScriptLevel() > 0;
                             return s.isScriptLevelDefined();
                         }});
}

bool FTDocument::selectionMarked(bool stopValue) const
{
    // With no pending-style reader, the run at the caret decides even while a style is pending.
    return booleanQuery(*this, stopValue, {false, [](FTObject &i) { return i.marked; }, nullptr});
}

// Gives stopValue if a run uses it, else the name all runs share, else an empty string. The scan
// ends at the first difference, so stopValue counts only if met by then: Serif, Mono, Sans with
// stopValue Sans ends at Mono with an empty answer.
QString FTDocument::selectionFontName(const QString &stopValue) const
{
    if (!isSelected()) {
        FTStyleRun *run = getCurrentStyleRun();
        return run ? run->font() : QString();
    }
    QString common;
    QString answer;
    bool decided = false;
    scanSelection(*this, true, [&](FTObject &item) {
        const QString name = asRun(item).font();
        // Names match without regard to case, and the caller gets back its own spelling, not the
        // run's.
        if (name.compare(stopValue, Qt::CaseInsensitive) == 0) {
            answer = stopValue;
            decided = true;
        } else if (common.isEmpty()) {
            common = name;
        } else if (name.compare(common, Qt::CaseInsensitive) != 0) {
            decided = true;
        }
        return decided;
    });
    return decided ? answer : common;
}

// Works like selectionFontName, with 0 for both mixed sizes and no run: sizes 12, 12, 14 give 0
// for stopValue 10, but 14 for stopValue 14.
int FTDocument::selectionFontSize(int stopValue) const
{
    if (!isSelected()) {
        FTStyleRun *run = getCurrentStyleRun();
        return run ? run->getFontSize() : 0;
    }
    int common = 0;
    int answer = 0;
    bool decided = false;
    scanSelection(*this, true, [&](FTObject &item) {
        const int size = asRun(item).getFontSize();
        if (size == stopValue) {
            answer = stopValue;
            decided = true;
        } else if (common == 0) {
            // Zero doubles as "no size taken yet", so a run of size 0 would not be held against
            // the next one.
            common = size;
        } else if (size != common) {
            decided = true;
        }
        return decided;
    });
    return decided ? answer : common;
}

QColor FTDocument::selectionFontColor(bool &uniform) const
{
    return colorQuery(*this, uniform, [](FTObject &i) { return i.textColor; }, QColor(0, 0, 0));
}

QColor FTDocument::selectionBackgroundColor(bool &uniform) const
{
    return colorQuery(*this, uniform, [](FTObject &i) { return i.getBackgroundColor(); }, QColor(255, 255, 255));
}
