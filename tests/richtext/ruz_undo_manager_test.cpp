#include "editing_fixture.h"

#include "richtext/model/ft_custom_hyperlink.h"
#include "richtext/model/ft_paragraph_style.h"
#include "richtext/model/ft_style_run.h"
#include "richtext/undo/recorded_edits.h"
#include "richtext/undo/ruz_undo_manager.h"
#include "richtext/undo/ruz_undo_typing.h"

namespace {

class UndoManagerTest : public EditingFixture {
protected:
    UndoManagerTest() { manager.clear(); }

    void type(const QString &keys)
    {
        for (const QChar key : keys)
            RecordedEdits::typeKey(manager, QString(key), nullptr);
        document->compose();
    }
    void place(int paragraphIndex, int offset)
    {
        RecordedEdits::placeCaret(manager, at(paragraphIndex, offset));
    }
    void select(int p1, int o1, int p2, int o2)
    {
        document->selectSegment(at(p1, o1), at(p2, o2));
        document->setInsertionPoint(at(p2, o2), true);
        document->setAnchor();
    }
    // Undo, check the text, redo, check the text again.
    void roundTrip(const QStringList &before, const QStringList &after)
    {
        manager.undo();
        document->compose();
        EXPECT_EQ(texts(), before);
        manager.redo();
        document->compose();
        EXPECT_EQ(texts(), after);
    }

    RUZUndoManager manager{control, 128};
    int updates = 0;
};

TEST_F(UndoManagerTest, AfterClearNothingCanBeUndone)
{
    EXPECT_EQ(manager.getStackSize(), 1);
    EXPECT_EQ(manager.getUndoName(), QString());
    EXPECT_FALSE(manager.isUndoable());
    EXPECT_TRUE(manager.isNewInsertion());
}

TEST_F(UndoManagerTest, KeysJoinOneTypingRecordOnlyWhileTheyFollowEachOther)
{
    setTexts({"abcdef"});
    place(0, 3);
    type("xyz");
    EXPECT_EQ(manager.getUndoName(), QStringLiteral("Typing"));
    EXPECT_EQ(manager.getStackSize(), 1);
    place(0, 0);
    type("q");
    EXPECT_EQ(manager.getStackSize(), 2);
    manager.undo();
    EXPECT_EQ(texts(), (QStringList{"abcxyzdef"}));
    manager.undo();
    EXPECT_EQ(texts(), (QStringList{"abcdef"}));
    EXPECT_EQ(caret(), QStringLiteral("0:3"));
}

TEST_F(UndoManagerTest, AClosedTypingRecordTakesNoMoreKeys)
{
    setTexts({"abcdef"});
    place(0, 3);
    type("xy");
    place(0, 5);   // the caret stands where the next key would follow, but the record is closed
    type("z");
    EXPECT_EQ(manager.getStackSize(), 2);
}

TEST_F(UndoManagerTest, TypingUndoCases)
{
    struct Case {
        QString keys;
        QStringList typed;
    };
    const Case cases[] = {
        {"xy", {"abcxydef"}},
        {"xy\r", {"abcxy", "def"}},
        {"\r\r", {"abc", "", "def"}},
        {"xy\rzw", {"abcxy", "zwdef"}},
        {"\tq", {"abc\tqdef"}},
    };
    for (const Case &c : cases) {
        document->clearParagraphs();
        setTexts({"abcdef"});
        manager.clear();
        place(0, 3);
        type(c.keys);
        EXPECT_EQ(texts(), c.typed) << c.keys.toStdString();
        roundTrip({"abcdef"}, c.typed);
        manager.undo();
        EXPECT_EQ(caret(), QStringLiteral("0:3"));
    }
}

TEST_F(UndoManagerTest, BackspaceRunsCoalesceAndRoundTrip)
{
    setTexts({"abc", "defgh"});
    place(1, 2);
    for (int i = 0; i < 3; ++i)
        RecordedEdits::deleteKey(manager, false);
    EXPECT_EQ(texts(), (QStringList{"abcfgh"}));
    EXPECT_EQ(manager.getUndoName(), QStringLiteral("Backspace"));
    EXPECT_EQ(manager.getStackSize(), 2);   // the record and the typing record above it
    roundTrip({"abc", "defgh"}, {"abcfgh"});
    manager.undo();
    EXPECT_EQ(caret(), QStringLiteral("1:2"));
}

// A pair goes as one character; a unit standing alone (half of a pair without its other half)
// as one unit. Redo removes each as wide as it was, whatever stands beside it then. A caret
// asked for between a pair's units stands before the pair.
TEST_F(UndoManagerTest, DeletionRunsOverSurrogatePairsRoundTrip)
{
    const QString e = QString::fromUtf8("\xF0\x9F\x98\x80");
    const QString high = e.left(1);
    const QString low = e.right(1);
    struct Case {
        QString text;
        bool forward;
        int offset;
        QString after;
    };
    const Case cases[] = {
        {"a" + e + e + "b", false, 5, "ab"},      // two pairs by Backspace
        {"a" + e + e + "b", true, 1, "ab"},       // two pairs by Delete
        {"a" + e + high + "b", false, 4, "ab"},   // a high unit alone, then a pair
        {"a" + low + e + "b", true, 1, "ab"},     // a low unit alone, then a pair
        {"a" + e + e + "b", false, 4, e + "b"},   // asked for inside the second pair: the first pair, then the a
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.offset);
        document->clearParagraphs();
        setTexts({c.text});
        manager.clear();
        place(0, c.offset);
        RecordedEdits::deleteKey(manager, c.forward);
        RecordedEdits::deleteKey(manager, c.forward);
        document->compose();
        EXPECT_EQ(texts(), QStringList{c.after});
        roundTrip({c.text}, {c.after});
    }
}

