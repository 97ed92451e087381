// A text takes text up to its limits (what it holds: characters, paragraphs, runs, items),
// whichever way it comes in: what would take it beyond is refused with one message, exactly
// when it would, and the text at its limits, saved as RTF and as document XML, opens again.
#include "control_host.h"
#include "input_events.h"

#include "richtext/control/clipboard_text.h"
#include "richtext/model/ft_document.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/model/ft_paragraph_style.h"
#include "richtext/model/ft_style_run.h"
#include "richtext/model/text_size_count.h"

#include "platform/dialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

#include <gtest/gtest.h>

#include <functional>
#include <span>

using namespace input_events;

namespace {

constexpr platform::TextSize kLimits{.characters = 20'000, .paragraphs = 400, .runs = 1'000, .items = 400};

void putOnClipboard(const char *type, const QByteArray &bytes)
{
    auto *data = new QMimeData;
    data->setData(QLatin1String(type), bytes);
    QApplication::clipboard()->setMimeData(data);
}

// A control within small limits whose text leaves `room` characters, the caret at its end.
struct NearTheLimit : EditHost {
    explicit NearTheLimit(qint64 room)
    {
        control->setTextLimits(kLimits);
        control->setText(QStringLiteral("Anfang\r"));
        const qint64 held = control->getDoc()->textSize().characters;
        control->getDoc()->setInsertionPoint(1, 0, false);
        control->insertText(QString(int(kLimits.characters - held - room), u'ж'));
    }
    qint64 room() const { return kLimits.characters - control->getDoc()->textSize().characters; }
};

// A text of the characters in the font the host writes, in each form it comes in.
struct Pasted {
    QString text;
    QByteArray rtf;
    QByteArray xml;

    explicit Pasted(const QString &characters) : text(characters)
    {
        EditHost other;
        other.control->setText(characters);
        rtf = other.control->getDoc()->getRTF();
        xml = other.control->getXML().toUtf8();
    }
};

struct Road {
    const char *name;
    // Whether the road inserts the text a character at a time, each one taken while there is room.
    bool perCharacter;
    std::function<void(VezevozadEzid &, const Pasted &)> insert;
};

const Road kRoads[] = {
    {"paste of plain text", false, [](VezevozadEzid &c, const Pasted &p) {
         QApplication::clipboard()->setText(p.text);
         c.editPasteAction();
     }},
    {"paste of RTF", false, [](VezevozadEzid &c, const Pasted &p) {
         putOnClipboard(clipboard_text::kRtfType, p.rtf);
         c.editPasteAction();
     }},
    {"paste of document XML", false, [](VezevozadEzid &c, const Pasted &p) {
         putOnClipboard(clipboard_text::kDocumentXmlType, p.xml);
         c.editPasteAction();
     }},
    {"drop of plain text", false, [](VezevozadEzid &c, const Pasted &p) {
         QMimeData data;
         data.setText(p.text);
         dropBehindText(c, data);
     }},
    {"drop of RTF", false, [](VezevozadEzid &c, const Pasted &p) {
         QMimeData data;
         data.setData(QLatin1String(clipboard_text::kRtfType), p.rtf);
         dropBehindText(c, data);
     }},
    {"insertion of plain text", false, [](VezevozadEzid &c, const Pasted &p) { c.insertText(p.text); }},
    {"insertion of RTF", false, [](VezevozadEzid &c, const Pasted &p) { c.insertRTF(p.rtf); }},
    {"insertion of document XML", false, [](VezevozadEzid &c, const Pasted &p) { c.insertXML(QString::fromUtf8(p.xml)); }},
    {"typing", true, [](VezevozadEzid &c, const Pasted &p) { type(&c, p.text); }},
};

const QString kNoMoreCharacters = QStringLiteral("Der Text wird nicht eingefügt: Ein Text hält bis 20.000 Zeichen. | Mit mehr "
                                                 "Text könnte der gesicherte Text nicht wieder geöffnet werden.");

// The text saved as RTF and as document XML opens again within the limits, the same text.
void expectOpenedAgain(const FTDocument &document)
{
    for (const bool rtf : {true, false}) {
        SCOPED_TRACE(rtf ? "RTF" : "document XML");
        EditHost other;
        FTDocument &read = *other.control->getDoc();
        const FTDocument::ReadingLimits within(read, kLimits);
        try {
            if (rtf)
                read.setRTF(document.getRTF());
            else
                read.setXML(document.getXML().toUtf8());
            within.check();
        } catch (const platform::TextBeyondLimits &beyond) {
            ADD_FAILURE() << "beyond " << beyond.limit().toStdString() << " " << read.textSize().paragraphs << " "
                          << document.textSize().paragraphs << " " << read.getParagraphCount();
        }
        EXPECT_TRUE(read.getText() == document.getText());
    }
}

} // namespace

