/*
 * These commands change the document along one of two routes. Recorded edits go through
 * RecordedEdits and can be undone; the others alter doc_ directly and end the undo history,
 * through replaceContent for a whole new text and contentChangedWithoutRecord for an insertion or
 * a replace-all. Insertions are checked against the room left in the text, and a refused one skips
 * the steps that report a change. Search turns optional bounds into positions that finding,
 * counting and replacing share.
 */
#include "richtext/control/vezevozad_ezid.h"

#include "richtext/control/text_search.h"
#include "richtext/model/ft_document.h"
#include "richtext/model/ft_insertion_point.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/model/ft_picture.h"
#include "richtext/model/text_size_count.h"
#include "richtext/undo/recorded_edits.h"
#include "richtext/undo/ruz_undo_manager.h"
#include "platform/byte_source.h"
#include "platform/freed_memory.h"

// The host's content, selection, formatting and search commands.

void VezevozadEzid::contentChangedWithoutRecord()
{
    // Undo records hold positions; after a change they do not know of they would replay
    // at shifted places, so the history ends here.
    if (undo_)
        undo_->clear();
    raiseTextChanged();
    update(true, true);
}

// Runs replace on the document with updates held back, then brings style, layout and display in
// line with the new text. If replace throws, the update state is restored and the exception goes
// on to the caller, but the undo history is already gone.
void VezevozadEzid::replaceContent(const std::function<void(FTDocument &)> &replace)
{
    if (!doc_)
        return;
    // The earlier state is kept and restored instead of plain false, so a caller that already
    // holds updates back still does so afterwards.
    const bool previous = setInhibitUpdates(true);
    undo_->clear();
    // Must be read before replace runs. A document with a single empty paragraph gives false, and
    // then no memory is handed back at the end; two empty paragraphs already count as held text.
    const bool heldText = doc_->getParagraphCount() > 1 || doc_->getLength() > 0;
    try {
        replace(*doc_);
    } catch (...) {
        setInhibitUpdates(previous);
        throw;
    }
    // The pending style was built from a run of the old text and must not carry over to what is
    // typed into the new one.
    styleBinding.reset();
    resize();
    raiseTextChanged();
    setInhibitUpdates(previous);
    // New content has every paragraph marked as it was made: marking each again (and
    // clearing its measurements, which it has only just taken) would walk the whole text
    // once more.
    if (doc_->isEveryParagraphMarked() && !isInhibitUpdates()) {
        // In page view drawBackground skips its fill unless this is set, and the old pages would
        // stay visible around the new ones.
        hasMoved = true;
        update(true, true);
    } else {
        updateFull();
    }
    // What the text before freed and the new one did not take again is given back, as when
    // a text is closed: kept, it would stay the program's until the window closes. In place of
    // none (one set aside goes back once let go), what reading freed stays for the next read.
    if (heldText)
        platform::returnFreedMemory();
}

// The lambda may capture the text by reference because replaceContent runs it before returning;
// the same holds for the readers below.
void VezevozadEzid::setText(const QString &text)
{
    replaceContent([&text](FTDocument &d) { d.setText(text); });
}

void VezevozadEzid::readText(const QByteArray &bytes, platform::Encoding encoding)
{
    replaceContent([&bytes, encoding](FTDocument &d) { d.readText(bytes, encoding); });
}

void VezevozadEzid::setXML(const QString &xml)
{
    replaceContent([&xml](FTDocument &d) { d.setXML(xml); });
}

void VezevozadEzid::setXML(platform::ByteSource &xml)
{
    replaceContent([&xml](FTDocument &d) { d.setXML(xml); });
}

// The byte source is a local, which is enough because the overload called has finished reading
// when it returns.
void VezevozadEzid::setXML(const QByteArray &utf8)
{
    platform::BytesInMemory bytes(utf8);
    setXML(bytes);
}

void VezevozadEzid::setRTF(platform::ByteSource &rtf)
{
    replaceContent([&rtf](FTDocument &d) {
        // Emptying belongs inside the lambda: by then the history is cleared and updates are held
        // back, so the emptied state is not drawn.
        d.deleteAll();
        d.setRTF(rtf);
    });
}

void VezevozadEzid::setRTF(const QByteArray &rtf)
{
    platform::BytesInMemory bytes(rtf);
    setRTF(bytes);
}