TEST_F(UndoManagerTest, ADifferentKeyOrATypedKeyStartsANewDeletionRecord)
{
    setTexts({"abcdefgh"});
    place(0, 4);
    RecordedEdits::deleteKey(manager, false);
    RecordedEdits::deleteKey(manager, true);
    EXPECT_EQ(manager.getUndoName(), QStringLiteral("Forward Delete"));
    type("x");
    RecordedEdits::deleteKey(manager, false);
    EXPECT_EQ(manager.getUndoName(), QStringLiteral("Backspace"));
    EXPECT_EQ(manager.getStackSize(), 5);
}

TEST_F(UndoManagerTest, ForwardDeleteOverAParagraphEndRestoresItsAttributes)
{
    setTexts({"ab", "cd"});
    document->getParagraph(1)->setAlignment(3);
    place(0, 1);
    RecordedEdits::deleteKey(manager, true);
    RecordedEdits::deleteKey(manager, true);
    EXPECT_EQ(texts(), (QStringList{"acd"}));
    manager.undo();
    EXPECT_EQ(texts(), (QStringList{"ab", "cd"}));
    EXPECT_EQ(document->getParagraph(1)->getAlignment(), 3);
    EXPECT_EQ(caret(), QStringLiteral("0:1"));
}

TEST_F(UndoManagerTest, BackspaceOnNothingRecordsNothing)
{
    setTexts({"ab"});
    place(0, 0);
    RecordedEdits::deleteKey(manager, false);
    EXPECT_FALSE(manager.isUndoable());
}

TEST_F(UndoManagerTest, CutRestoresTheSelectionSelected)
{
    setTexts({"abc", "def", "ghi"});
    document->getParagraph(2)->setAlignment(2);
    select(0, 1, 2, 1);
    RecordedEdits::deleteSelection(manager, QStringLiteral("Cut"));
    EXPECT_EQ(texts(), (QStringList{"ahi"}));
    EXPECT_EQ(manager.getUndoName(), QStringLiteral("Cut"));
    manager.undo();
    EXPECT_EQ(texts(), (QStringList{"abc", "def", "ghi"}));
    EXPECT_EQ(document->getParagraph(2)->getAlignment(), 2);
    EXPECT_EQ(selection(), QStringLiteral("0:1-2:1"));
    manager.redo();
    EXPECT_EQ(texts(), (QStringList{"ahi"}));
}

TEST_F(UndoManagerTest, BoldRoundTripKeepsTheRangeSelected)
{
    setTexts({"abcdef"});
    select(0, 1, 0, 4);
    RecordedEdits::formatCharacters(manager, QStringLiteral("Bold"),
                                    [](FTDocument &d, const FTInsertionOffset &s, const FTInsertionOffset &e) {
                                        d.changeBoldStyle(s, e, true);
                                    });
    EXPECT_TRUE(document->selectionBold(false));
    manager.undo();
    EXPECT_FALSE(document->selectionBold(true));
    EXPECT_EQ(selection(), QStringLiteral("0:1-0:4"));
    EXPECT_EQ(manager.getRedoName(), QStringLiteral("Bold"));
    manager.redo();
    EXPECT_TRUE(document->selectionBold(false));
    EXPECT_EQ(texts(), (QStringList{"abcdef"}));
}

TEST_F(UndoManagerTest, AFormatWithNothingSelectedNamesItselfUnderTheTypingRecord)
{
    setTexts({"abc def"});
    place(0, 1);
    RecordedEdits::formatCharacters(manager, QStringLiteral("Italic"),
                                    [](FTDocument &d, const FTInsertionOffset &s, const FTInsertionOffset &e) {
                                        d.changeItalicStyle(s, e, true);
                                    });
    EXPECT_EQ(manager.getUndoName(), QStringLiteral("Italic"));
    EXPECT_TRUE(dynamic_cast<RUZUndoTyping *>(manager.peek(0).get()));
}