// At each road, a text one character beyond the room is refused with one message and leaves
// the text as it was, unchanged and without a step to undo (typed, its last character is
// refused); the text that fills the room exactly is taken, in whatever form it comes, and the
// text then opens again.
TEST(ControlTextRoom, EachRoadTakesTextUpToTheLimitAndRefusesOneCharacterBeyond)
{
    platform::ScriptedDialogService dialogs;
    const qint64 room = 40;
    for (const Road &road : kRoads) {
        SCOPED_TRACE(road.name);
        {
            NearTheLimit host(room);
            const QString before = host.control->getDoc()->getText();
            const qsizetype shown = dialogs.messages().size();
            const int changes = host.textChanged;
            road.insert(*host.control, Pasted(QString(41, u'ö')));
            EXPECT_TRUE(host.control->getDoc()->getText() == (road.perCharacter ? before + QString(40, u'ö') : before));
            EXPECT_EQ(dialogs.messages().mid(shown), QStringList{kNoMoreCharacters});
            if (!road.perCharacter) {
                EXPECT_EQ(host.textChanged, changes);
                EXPECT_FALSE(host.control->isUndoActionAvailable());
            }
        }
        NearTheLimit host(room);
        const qsizetype shown = dialogs.messages().size();
        road.insert(*host.control, Pasted(QString(40, u'ö')));
        EXPECT_EQ(dialogs.messages().mid(shown), QStringList{});
        EXPECT_TRUE(host.control->getDoc()->getText().contains(QString(40, u'ö')));
        EXPECT_LE(host.control->getDoc()->textSize().characters, kLimits.characters);
        expectOpenedAgain(*host.control->getDoc());
    }
}

// Replace All counts what all its replacements add before the first: it replaces every one
// while the text stays within its limits, and none when the last would pass them.
TEST(ControlTextRoom, ReplaceAllTakesTheTextUpToTheLimitAndRefusesItBeyond)
{
    platform::ScriptedDialogService dialogs;
    for (const qint64 beyond : {0, 1}) {
        SCOPED_TRACE(beyond);
        EditHost host;
        host.control->setText(QStringLiteral("x\r") + QStringLiteral("a-").repeated(50));
        // Each of the 50 replacements adds two characters.
        platform::TextSize limits = kLimits;
        limits.characters = host.control->getDoc()->textSize().characters + 100 - beyond;
        host.control->setTextLimits(limits);
        const QString before = host.control->getDoc()->getText();
        const qsizetype shown = dialogs.messages().size();
        host.control->replaceAll(QStringLiteral("a"), QStringLiteral("abc"), nullptr, nullptr);
        if (beyond) {
            EXPECT_TRUE(host.control->getDoc()->getText() == before);
            EXPECT_EQ(dialogs.messages().size() - shown, 1);
        } else {
            EXPECT_EQ(host.control->getDoc()->getText().count(QStringLiteral("abc")), 50);
            EXPECT_EQ(host.control->getDoc()->textSize().characters, limits.characters);
            EXPECT_EQ(dialogs.messages().size() - shown, 0);
        }
    }
}

// Paragraphs are a limit of their own: a paste of more paragraphs than are left is refused,
// saying so, in each form it comes in; RTF and document XML are read paragraph by paragraph into
// the text and stop at the limit, and the text is left as it was: the selection the paste was to
// replace, and every format, where it was. As many as are left are taken.
TEST(ControlTextRoom, APasteOfMoreParagraphsThanAreLeftIsRefusedInEachForm)
{
    platform::ScriptedDialogService dialogs;
    for (const Road &road : std::span(kRoads).first(3)) {
        SCOPED_TRACE(road.name);
        NearTheLimit host(5000);
        FTDocument &document = *host.control->getDoc();
        // The selection joins the two paragraphs it touches: the paste has one more left.
        document.selectSegment(FTInsertionOffset(&document, 0, 3, false), FTInsertionOffset(&document, 1, 5, false));
        const qint64 left = kLimits.paragraphs - document.textSize().paragraphs + 1;
        const QString before = document.getXML();
        FTInsertionOffset start;
        FTInsertionOffset end;
        document.getSelectionRange(start, end);
        const qsizetype shown = dialogs.messages().size();
        road.insert(*host.control, Pasted(QStringLiteral("z\r").repeated(int(left) + 1)));
        EXPECT_TRUE(document.getXML() == before);
        FTInsertionOffset startAfter;
        FTInsertionOffset endAfter;
        document.getSelectionRange(startAfter, endAfter);
        EXPECT_TRUE(document.isSelected());
        EXPECT_EQ(startAfter.compare(start), 0);
        EXPECT_EQ(endAfter.compare(end), 0);
        EXPECT_FALSE(host.control->isUndoActionAvailable());
        EXPECT_EQ(dialogs.messages().mid(shown),
                  QStringList{QStringLiteral("Der Text wird nicht eingefügt: Ein Text hält bis 400 Absätze. | "
                                             "Mit mehr Text könnte der gesicherte Text nicht wieder geöffnet werden.")});
        road.insert(*host.control, Pasted(QStringLiteral("z\r").repeated(int(left))));
        EXPECT_EQ(document.textSize().paragraphs, kLimits.paragraphs);
        EXPECT_EQ(dialogs.messages().size(), shown + 1);
        expectOpenedAgain(document);
    }
}

