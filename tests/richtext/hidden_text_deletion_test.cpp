// Hidden text in a deleted range goes with it, whichever way the range is taken out; the undo
// gives back the text as it was, hidden text and paragraph formats included.
#include "editing_fixture.h"

#include "richtext/model/ft_hidden_text.h"
#include "richtext/undo/recorded_edits.h"
#include "richtext/undo/ruz_undo_manager.h"

#include <functional>

namespace {

class HiddenTextDeletionTest : public EditingFixture {
protected:
    HiddenTextDeletionTest() { manager.clear(); }

    // The paragraphs joined by "|", a hidden text as its group ("{\v H}").
    QString shown() const
    {
        QStringList paragraphs;
        for (int i = 0; i < document->getParagraphCount(); ++i) {
            QString text;
            for (const auto &item : document->getParagraph(i)->items()) {
                const auto *hidden = dynamic_cast<const FTHiddenText *>(item.get());
                text += hidden ? "{" + QString::fromLatin1(hidden->inside()) + "}" : item->getText(false);
            }
            paragraphs << text;
        }
        return paragraphs.join(u'|');
    }

    RUZUndoManager manager{control, 128};
};

// The ways a selected range is taken out; "^" in an expected text stands where the caret is
// left, where typing puts its key.
struct Removal {
    const char *name;
    std::function<void(RUZUndoManager &)> remove;
    QString atCaret;
    bool redone = true;   // the redo of the typed key is looked at by the typing's own tests
};

const Removal kRemovals[] = {
    {"deleted", [](RUZUndoManager &m) { RecordedEdits::deleteKey(m, true); }, QString()},
    {"cut", [](RUZUndoManager &m) { RecordedEdits::deleteSelection(m, QStringLiteral("Cut")); }, QString()},
    {"replaced by typing",
     [](RUZUndoManager &m) {
         RecordedEdits::typeKey(m, QStringLiteral("x"), nullptr);
         m.startNewInsertion(m.getDocument()->getInsertionOffset());
     },
     QStringLiteral("x"), false},
};

// Hidden text at the start, inside and at the end of the first, a middle and the last paragraph
// of a range over paragraphs: what stands within the range goes, at its start too (in front of
// what goes), at the end of its first paragraph too (in front of the paragraph end that goes);
// what stands outside it stays, at its end too (in front of what stays), as a copy of the range
// holds it. Undo and redo give the XML before and after, twice over.
TEST_F(HiddenTextDeletionTest, ADeletionOverParagraphsTakesTheHiddenTextWithinItsRange)
{
    const struct {
        const char *name;
        QByteArray body;
        int p1, o1, p2, o2;
        QString after;
    } cases[] = {
        {"the first paragraph's start, outside the range", "null\\par {\\v H}eins\\par zwei\\par drei\\par vier", 1, 2, 3, 2,
         "null|{\\v H}ei^ei|vier"},
        {"the first paragraph, at the range's start", "null\\par ei{\\v H}ns\\par zwei\\par drei\\par vier", 1, 2, 3, 2,
         "null|ei^ei|vier"},
        {"inside the first paragraph", "null\\par ein{\\v H}s\\par zwei\\par drei\\par vier", 1, 2, 3, 2, "null|ei^ei|vier"},
        {"the first paragraph's end", "null\\par eins{\\v H}\\par zwei\\par drei\\par vier", 1, 2, 3, 2, "null|ei^ei|vier"},
        {"a middle paragraph's start", "null\\par eins\\par {\\v H}zwei\\par drei\\par vier", 1, 2, 3, 2,
         "null|ei^ei|vier"},
        {"inside a middle paragraph", "null\\par eins\\par zw{\\v H}ei\\par drei\\par vier", 1, 2, 3, 2, "null|ei^ei|vier"},
        {"a middle paragraph's end", "null\\par eins\\par zwei{\\v H}\\par drei\\par vier", 1, 2, 3, 2, "null|ei^ei|vier"},
        {"the last paragraph's start", "null\\par eins\\par zwei\\par {\\v H}drei\\par vier", 1, 2, 3, 2,
         "null|ei^ei|vier"},
        {"inside the last paragraph", "null\\par eins\\par zwei\\par d{\\v H}rei\\par vier", 1, 2, 3, 2, "null|ei^ei|vier"},
        {"the last paragraph, at the range's end", "null\\par eins\\par zwei\\par dr{\\v H}ei\\par vier", 1, 2, 3, 2,
         "null|ei^{\\v H}ei|vier"},
        {"the last paragraph's end, outside the range", "null\\par eins\\par zwei\\par drei{\\v H}\\par vier", 1, 2, 3,
         2, "null|ei^ei{\\v H}|vier"},
        {"whole paragraphs from the text's start", "eins{\\v versteckt}\\par zwei\\par drei", 0, 0, 2, 0, "^drei"},
        {"whole paragraphs, hidden text everywhere",
         "{\\v A}eins{\\v B}\\par {\\v C}zwei{\\v D}\\par {\\v E}drei{\\v F}", 0, 0, 2, 0, "^{\\v E}drei{\\v F}"},
        {"to the text's end", "eins\\par {\\v A}zwei\\par drei{\\v B}", 0, 4, 2, 4, "eins{\\v B}^"},
    };
    for (const Removal &removal : kRemovals) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", " + removal.name);
            document->clearParagraphs();
            document->addNewParagraph(nullptr);
            document->getInsertionPoint()->setInsertionPoint(0, 0, false, false);
            document->setRTF("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 " + c.body + "}");
            manager.clear();
            document->selectSegment(at(c.p1, c.o1), at(c.p2, c.o2));
            document->setInsertionPoint(at(c.p2, c.o2), true);
            const QString before = document->getXML();
            removal.remove(manager);
            EXPECT_EQ(shown(), QString(c.after).replace(u'^', removal.atCaret));
            const QString after = document->getXML();
            for (int round = 0; round < 2; ++round) {
                while (manager.isUndoable())
                    manager.undo();
                EXPECT_EQ(document->getXML(), before);
                if (!removal.redone)
                    break;
                while (manager.isRedoable())
                    manager.redo();
                EXPECT_EQ(document->getXML(), after);
            }
        }
    }
}

} // namespace