// Returns false without a document or when the plain text passes the limits, which the user is
// told; other failures are thrown on. In both failing cases the earlier text is put back first.
bool VezevozadEzid::convertToPlainText()
{
    if (!doc_)
        return false;
    // Has to be fetched before the text is set aside, since it is read from the document that is
    // about to be replaced.
    const QString text = doc_->getText();
    const bool previous = setInhibitUpdates(true);
    // The text as it is, with its undo history, caret and view, put back whole when the plain
    // one passes the limits or cannot be made.
    SetAsideText before = setTextAside();
    // Moves from before, so it may run only once; each catch block calls it once and then leaves
    // the method.
    const auto putBackBefore = [&] {
        setInhibitUpdates(previous);
        putBack(std::move(before));
    };
    try {
        // Made before the text is set and checked after it. As a local of the try block it is
        // destroyed before a catch block runs, so it is gone when the old text is put back.
        const FTDocument::ReadingLimits within(*doc_, textLimits_);
        doc_->setText(text);
        within.check();
    } catch (const platform::TextBeyondLimits &beyond) {
        putBackBefore();
        tellNoRoom(beyond.unit());
        return false;
    } catch (...) {
        putBackBefore();
        throw;
    }
    setInhibitUpdates(previous);
    replaceContent([](FTDocument &) {});   // what follows a new content
    return true;
}

QString VezevozadEzid::getText() const
{
    return doc_ ? doc_->getText() : QString();
}

QString VezevozadEzid::getXML() const
{
    return doc_ ? doc_->getXML() : QString();
}

// Not an undoable edit: a successful insertion clears the undo history, while one refused for lack
// of room leaves it alone.
void VezevozadEzid::insertText(const QString &text)
{
    if (doc_ && insertPlainTextWithinRoom(text))
        contentChangedWithoutRecord();
}

// Puts the replacement in place of the selection as one undo step and selects it afterwards. An
// empty replacement is refused, so this cannot serve to delete.
bool VezevozadEzid::replaceSelection(const QString &replacement)
{
    if (!doc_ || readOnly || replacement.isEmpty() || !doc_->isSelected())
        return false;
    FTInsertionOffset start;
    FTInsertionOffset end;
    doc_->getSelectionRange(start, end);
    bool replaced = false;
    RecordedEdits::insertInPlaceOfSelection(*undo_, QStringLiteral("Replace"), [&](FTDocument &) {
        // The result goes back to the recorder and is also kept outside, because the selection may
        // only be moved if the insertion took place.
        replaced = insertPlainTextWithinRoom(replacement);
        return replaced;
    });
    if (!replaced)
        return false;
    // The caret now stands behind the inserted text, while start still marks where it begins.
    // Replacing offsets 5 to 8 with "hello" leaves the caret at 10, so 5 to 10 is selected.
    const FTInsertionOffset behind = doc_->getInsertionOffset();
    doc_->selectSegment(start.paragraph, start.offset, behind.paragraph, behind.offset);
    return true;
}

void VezevozadEzid::insertXML(const QString &xml)
{
    if (!doc_)
        return;
    // Works on a copy without null characters, which XML does not allow.
    QString clean = xml;
    clean.remove(QChar(0));
    if (insertDocumentXml(clean.toUtf8()))
        contentChangedWithoutRecord();
}

void VezevozadEzid::selectAll()
{
    if (!doc_)
        return;
    doc_->setResizePicture();
    doc_->selectAll();
    update(true, true);
}

void VezevozadEzid::selectSegment(const FTInsertionOffset &start, const FTInsertionOffset &end)
{
    if (!doc_)
        return;
    doc_->selectSegment(start, end);
    update(true, true);
}

void VezevozadEzid::deselectAll()
{
    if (!doc_ || !doc_->isSelected())
        return;
    doc_->deselectAll();
    update(true, true);
}

void VezevozadEzid::deleteSelected()
{
    if (!doc_ || !doc_->isSelected())
        return;
    RecordedEdits::deleteSelection(*undo_, QStringLiteral("Clear"));
    raiseTextChanged();
    update(true, true);
}

int VezevozadEzid::getWordCount() const
{
    return doc_ ? doc_->getWordCount() : 0;
}

// The picture takes the place of a selection, if there is one. A null image returns before the
// recorder is called, so it neither removes the selection nor leaves an undo step.
void VezevozadEzid::insertPicture(const QImage &picture)
{
    if (!doc_ || picture.isNull())
        return;
    const auto item = std::make_shared<FTPicture>(this, picture.convertToFormat(QImage::Format_ARGB32), true, false);
    bool inserted = false;
    RecordedEdits::insertInPlaceOfSelection(*undo_, QStringLiteral("Insert Picture"), [&](FTDocument &) {
        inserted = insertPictureWithinRoom(item);
        return inserted;
    });
    if (!inserted)
        return;
    raiseTextChanged();
    update(true, true);
}

void VezevozadEzid::insertObject(const std::shared_ptr<FTObject> &object)
{
    if (!doc_)
        return;
    bool inserted = false;
    if (object)
        RecordedEdits::insertInPlaceOfSelection(*undo_, QStringLiteral("Insert Object"), [&](FTDocument &) {
            inserted = insertObjectWithinRoom(object);
            return inserted;
        });
    // Only a refused insertion ends here. A null object inserts nothing but still goes on to the
    // notification and redraw.
    if (object && !inserted)
        return;
    raiseTextChanged();
    update(true, true);
}