TEST_F(UndoManagerTest, AlignmentOfAnEmptyParagraphIsUndone)
{
    setTexts({"", "abc"});
    place(0, 0);
    RecordedEdits::formatParagraphs(manager, QStringLiteral("Center Alignment"),
                                    [](FTDocument &d) { d.setParagraphAlignment(2); });
    EXPECT_EQ(document->getParagraph(0)->getAlignment(), 2);
    manager.undo();
    EXPECT_EQ(document->getParagraph(0)->getAlignment(), 1);
    manager.redo();
    EXPECT_EQ(document->getParagraph(0)->getAlignment(), 2);
}

TEST_F(UndoManagerTest, ParagraphRecordOverThreeParagraphs)
{
    setTexts({"ab", "cd", "ef", "gh"});
    select(0, 1, 2, 1);
    RecordedEdits::formatParagraphs(manager, QStringLiteral("Left Alignment"),
                                    [](FTDocument &d) { d.setParagraphAlignment(3); });
    manager.undo();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(document->getParagraph(i)->getAlignment(), 1);
    EXPECT_EQ(texts(), (QStringList{"ab", "cd", "ef", "gh"}));
    EXPECT_EQ(selection(), QStringLiteral("0:0-2:2"));
}

TEST_F(UndoManagerTest, ParagraphRecordWithoutItsSecondStepIsNotRedoable)
{
    setTexts({"ab"});
    manager.saveOriginalParagraph(QStringLiteral("Line Spacing"));
    manager.undo();
    EXPECT_FALSE(manager.isRedoable());
    manager.redo();
    EXPECT_EQ(texts(), (QStringList{"ab"}));
}

TEST_F(UndoManagerTest, PasteRoundTrips)
{
    setTexts({"abc", "def"});
    const QString xml = document->getXML(at(0, 0), at(1, 1));
    place(1, 3);
    RecordedEdits::paste(manager, xml);
    EXPECT_EQ(texts(), (QStringList{"abc", "defabc", "d"}));
    EXPECT_EQ(manager.getUndoName(), QStringLiteral("Paste"));
    roundTrip({"abc", "def"}, {"abc", "defabc", "d"});
    select(0, 1, 1, 1);
    RecordedEdits::paste(manager, xml);
    manager.undo();
    EXPECT_EQ(texts(), (QStringList{"abc", "defabc", "d"}));
    EXPECT_EQ(selection(), QStringLiteral("0:1-1:1"));
}

TEST_F(UndoManagerTest, PageBreakRoundTrips)
{
    setTexts({"abcdef"});
    place(0, 3);
    RecordedEdits::insertPageBreak(manager);
    EXPECT_EQ(texts(), (QStringList{"abc", "def"}));
    EXPECT_TRUE(document->getParagraph(1)->getPageBreak());
    EXPECT_EQ(manager.getUndoName(), QStringLiteral("Page Break"));
    roundTrip({"abcdef"}, {"abc", "def"});
    EXPECT_TRUE(document->getParagraph(1)->getPageBreak());
    select(0, 1, 1, 1);
    RecordedEdits::insertPageBreak(manager);
    EXPECT_EQ(texts(), (QStringList{"a", "ef"}));
    manager.undo();
    EXPECT_EQ(texts(), (QStringList{"abc", "def"}));
}

TEST_F(UndoManagerTest, PictureInsertionRoundTrips)
{
    setTexts({"ab"});
    place(0, 1);
    QImage image(10, 10, QImage::Format_ARGB32);
    image.fill(Qt::red);
    RecordedEdits::insertPicture(manager, image);
    EXPECT_EQ(texts(), (QStringList{"a#b"}));
    roundTrip({"ab"}, {"a#b"});
}

TEST_F(UndoManagerTest, PictureResizeRoundTripsAndSelectsThePicture)
{
    setTexts({"a#b"});
    FTPicture *picture = document->getPictureAtOffset(at(0, 2));
    ASSERT_NE(picture, nullptr);
    manager.saveImageChange(at(0, 2), 20, 20, 20, 20);
    manager.saveImageChange(at(0, 2), 0, 20, 30, 30);
    EXPECT_FALSE(manager.isUndoable());
    picture->setPictureSize(30, 40);
    manager.saveImageChange(at(0, 2), 20, 20, 30, 40);
    EXPECT_EQ(manager.getUndoName(), QStringLiteral("Image Resize"));
    manager.undo();
    EXPECT_NEAR(picture->getWidth(1.0, 0), 20, 1);
    EXPECT_EQ(selection(), QStringLiteral("0:1-0:2"));
    manager.redo();
    EXPECT_NEAR(picture->getWidth(1.0, 0), 30, 1);
}

