#include "richtext/control/vezevozad_ezid.h"

#include "richtext/control/text_search.h"
#include "richtext/model/ft_document.h"
#include "richtext/model/ft_insertion_point.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/model/ft_picture.h"
#include "richtext/undo/recorded_edits.h"
#include "richtext/undo/ruz_undo_manager.h"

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

void VezevozadEzid::replaceContent(const std::function<void(FTDocument &)> &replace)
{
    if (!doc_)
        return;
    const bool previous = setInhibitUpdates(true);
    undo_->clear();
    try {
        replace(*doc_);
    } catch (...) {
        setInhibitUpdates(previous);
        throw;
    }
    styleBinding.reset();
    resize();
    raiseTextChanged();
    setInhibitUpdates(previous);
    updateFull();
}

void VezevozadEzid::setText(const QString &text)
{
    replaceContent([&text](FTDocument &d) { d.setText(text); });
}

void VezevozadEzid::setXML(const QString &xml)
{
    replaceContent([&xml](FTDocument &d) { d.setXML(xml); });
}

void VezevozadEzid::setRTF(const QByteArray &rtf)
{
    replaceContent([&rtf](FTDocument &d) {
        d.deleteAll();
        d.setRTF(rtf);
    });
}

QString VezevozadEzid::getText() const
{
    return doc_ ? doc_->getText() : QString();
}

QString VezevozadEzid::getXML() const
{
    return doc_ ? doc_->getXML() : QString();
}

void VezevozadEzid::insertText(const QString &text)
{
    if (!doc_)
        return;
    doc_->insertString(text, nullptr);
    contentChangedWithoutRecord();
}

void VezevozadEzid::insertXML(const QString &xml)
{
    if (!doc_)
        return;
    QString clean = xml;
    clean.remove(QChar(0));
    doc_->insertXml(clean, false, false);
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

void VezevozadEzid::insertPicture(const QImage &picture)
{
    if (!doc_ || picture.isNull())
        return;
    RecordedEdits::insertPicture(*undo_, picture.convertToFormat(QImage::Format_ARGB32));
    raiseTextChanged();
    update(true, true);
}

void VezevozadEzid::insertPageBreak()
{
    if (!doc_)
        return;
    RecordedEdits::insertPageBreak(*undo_);
    raiseTextChanged();
    updatePages(true, true);
}

void VezevozadEzid::formatCharacters(const QString &name,
                                     const std::function<void(FTDocument &, const FTInsertionOffset &,
                                                              const FTInsertionOffset &)> &change)
{
    if (!doc_ || readOnly)
        return;
    RecordedEdits::formatCharacters(*undo_, name, change);
    raiseTextChanged();
    update(true, true);
}

void VezevozadEzid::changeBoldStyle()
{
    const bool on = !doc_ || !doc_->selectionBold(false);
    formatCharacters(QStringLiteral("Bold"), [on](FTDocument &d, const FTInsertionOffset &s,
                                                 const FTInsertionOffset &e) { d.changeBoldStyle(s, e, on); });
}

void VezevozadEzid::changeItalicStyle()
{
    const bool on = !doc_ || !doc_->selectionItalic(false);
    formatCharacters(QStringLiteral("Italic"), [on](FTDocument &d, const FTInsertionOffset &s,
                                                   const FTInsertionOffset &e) { d.changeItalicStyle(s, e, on); });
}

void VezevozadEzid::changeUnderlineStyle()
{
    const bool on = !doc_ || !doc_->selectionUnderline(false);
    formatCharacters(QStringLiteral("Underline"), [on](FTDocument &d, const FTInsertionOffset &s,
                                                      const FTInsertionOffset &e) { d.changeUnderlineStyle(s, e, on); });
}

void VezevozadEzid::changeFont(const QString &name)
{
    const QString font = checkFontName(name);
    formatCharacters(QStringLiteral("Font"), [font](FTDocument &d, const FTInsertionOffset &s,
                                                   const FTInsertionOffset &e) { d.changeFont(font, s, e); });
}

void VezevozadEzid::changeSize(int size)
{
    if (size <= 0)
        return;
    formatCharacters(QStringLiteral("Font Size"), [size](FTDocument &d, const FTInsertionOffset &s,
                                                        const FTInsertionOffset &e) { d.changeSize(size, s, e); });
}

void VezevozadEzid::changeTextColor(const QColor &color)
{
    formatCharacters(QStringLiteral("Text Color"), [color](FTDocument &d, const FTInsertionOffset &s,
                                                          const FTInsertionOffset &e) { d.changeTextColor(s, e, color); });
}

void VezevozadEzid::formatParagraphs(const QString &name, const std::function<void(FTDocument &)> &change)
{
    if (!doc_ || readOnly)
        return;
    RecordedEdits::formatParagraphs(*undo_, name, change);
    raiseTextChanged();
    update(true, true);
}

void VezevozadEzid::changeLeftAlignment()
{
    formatParagraphs(QStringLiteral("Align Left"), [](FTDocument &d) { d.setParagraphAlignment(1); });
}

void VezevozadEzid::changeCenterAlignment()
{
    formatParagraphs(QStringLiteral("Align Center"), [](FTDocument &d) { d.setParagraphAlignment(2); });
}

void VezevozadEzid::changeLineSpacing(double spacing)
{
    if (spacing <= 0)
        return;
    formatParagraphs(QStringLiteral("Line Spacing"), [spacing](FTDocument &d) { d.setLineSpacing(spacing); });
}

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
    text_search::Position from = searchStart(start);
    text_search::Position to = searchEnd(end);
    const auto paragraphText = [this](int i) {
        return doc_->getParagraph(i) ? doc_->getParagraph(i)->getText(true) : QString();
    };
    bool replaced = false;
    // Each match is deleted and the replacement inserted behind it; the search goes on
    // after the inserted text, so every pass moves forward and the loop always ends.
    for (text_search::Match m = text_search::findFirst(paragraphText, findText, from, to); m.found;
         m = text_search::findFirst(paragraphText, findText, from, to)) {
        const FTInsertionOffset s(doc_.get(), m.start.paragraph, m.start.offset, false);
        const FTInsertionOffset e(doc_.get(), m.end.paragraph, m.end.offset, false);
        doc_->deleteSegment(s, e);
        doc_->setInsertionPoint(m.start.paragraph, m.start.offset, false);
        doc_->insertString(replacement, nullptr);
        from = {m.start.paragraph, m.start.offset + int(replacement.size())};
        if (m.start.paragraph == to.paragraph)
            to.offset += int(replacement.size() - findText.size());
        replaced = true;
    }
    if (replaced)
        contentChangedWithoutRecord();
}

bool VezevozadEzid::selectionBold() const { return doc_ && doc_->selectionBold(false); }
bool VezevozadEzid::selectionItalic() const { return doc_ && doc_->selectionItalic(false); }
bool VezevozadEzid::selectionUnderline() const { return doc_ && doc_->selectionUnderline(false); }
QString VezevozadEzid::selectionFontName() const { return doc_ ? doc_->selectionFontName(QString()) : QString(); }
int VezevozadEzid::selectionFontSize() const { return doc_ ? doc_->selectionFontSize(0) : 0; }
int VezevozadEzid::selectionAlignment() const { return doc_ ? doc_->selectionAlignment(0) : 0; }