void VezevozadEzid::insertRTF(const QByteArray &rtf)
{
    if (!doc_)
        return;
    QByteArray clean = rtf;
    clean.replace('\0', QByteArray());
    // (A reader's failure passes on, the text left as it was.)
    if (insertRtfWithinRoom(clean))
        contentChangedWithoutRecord();
}

// Appending a control to itself is refused. The order matters: the selection goes first, so that
// the recorder has none to replace, and then the caret moves to the end, where the insertion
// happens.
void VezevozadEzid::appendRUZ(VezevozadEzid &other)
{
    if (!doc_ || !other.doc_ || &other == this)
        return;
    // The other document goes behind the last paragraph, never in place of a selection.
    doc_->deselectAll();
    doc_->setResizePicture();
    doc_->moveInsertionPointToEnd(true);
    const QString xml = other.doc_->getXML();
    RecordedEdits::insertInPlaceOfSelection(*undo_, QStringLiteral("Append"), [this, &xml](FTDocument &) {
        return insertWithinRoom([&xml](FTDocument &d) { d.insertXml(xml, true, true); });
    });
    update(true, true);
}

void VezevozadEzid::insertPageBreak()
{
    if (!doc_)
        return;
    RecordedEdits::insertPageBreak(*undo_);
    // The break is inserted first and the limits are checked afterwards, unlike in the insertions
    // that ask for room beforehand. When it is not kept, the display is redrawn but no text change
    // is reported.
    if (!keptWithinLimits(Change::Insertion)) {
        update(true, true);
        return;
    }
    raiseTextChanged();
    updatePages(true, true);
}

// Finds the first match between the bounds. On success both results are set; without a match they
// are cleared, except that an empty search text, like a missing document, leaves them untouched.
bool VezevozadEzid::search(const QString &findText, const FTInsertionOffset *start, const FTInsertionOffset *end,
                           FTInsertionOffset &foundStart, FTInsertionOffset &foundEnd) const
{
    if (!doc_)
        return false;
    const text_search::Match m = text_search::findFirst(
        [this](int i) { return doc_->getParagraph(i) ? doc_->getParagraph(i)->getText(true) : QString(); }, findText,
        searchStart(start), searchEnd(end));
    if (!m.found) {
        if (!findText.isEmpty()) {
            foundStart.clear();
            foundEnd.clear();
        }
        return false;
    }
    foundStart = FTInsertionOffset(doc_.get(), m.start.paragraph, m.start.offset, false);
    foundEnd = FTInsertionOffset(doc_.get(), m.end.paragraph, m.end.offset, false);
    return true;
}

text_search::Position VezevozadEzid::searchStart(const FTInsertionOffset *start) const
{
    return start && start->isSet() ? text_search::Position{start->paragraph, start->offset} : text_search::Position{};
}

// Falls back to the end of the text: with three paragraphs, the last 12 long, that is {2, 12}. The
// caller must have checked doc_, and the document must have at least one paragraph.
text_search::Position VezevozadEzid::searchEnd(const FTInsertionOffset *end) const
{
    if (end && end->isSet())
        return {end->paragraph, end->offset};
    const int last = doc_->getParagraphCount() - 1;
    return {last, doc_->getParagraph(last)->getLength()};
}

void VezevozadEzid::replaceAll(const QString &findText, const QString &replacement, const FTInsertionOffset *start,
                              const FTInsertionOffset *end)
{
    if (!doc_ || findText.isEmpty())
        return;
    // What every replacement adds at most, counted before the first.
    const qint64 replacements = text_search::countAll(*doc_, findText, searchStart(start), searchEnd(end));
    const platform::TextSize each = text_size_count::ofPlainTextAtCaret(*doc_, replacement);
    // Tabs are left out of the character count. Finding "a\tb" gives 3 - 1 = 2, so ten matches
    // replaced by five characters each need 10 * (5 - 2) = 30 more; a shorter replacement gives a
    // negative number. Paragraphs, runs and items are not reduced by what is removed, which keeps
    // the estimate on the high side.
    const qint64 foundCharacters = findText.size() - findText.count(u'\t');
    if (!hasRoomForText({replacements * (each.characters - foundCharacters), replacements * each.paragraphs,
                         replacements * each.runs, replacements * each.items}))
        return;
    // Without a replacement the undo history survives, as nothing moved the positions its records
    // hold.
    if (text_search::replaceAll(*doc_, findText, replacement, searchStart(start), searchEnd(end)))
        contentChangedWithoutRecord();
}