TEST_F(UndoManagerTest, MarginsAndPageSizeRoundTrip)
{
    setTexts({"ab"});
    const DisplayMargins oldMargins = document->getDisplayMargins();
    manager.saveOriginalMargins(QStringLiteral("Margins"));
    document->setDisplayMargins({1, 1, 1, 1});
    manager.saveNewMargins();
    manager.undo();
    EXPECT_EQ(document->getDisplayMargins(), oldMargins);
    manager.redo();
    EXPECT_EQ(document->getDisplayMargins(), (DisplayMargins{1, 1, 1, 1}));
    const DocumentMargins oldPage = document->getDocumentMargins();
    control.hasMoved = false;
    manager.saveOriginalPage(QStringLiteral("Page Size"));
    document->setDocumentMargins({5, 7});
    manager.saveNewPage();
    manager.undo();
    EXPECT_EQ(document->getDocumentMargins(), oldPage);
    EXPECT_TRUE(control.hasMoved);
}

TEST_F(UndoManagerTest, UndoAndRedoHoldBackUpdatesAndRestoreThem)
{
    setTexts({"ab"});
    place(0, 2);
    type("x");
    control.setInhibitUpdates(false);
    manager.undo();
    EXPECT_FALSE(control.isInhibitUpdates());
    control.setInhibitUpdates(true);
    manager.redo();
    EXPECT_TRUE(control.isInhibitUpdates());
}

TEST_F(UndoManagerTest, ALimitOfZeroKeepsOneRecordAndItsTypingRecord)
{
    RUZUndoManager small(control, 0);
    EXPECT_EQ(small.getStackLimit(), 1);
}

using RangeChange = std::function<void(FTDocument &, const FTInsertionOffset &, const FTInsertionOffset &)>;

const struct {
    const char *name;
    RangeChange change;
} kCharacterFormats[] = {
    {"Bold", [](FTDocument &d, const FTInsertionOffset &s, const FTInsertionOffset &e) { d.changeBoldStyle(s, e, true); }},
    {"Font", [](FTDocument &d, const FTInsertionOffset &s, const FTInsertionOffset &e) { d.changeFont(QStringLiteral("Courier New"), s, e); }},
    {"Size", [](FTDocument &d, const FTInsertionOffset &s, const FTInsertionOffset &e) { d.changeSize(18, s, e); }},
    {"Color", [](FTDocument &d, const FTInsertionOffset &s, const FTInsertionOffset &e) { d.changeTextColor(s, e, QColor(200, 0, 0)); }},
    {"Mark", [](FTDocument &d, const FTInsertionOffset &s, const FTInsertionOffset &e) { d.changeMark(s, e, QColor(255, 255, 0)); }},
    {"Upper Case", [](FTDocument &d, const FTInsertionOffset &s, const FTInsertionOffset &e) { d.changeToUpperCase(s, e); }},
    {"Title Case", [](FTDocument &d, const FTInsertionOffset &s, const FTInsertionOffset &e) { d.changeToTitleCase(s, e); }},
};

// Ranges over "Kurs Theater" / "" / "Musik\tund #Kunst" (paragraph, offset to paragraph, offset).
const struct {
    int p1, o1, p2, o2;
} kFormattedRanges[] = {{0, 0, 2, 16}, {0, 2, 0, 9}, {0, 5, 2, 3}, {1, 0, 2, 0}, {2, 4, 2, 13}};

// Every character format and case change, over ranges inside and across paragraphs, undoes
// to exactly the document before it and redoes to exactly the one after it.
TEST_F(UndoManagerTest, CharacterFormatsUndoAndRedoExactly)
{
    for (const auto &format : kCharacterFormats) {
        for (const auto &range : kFormattedRanges) {
            SCOPED_TRACE(QStringLiteral("%1 over %2:%3-%4:%5")
                             .arg(QLatin1String(format.name))
                             .arg(range.p1).arg(range.o1).arg(range.p2).arg(range.o2)
                             .toStdString());
            document->clearParagraphs();
            setTexts({"Kurs Theater", "", "Musik\tund #Kunst"});
            document->changeItalicStyle(at(0, 5), at(2, 2), true);   // runs that the ranges cut
            document->compose();
            manager.clear();
            const QString before = document->getXML();
            select(range.p1, range.o1, range.p2, range.o2);
            RecordedEdits::formatCharacters(manager, QLatin1String(format.name), format.change);
            document->compose();
            const QString after = document->getXML();
            manager.undo();
            document->compose();
            EXPECT_EQ(document->getXML(), before);
            EXPECT_EQ(selection(), QStringLiteral("%1:%2-%3:%4").arg(range.p1).arg(range.o1).arg(range.p2).arg(range.o2));
            manager.redo();
            document->compose();
            EXPECT_EQ(document->getXML(), after);
        }
    }
}