// A change of format adds to what the text holds too (a word made bold splits its run in three,
// a paragraph style counts its name in each paragraph it formats): a change that would take
// the text beyond its limits is taken back as a whole, said once, the text unchanged with
// nothing to redo; one that fills them exactly stays, undoable.
TEST(ControlTextRoom, AFormatChangeBeyondTheLimitsIsTakenBack)
{
    platform::ScriptedDialogService dialogs;
    struct Case {
        const char *name;
        qint64 platform::TextSize::*grows;   // one of the units it adds to
        std::function<void(VezevozadEzid &)> change;
    };
    const Case cases[] = {
        {"a word made bold", &platform::TextSize::runs,
         [](VezevozadEzid &c) {
             c.getDoc()->setInsertionPoint(0, 12, true);
             c.changeBoldStyle();
         }},
        {"a paragraph style with a long name", &platform::TextSize::characters,
         [](VezevozadEzid &c) {
             c.getDoc()->selectAll();
             c.setParagraphStyle(7);
         }},
    };
    struct Host : EditHost {
        Host()
        {
            auto style = std::make_shared<FTParagraphStyle>(control, QStringLiteral("Überschrift eines langen Kapitels"));
            style->setId(7);
            control->getDoc()->addParagraphStyle(style);
            control->setText(QStringLiteral("Ein Absatz mit einem Wort\rnoch einer\rund ein dritter"));
        }
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        platform::TextSize after;
        platform::TextSize before;
        {
            Host unlimited;
            before = unlimited.control->getDoc()->textSize();
            c.change(*unlimited.control);
            after = unlimited.control->getDoc()->textSize();
        }
        ASSERT_GT(after.*c.grows, before.*c.grows);
        for (const bool room : {false, true}) {
            SCOPED_TRACE(room ? "room" : "no room");
            Host host;
            FTDocument &document = *host.control->getDoc();
            platform::TextSize limits = after;
            if (!room)
                --(limits.*c.grows);
            host.control->setTextLimits(limits);
            const QString xml = document.getXML();
            const qsizetype shown = dialogs.messages().size();
            const int changes = host.textChanged;
            c.change(*host.control);
            EXPECT_EQ(document.getXML() == xml, !room);
            EXPECT_EQ(host.textChanged == changes, !room);
            EXPECT_EQ(dialogs.messages().size(), shown + (room ? 0 : 1));
            EXPECT_EQ(host.control->isUndoActionAvailable(), room);
            EXPECT_FALSE(host.control->isRedoActionAvailable());
            expectOpenedAgain(document);
        }
    }
}

// Replacing the selection ("Ersetzen") counts what it replaces: the replacement that fills the
// room the selection leaves is taken and selected, one character more is refused with the text
// and its selection as they were.
TEST(ControlTextRoom, AReplacementOfTheSelectionCountsWhatItReplaces)
{
    platform::ScriptedDialogService dialogs;
    for (const int beyond : {1, 0}) {
        SCOPED_TRACE(beyond);
        NearTheLimit host(40);
        FTDocument &document = *host.control->getDoc();
        document.selectSegment(1, 0, 1, 2);
        const QString before = document.getText();
        const QString replacement(42 + beyond, u'ö');
        const qsizetype shown = dialogs.messages().size();
        EXPECT_EQ(host.control->replaceSelection(replacement), !beyond);
        EXPECT_EQ(dialogs.messages().size() - shown, beyond);
        FTInsertionOffset start;
        FTInsertionOffset end;
        document.getSelectionRange(start, end);
        EXPECT_EQ(document.getText(start, end), beyond ? QStringLiteral("жж") : replacement);
        if (!beyond)
            EXPECT_EQ(document.textSize().characters, kLimits.characters);
        else
            EXPECT_TRUE(document.getText() == before);
    }
}

// A key typed over the selection takes its place: in a text at its limit it is taken when the
// selection it replaces makes room for it, and refused, the selection kept, when not.
TEST(ControlTextRoom, AKeyTypedOverTheSelectionCountsWhatItReplaces)
{
    platform::ScriptedDialogService dialogs;
    struct Case {
        const char *name;
        int selected;   // characters
        QString key;
        bool taken;
    };
    const Case cases[] = {
        {"one character over two", 2, QStringLiteral("x"), true},
        {"one character over one", 1, QStringLiteral("x"), true},
        {"a new paragraph over one character", 1, QStringLiteral("\r"), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        NearTheLimit host(0);
        FTDocument &document = *host.control->getDoc();
        document.selectSegment(1, 3, 1, 3 + c.selected);
        const QString before = document.getText();
        const qsizetype shown = dialogs.messages().size();
        type(host.control, c.key);
        EXPECT_EQ(document.getText() == before, !c.taken);
        EXPECT_EQ(dialogs.messages().size() - shown, c.taken ? 0 : 1);
        EXPECT_LE(document.textSize().characters, kLimits.characters);
        EXPECT_EQ(document.isSelected(), !c.taken);
    }
}
