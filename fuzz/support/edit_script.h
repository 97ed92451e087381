#pragma once

// The edit scripts of the rich-text fuzz targets: each byte picks an edit as the editing
// control makes it (typing, also keys of several UTF-16 units, Backspace and Delete, cut,
// paste, bold, alignment, pictures, page breaks, caret moves, selections, undo and redo).
#include "richtext/model/ft_document.h"
#include "richtext/model/ft_insertion_point.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/model/ft_picture.h"
#include "richtext/model/rich_text_control.h"
#include "richtext/undo/recorded_edits.h"
#include "richtext/undo/ruz_undo_manager.h"

#include <QRegularExpression>
#include <QXmlStreamWriter>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <stdexcept>

namespace editscript {


// The paragraphs' XML with their attributes: what undo and redo must restore. Empty runs
// and the default tab stops a paragraph fills in when it first lays out a tab are left out:
// they do not change what the document shows.
inline QStringList snapshot(FTDocument &document)
{
    static const QRegularExpression noise(QStringLiteral(R"( ts="[^"]*"|<FTStyleRun [^>]*t=""/>)"));
    QStringList paragraphs;
    for (int i = 0; i < document.getParagraphCount(); ++i) {
        QString xml;
        QXmlStreamWriter writer(&xml);
        writer.writeStartElement(QStringLiteral("p"));
        document.getParagraph(i)->getXML(writer);
        writer.writeEndElement();
        paragraphs << xml.remove(noise);
    }
    return paragraphs;
}

// Throws with a description when the model is inconsistent.
inline void checkInvariants(FTDocument &document)
{
    const auto fail = [](const char *what) { throw std::logic_error(what); };
    const int count = document.getParagraphCount();
    if (count < 1)
        fail("no paragraph left");
    for (int i = 0; i < count; ++i) {
        if (document.getParagraph(i)->getAbsoluteIndex() != i)
            fail("paragraph index out of step");
    }
    const FTInsertionOffset caret = document.getInsertionOffset();
    if (!caret.isSet() || caret.paragraph >= count || caret.offset < 0
        || caret.offset > document.getParagraph(caret.paragraph)->getLength())
        fail("caret outside the document");
    if (document.isSelected()) {
        FTInsertionOffset start;
        FTInsertionOffset end;
        document.getSelectionRange(start, end);
        if (!start.isSet() || !end.isSet() || end.compare(start) < 0 || end.paragraph >= count)
            fail("selection outside the document or reversed");
    }
    if (FTPicture *picture = document.getResizePicture()) {
        FTParagraph *paragraph = document.getResizeParagraph();
        if (!paragraph || paragraph->findOffsetOfPicture(picture) < 0)
            fail("picture in resize mode is not in its paragraph");
    }
}

class Script {
public:
    Script(const uint8_t *data, size_t size) : data_(data), size_(size) {}
    bool atEnd() const { return next_ >= size_; }
    int byte() { return next_ < size_ ? data_[next_++] : 0; }

private:
    const uint8_t *data_;
    size_t size_;
    size_t next_ = 0;
};

inline FTInsertionOffset somewhere(FTDocument &document, Script &script)
{
    const int paragraph = script.byte() % document.getParagraphCount();
    const int length = document.getParagraph(paragraph)->getLength();
    return document.newInsertionOffset(paragraph, script.byte() % (length + 1));
}

inline void step(FTDocument &document, RUZUndoManager &manager, Script &script)
{
    const int op = script.byte() % 16;
    switch (op) {
    case 0:
    case 1:
        RecordedEdits::typeKey(manager, QString(QChar(u'a' + script.byte() % 26)), nullptr);
        break;
    case 2: {
        // Blank, Return and Tab, then keys that bring more than one unit: characters outside
        // the basic plane, a dead key's two characters, a letter with its combining accent,
        // and texts a host may put in a key's place.
        static const char16_t *keys[] = {u" ", u"\r", u"\t", u"\U0001F600", u"\u00b4x", u"e\u0301",
                                         u"\U0001D11E\U0001F600", u"x\ty", u"z\r\U0001F600"};
        RecordedEdits::typeKey(manager, QString::fromUtf16(keys[script.byte() % std::size(keys)]), nullptr);
        break;
    }
    case 3:
        RecordedEdits::placeCaret(manager, somewhere(document, script));
        break;
    case 4: {
        const FTInsertionOffset a = somewhere(document, script);
        const FTInsertionOffset b = somewhere(document, script);
        document.setResizePicture();
        document.selectSegment(a, b);
        document.setInsertionPoint(b, true);
        document.setAnchor();
        break;
    }
    case 5:
        RecordedEdits::deleteKey(manager, script.byte() % 2 == 0);
        break;
    case 6:
        RecordedEdits::deleteSelection(manager, QStringLiteral("Cut"));
        break;
    case 7: {
        const FTInsertionOffset a = somewhere(document, script);
        const FTInsertionOffset b = somewhere(document, script);
        RecordedEdits::paste(manager, document.getXML(a.compare(b) <= 0 ? a : b, a.compare(b) <= 0 ? b : a));
        break;
    }
    case 8:
        RecordedEdits::formatCharacters(manager, QStringLiteral("Bold"),
                                        [](FTDocument &d, const FTInsertionOffset &s, const FTInsertionOffset &e) {
                                            d.changeBoldStyle(s, e, !d.selectionBold(false));
                                        });
        break;
    case 9: {
        const int alignment = 1 + script.byte() % 3;
        RecordedEdits::formatParagraphs(manager, QStringLiteral("Alignment"),
                                        [alignment](FTDocument &d) { d.setParagraphAlignment(alignment); });
        break;
    }
    case 10: {
        QImage image(8 + script.byte() % 16, 8, QImage::Format_ARGB32);
        image.fill(Qt::darkGreen);
        RecordedEdits::insertPicture(manager, image);
        break;
    }
    case 11:
        RecordedEdits::insertPageBreak(manager);
        break;
    case 12:
        document.addToSelection(script.byte() % 2 == 0 ? -1 : 1);
        break;
    case 13:
        document.addToSelectionByLine(script.byte() % 2 == 0 ? -1 : 1);
        break;
    case 14:
        manager.undo();
        break;
    default:
        manager.redo();
        break;
    }
    document.compose();
}

// The document every script starts from, composed.
inline void fillStart(FTDocument &document)
{
    document.addDefaultTabStops(1, 0.5);
    document.deleteAll();
    document.insertString(QStringLiteral("Hello world, this is text\rSecond paragraph\r\tTabbed line"), nullptr);
    document.compose();
}

} // namespace editscript