// Undoing a format puts the runs back into the paragraphs that hold them: the paragraphs stay,
// with what the host attached to them.
TEST_F(UndoManagerTest, UndoingAFormatKeepsTheParagraphsAndTheirTags)
{
    setTexts({"Kurs", "Theater", "Musik"});
    std::vector<FTParagraph *> paragraphs;
    for (int i = 0; i < 3; ++i) {
        paragraphs.push_back(document->getParagraph(i));
        paragraphs.back()->tag = QVariant(i + 1);
    }
    select(0, 1, 2, 3);
    RecordedEdits::formatCharacters(manager, QStringLiteral("Bold"),
                                    [](FTDocument &d, const FTInsertionOffset &s, const FTInsertionOffset &e) {
                                        d.changeBoldStyle(s, e, true);
                                    });
    manager.undo();
    document->compose();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(document->getParagraph(i), paragraphs[i]);
        EXPECT_EQ(QVariant(document->getParagraph(i)->tag), QVariant(i + 1));
    }
    EXPECT_FALSE(document->selectionBold(true));
}

using ParagraphChangeFunction = std::function<void(FTDocument &)>;

// Every paragraph format the editor sets: whole paragraphs, those the selection touches or
// the caret's.
const struct {
    const char *name;
    ParagraphChangeFunction change;
    ParagraphChange kept;
} kParagraphFormats[] = {
    {"Right Alignment", [](FTDocument &d) { d.setParagraphAlignment(3); }, ParagraphChange::Format},
    {"Center Alignment", [](FTDocument &d) { d.setParagraphAlignment(2); }, ParagraphChange::Format},
    {"Line Spacing", [](FTDocument &d) { d.setLineSpacing(1.5); }, ParagraphChange::Format},
    {"Paragraph Color", [](FTDocument &d) { d.changeParagraphBackgroundColor(QColor(220, 240, 255)); },
     ParagraphChange::Format},
    {"Paragraph Margins",
     [](FTDocument &d) {
         for (FTParagraph *p : d.getSelectedParagraphs()) {
             p->setFirstIndent(0.3);
             p->setLeftMargin(0.5);
             p->setRightMargin(0.2);
             p->setBeforeSpace(0.1);
             p->setAfterSpace(0.2);
         }
     },
     ParagraphChange::Format},
    {"Tab Stops",
     [](FTDocument &d) {
         for (FTParagraph *p : d.getSelectedParagraphs()) {
             p->clearTabStops();
             p->addTabStop(1, 2.25);
         }
     },
     ParagraphChange::Format},
    {"Paragraph Style", [](FTDocument &d) { d.setParagraphStyle(d.getParagraphStyle(QStringLiteral("Titel"))->getId()); },
     ParagraphChange::FormatAndCharacters},
};

// A named range: paragraph, offset to paragraph, offset.
struct NamedRange {
    const char *name;
    int p1, o1, p2, o2;
};

// Over "Kurs Theater" / "" / "Musik\tund #Kunst" / "Ende"; a range without extent is the caret
// alone.
const NamedRange kParagraphRanges[] = {
    {"caret in one paragraph", 0, 3, 0, 3},
    {"inside one paragraph", 0, 2, 0, 9},
    {"several paragraphs", 0, 5, 2, 3},
    {"whole text", 0, 0, 3, 4},
    {"caret in the empty paragraph", 1, 0, 1, 0},
    {"the picture", 2, 10, 2, 11},
};

// The sample for paragraph formats: runs the ranges cut, paragraphs with their own
// attributes, tab stops and host tags, a paragraph style that sets characters too.
class ParagraphUndoTest : public UndoManagerTest {
protected:
    void fillSample()
    {
        document->clearParagraphs();
        setTexts({"Kurs Theater", "", "Musik\tund #Kunst", "Ende"});
        document->changeItalicStyle(at(0, 5), at(2, 2), true);
        FTParagraph *music = document->getParagraph(2);
        music->setLineSpacing(1.2);
        music->setBackgroundColor(QColor(250, 250, 200));
        music->setLeftMargin(0.25);
        music->addTabStop(1, 1.25);
        for (int i = 0; i < document->getParagraphCount(); ++i)
            document->getParagraph(i)->tag = QVariant(i + 1);
        if (!document->hasParagraphStyle(QStringLiteral("Titel"))) {
            auto title = std::make_shared<FTParagraphStyle>(&control, QStringLiteral("Titel"));
            title->setBold(true);
            title->setAlignment(2);
            title->setLineSpacing(1.0);
            document->addParagraphStyle(title);
        }
        document->compose();
        manager.clear();
    }
    void selectOrPlace(int p1, int o1, int p2, int o2)
    {
        if (p1 == p2 && o1 == o2)
            place(p1, o1);
        else
            select(p1, o1, p2, o2);
    }
    QString xml()
    {
        document->compose();
        return document->getXML();
    }
    // Plays a script of undo ('u') and redo ('r') from the last of the recorded `states`, the
    // document's XML before the first step and after each: every action leaves the text of the
    // step it stands at; redo repeats the last undone step once (there is one redo level).
    void replay(const std::vector<QString> &states, const char *script)
    {
        std::size_t step = states.size() - 1;
        bool redoable = false;
        for (const char *action = script; *action; ++action) {
            if (*action == 'u') {
                ASSERT_GT(step, 0U);
                manager.undo();
                --step;
                redoable = true;
            } else {
                EXPECT_EQ(manager.isRedoable(), redoable);
                manager.redo();
                step += redoable ? 1 : 0;
                redoable = false;
            }
            ASSERT_EQ(xml(), states[step]) << "after " << (action - script + 1) << " actions";
        }
    }
};

// Every paragraph format over one paragraph, several, the whole text, an empty paragraph and
// a picture undoes to exactly the document before it and redoes to exactly the one after it;
// the paragraphs stay the same ones, with what the host attached to them.
TEST_F(ParagraphUndoTest, ParagraphFormatsUndoAndRedoExactly)
{
    for (const auto &format : kParagraphFormats) {
        for (const auto &range : kParagraphRanges) {
            SCOPED_TRACE(QStringLiteral("%1 over %2").arg(QLatin1String(format.name), QLatin1String(range.name)).toStdString());
            fillSample();
            std::vector<FTParagraph *> paragraphs;
            for (int i = 0; i < document->getParagraphCount(); ++i)
                paragraphs.push_back(document->getParagraph(i));
            const QString before = xml();
            selectOrPlace(range.p1, range.o1, range.p2, range.o2);
            RecordedEdits::formatParagraphs(manager, QLatin1String(format.name), format.change, format.kept);
            const QString after = xml();
            EXPECT_NE(after, before);
            EXPECT_EQ(manager.getUndoName(), QLatin1String(format.name));
            manager.undo();
            EXPECT_EQ(xml(), before);
            manager.redo();
            EXPECT_EQ(xml(), after);
            manager.undo();
            EXPECT_EQ(xml(), before);
            ASSERT_EQ(document->getParagraphCount(), int(paragraphs.size()));
            for (int i = 0; i < document->getParagraphCount(); ++i) {
                EXPECT_EQ(document->getParagraph(i), paragraphs[i]);
                EXPECT_EQ(QVariant(document->getParagraph(i)->tag), QVariant(i + 1));
            }
        }
    }
}

// Paragraph formats between typed keys and character formats: each step undoes to the
// document before it and redoes to the one after it, back through all of them.
TEST_F(ParagraphUndoTest, ParagraphFormatsInterleavedWithTypingAndCharacterFormats)
{
    fillSample();
    std::vector<QString> states{xml()};
    const auto bold = [](FTDocument &d, const FTInsertionOffset &s, const FTInsertionOffset &e) {
        d.changeBoldStyle(s, e, true);
    };
    place(0, 4);
    type("xy");
    states.push_back(xml());
    select(0, 2, 2, 4);
    RecordedEdits::formatParagraphs(manager, QStringLiteral("Center Alignment"),
                                    [](FTDocument &d) { d.setParagraphAlignment(2); });
    states.push_back(xml());
    select(0, 1, 2, 8);
    RecordedEdits::formatCharacters(manager, QStringLiteral("Bold"), bold);
    states.push_back(xml());
    place(2, 3);
    type("q\r");
    states.push_back(xml());
    select(2, 0, 4, 2);
    RecordedEdits::formatParagraphs(manager, QStringLiteral("Paragraph Style"),
                                    [](FTDocument &d) { d.setParagraphStyle(d.getParagraphStyle(QStringLiteral("Titel"))->getId()); },
                                    ParagraphChange::FormatAndCharacters);
    states.push_back(xml());
    select(0, 0, 1, 0);
    RecordedEdits::formatParagraphs(manager, QStringLiteral("Line Spacing"), [](FTDocument &d) { d.setLineSpacing(2.0); });
    states.push_back(xml());
    // Back through every step, each redone once on the way (redo reaches the last undone step).
    for (std::size_t i = states.size() - 1; i > 0; --i) {
        SCOPED_TRACE(i);
        manager.undo();
        EXPECT_EQ(xml(), states[i - 1]);
        manager.redo();
        EXPECT_EQ(xml(), states[i]);
        manager.undo();
        EXPECT_EQ(xml(), states[i - 1]);
    }
}

// Over the paragraph sample and "Schluss": a link after "Kurs", a picture at 2:10, a page
// break before "Ende".
const NamedRange kCutRanges[] = {
    {"inside one paragraph", 0, 2, 0, 9},
    {"the link", 0, 4, 0, 5},
    {"the picture", 2, 10, 2, 11},
    {"across two paragraphs", 0, 5, 2, 3},
    {"across the page break", 2, 6, 4, 2},
    {"whole paragraphs", 1, 0, 3, 0},
    {"from the empty paragraph to the end", 1, 0, 4, 7},
    {"whole text", 0, 0, 4, 7},
};

// The sample for cuts: the paragraph sample with a last paragraph of its own alignment, bold
// across paragraphs, a link and a page break.
class CutUndoTest : public ParagraphUndoTest {
protected:
    void fillCutSample()
    {
        fillSample();
        paragraph(QStringLiteral("Schluss"), 2)->tag = QVariant(5);
        document->changeBoldStyle(at(2, 4), at(4, 3), true);
        document->getParagraph(3)->setPageBreak(true);
        FTParagraph *first = document->getParagraph(0);
        first->updatePositions(false);
        first->insertObjects(4, {std::make_shared<FTCustomHyperlink>(&control, QStringLiteral("Arial"), 12,
                                                                     QStringLiteral("Schule"),
                                                                     QStringLiteral("https://schule.example"))});
        first->makeDirty();
        document->compose();
        manager.clear();
    }
    void cut(int p1, int o1, int p2, int o2)
    {
        select(p1, o1, p2, o2);
        RecordedEdits::deleteSelection(manager, QStringLiteral("Cut"));
    }
    // Cut, typing, cut, bold, paste and a cut of everything over the cut sample: the document's
    // XML before the first step and after each.
    std::vector<QString> recordInterleavedSteps()
    {
        fillCutSample();
        std::vector<QString> states{xml()};
        cut(0, 2, 2, 3);
        states.push_back(xml());
        place(0, 1);
        type("xy\r");
        states.push_back(xml());
        cut(1, 2, 3, 1);
        states.push_back(xml());
        select(0, 0, 1, 2);
        RecordedEdits::formatCharacters(manager, QStringLiteral("Bold"),
                                        [](FTDocument &d, const FTInsertionOffset &s, const FTInsertionOffset &e) {
                                            d.changeBoldStyle(s, e, true);
                                        });
        states.push_back(xml());
        place(1, 1);
        RecordedEdits::paste(manager, states[0]);
        states.push_back(xml());
        const int last = document->getParagraphCount() - 1;
        cut(0, 0, last, document->getParagraph(last)->getLength());
        states.push_back(xml());
        return states;
    }
};

// A cut inside a paragraph, across paragraphs, of a link, a picture, a page break or the whole
// text undoes to exactly the document before it and redoes to exactly the one after it, again
// and again; the paragraphs it took whole come back themselves, with their host tags.
TEST_F(CutUndoTest, CutsUndoAndRedoExactly)
{
    for (const auto &range : kCutRanges) {
        SCOPED_TRACE(range.name);
        fillCutSample();
        std::vector<FTParagraph *> paragraphs;
        for (int i = 0; i < document->getParagraphCount(); ++i)
            paragraphs.push_back(document->getParagraph(i));
        const QString before = xml();
        cut(range.p1, range.o1, range.p2, range.o2);
        const QString after = xml();
        EXPECT_NE(after, before);
        EXPECT_EQ(manager.getUndoName(), QStringLiteral("Cut"));
        for (int round = 0; round < 2; ++round) {
            manager.undo();
            EXPECT_EQ(xml(), before);
            EXPECT_EQ(selection(), QStringLiteral("%1:%2-%3:%4").arg(range.p1).arg(range.o1).arg(range.p2).arg(range.o2));
            manager.redo();
            EXPECT_EQ(xml(), after);
            EXPECT_EQ(caret(), QStringLiteral("%1:%2").arg(range.p1).arg(range.o1));
        }
        manager.undo();
        EXPECT_EQ(xml(), before);
        ASSERT_EQ(document->getParagraphCount(), int(paragraphs.size()));
        for (int i = 0; i < document->getParagraphCount(); ++i) {
            EXPECT_EQ(QVariant(document->getParagraph(i)->tag), QVariant(i + 1));
            if (i > range.p1 && i < range.p2) {
                EXPECT_EQ(document->getParagraph(i), paragraphs[i]);
            }
        }
    }
}

// Cuts between typed keys, a paste and a format: each step undoes to the document before it
// and redoes to the one after it, back through all of them.
TEST_F(CutUndoTest, CutsInterleavedWithTypingPastingAndFormats)
{
    const std::vector<QString> states = recordInterleavedSteps();
    for (std::size_t i = states.size() - 1; i > 0; --i) {
        SCOPED_TRACE(i);
        manager.undo();
        EXPECT_EQ(xml(), states[i - 1]);
        manager.redo();
        EXPECT_EQ(xml(), states[i]);
        manager.undo();
        EXPECT_EQ(xml(), states[i - 1]);
    }
}

// Any order of undo and redo over those steps leaves the text of the step it stands at: redo
// repeats the last undone step once (there is one redo level), a further redo changes nothing,
// and what an undone cut kept serves it again after it was redone and undone.
TEST_F(CutUndoTest, UndoAndRedoInAnyOrderKeepEveryStep)
{
    const char *const scripts[] = {
        "uuuuuurrrrrr",   // all undone, then redo after redo
        "uuuuuururururur",
        "uurruurr",
        "uuurruuuurrr",
        "ururururuuuuuu",
        "uuuuruuurr",
    };
    for (const char *script : scripts) {
        SCOPED_TRACE(script);
        replay(recordInterleavedSteps(), script);
    }
}

// Pastes over the cut sample: the range copied from it (none: a new picture inserted) and the
// place it goes, a caret where start and end are equal, else a selection it replaces.
struct PasteCase {
    const char *name;
    int c1, co1, c2, co2;
    int p1, o1, p2, o2;
};

const PasteCase kPastes[] = {
    {"words inside a paragraph", 0, 0, 0, 4, 2, 3, 2, 3},
    {"across paragraphs into a paragraph", 0, 5, 2, 3, 3, 2, 3, 2},
    {"whole paragraphs at the text's start", 1, 0, 3, 0, 0, 0, 0, 0},
    {"the whole text at its end", 0, 0, 4, 7, 4, 7, 4, 7},
    {"the picture into a paragraph", 2, 10, 2, 11, 0, 2, 0, 2},
    {"paragraphs over a selection in one paragraph", 2, 0, 3, 2, 0, 2, 0, 9},
    {"words over a selection across paragraphs", 0, 0, 0, 4, 0, 5, 3, 1},
    {"a paragraph over the whole text", 2, 0, 2, 11, 0, 0, 4, 7},
    {"a new picture at the caret", -1, 0, 0, 0, 4, 2, 4, 2},
    {"a new picture over a selection across paragraphs", -1, 0, 0, 0, 0, 1, 2, 3},
};

class PasteUndoTest : public CutUndoTest {
protected:
    // Pastes the case's copy (or a new picture) in its place.
    void paste(const PasteCase &paste)
    {
        QString copied;
        if (paste.c1 >= 0)
            copied = document->getXML(at(paste.c1, paste.co1), at(paste.c2, paste.co2));
        selectOrPlace(paste.p1, paste.o1, paste.p2, paste.o2);
        if (paste.c1 >= 0) {
            RecordedEdits::paste(manager, copied);
        } else {
            QImage picture(12, 8, QImage::Format_ARGB32);
            picture.fill(Qt::blue);
            RecordedEdits::insertPicture(manager, picture);
        }
    }
};

// A paste at the caret or over a selection, of words, paragraphs, a picture or the whole text,
// undoes to exactly the document before it (the replaced selection selected again) and redoes
// to exactly the one after it, again and again.
TEST_F(PasteUndoTest, PastesUndoAndRedoExactly)
{
    for (const auto &row : kPastes) {
        SCOPED_TRACE(row.name);
        fillCutSample();
        const QString before = xml();
        paste(row);
        const QString after = xml();
        EXPECT_NE(after, before);
        for (int round = 0; round < 2; ++round) {
            manager.undo();
            EXPECT_EQ(xml(), before);
            if (row.p1 != row.p2 || row.o1 != row.o2) {
                EXPECT_EQ(selection(), QStringLiteral("%1:%2-%3:%4").arg(row.p1).arg(row.o1).arg(row.p2).arg(row.o2));
            } else {
                EXPECT_EQ(caret(), QStringLiteral("%1:%2").arg(row.p1).arg(row.o1));
            }
            manager.redo();
            EXPECT_EQ(xml(), after);
        }
    }
}

// Pastes one after another, typing between them: any order of undo and redo leaves the text
// of the step it stands at.
TEST_F(PasteUndoTest, UndoAndRedoInAnyOrderKeepEveryStep)
{
    const char *const scripts[] = {"uuuuuurrrrrr", "uuuuuururururur", "uurruurr", "uuurruuuurrr", "ururururuuuuuu"};
    for (const char *script : scripts) {
        SCOPED_TRACE(script);
        fillCutSample();
        std::vector<QString> states{xml()};
        for (const auto &row : kPastes) {
            if (states.size() == 7)
                break;
            paste(row);
            states.push_back(xml());
            place(0, 1);
            type("z");
            states.push_back(xml());
        }
        replay(states, script);
    }
}

} // namespace
