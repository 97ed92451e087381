// Every road that adds to a text counts what it adds as a paste does: a page break, a picture
// pasted, dropped or put in by the host, an object, the conversion to plain text. Beyond the
// limits it is refused with the paste's message and leaves the text as it was; within them it
// is taken, and the text then opens again from its RTF and its document XML. A text exactly at
// its limits opens again from each of its files, its plain text too.
#include "control_host.h"
#include "input_events.h"

#include "richtext/model/ft_document.h"
#include "richtext/model/ft_picture.h"
#include "richtext/undo/ruz_undo_manager.h"

#include "platform/dialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace input_events;

namespace {

QImage smallPicture()
{
    QImage picture(8, 8, QImage::Format_ARGB32);
    picture.fill(Qt::darkGreen);
    return picture;
}

// A text of three paragraphs in a font of a name shorter than the default font's and a fourth
// holding a picture alone; the caret inside the first word.
struct FourParagraphs : EditHost {
    explicit FourParagraphs(const platform::TextSize &limits = platform::TextLimits)
    {
        control->setText(QStringLiteral("Ein Absatz\rzwei\rdrei\r"));
        FTDocument &document = *control->getDoc();
        document.setInsertionPoint(3, 0, false);
        control->insertPicture(smallPicture());
        document.selectSegment(0, 0, 2, 4);
        control->changeFont(QStringLiteral("Sym"));
        document.deselectAll();
        document.setInsertionPoint(0, 3, false);
        control->setTextLimits(limits);
        control->getUndoManager()->clear();
    }
};

struct Road {
    const char *name;
    std::function<void(VezevozadEzid &)> add;
};

const Road kRoads[] = {
    {"a page break", [](VezevozadEzid &c) { c.insertPageBreak(); }},
    {"a pasted picture",
     [](VezevozadEzid &c) {
         QApplication::clipboard()->setImage(smallPicture());
         c.editPasteAction();
     }},
    {"a dropped picture",
     [](VezevozadEzid &c) {
         QMimeData data;
         data.setImageData(smallPicture());
         dropBehindText(c, data);
     }},
    {"the host's picture", [](VezevozadEzid &c) { c.insertPicture(smallPicture()); }},
    {"the host's object",
     [](VezevozadEzid &c) { c.insertObject(std::make_shared<FTPicture>(&c, smallPicture(), true, false)); }},
    {"the conversion to plain text", [](VezevozadEzid &c) { c.convertToPlainText(); }},
};

platform::TextSize largest(const platform::TextSize &a, const platform::TextSize &b)
{
    return {std::max(a.characters, b.characters), std::max(a.paragraphs, b.paragraphs), std::max(a.runs, b.runs),
            std::max(a.items, b.items)};
}

// The text saved as RTF and as document XML opens again within the limits, the same text.
void expectOpenedAgain(const FTDocument &document, const platform::TextSize &limits)
{
    for (const bool rtf : {true, false}) {
        SCOPED_TRACE(rtf ? "RTF" : "document XML");
        EditHost other;
        FTDocument &read = *other.control->getDoc();
        const FTDocument::ReadingLimits within(read, limits);
        EXPECT_NO_THROW({
            if (rtf)
                read.setRTF(document.getRTF());
            else
                read.setXML(document.getXML().toUtf8());
            within.check();
        });
        EXPECT_TRUE(read.getText() == document.getText());
    }
}

} // namespace

// Each road, at limits that hold the text only as it was, is refused with one message naming
// a limit, the text unchanged and nothing to undo; at limits that hold what it makes, it is
// taken, and the text opens again from its files within those limits.
TEST(ControlAddingRoads, EachRoadIsRefusedBeyondTheLimitsAndTakenWithin)
{
    platform::ScriptedDialogService dialogs;
    for (const Road &road : kRoads) {
        SCOPED_TRACE(road.name);
        platform::TextSize before;
        platform::TextSize after;
        {
            FourParagraphs unlimited;
            before = unlimited.control->getDoc()->textSize();
            road.add(*unlimited.control);
            after = unlimited.control->getDoc()->textSize();
        }
        ASSERT_NE(largest(before, after), before) << "the road adds nothing to count";
        {
            FourParagraphs host(before);
            FTDocument &document = *host.control->getDoc();
            const QString xml = document.getXML();
            const qsizetype shown = dialogs.messages().size();
            const int changes = host.textChanged;
            road.add(*host.control);
            EXPECT_TRUE(document.getXML() == xml);
            EXPECT_EQ(host.textChanged, changes);
            EXPECT_FALSE(host.control->isUndoActionAvailable());
            const QStringList told = dialogs.messages().mid(shown);
            EXPECT_EQ(told.size(), 1);
            for (const QString &message : told)
                EXPECT_TRUE(message.startsWith(QStringLiteral("Der Text wird nicht eingefügt: Ein Text hält bis ")))
                    << message.toStdString();
        }
        const platform::TextSize limits = largest(before, after);
        FourParagraphs host(limits);
        const qsizetype shown = dialogs.messages().size();
        road.add(*host.control);
        EXPECT_EQ(dialogs.messages().size(), shown);
        EXPECT_EQ(host.control->getDoc()->textSize(), after);
        expectOpenedAgain(*host.control->getDoc(), limits);
    }
}

// A conversion to plain text refused beyond the limits leaves the text as the user had it: its
// steps to undo and to redo and its selection; taken, it ends the undo history as a new
// content does.
TEST(ControlAddingRoads, ARefusedConversionToPlainTextLeavesUndoRedoAndSelectionAsTheyWere)
{
    platform::ScriptedDialogService dialogs;
    FourParagraphs host;
    VezevozadEzid &control = *host.control;
    FTDocument &document = *control.getDoc();
    const QString text = document.getText();
    type(&control, QStringLiteral("ab"));   // a step to undo
    document.selectSegment(1, 0, 1, 4);
    control.changeFont(QStringLiteral("Sym2"));
    const QString changed = document.getXML();
    control.editUndoAction();   // one to redo
    const QString xml = document.getXML();
    document.selectSegment(0, 1, 2, 2);
    FTInsertionOffset start;
    FTInsertionOffset end;
    document.getSelectionRange(start, end);
    control.setTextLimits(document.textSize());

    EXPECT_FALSE(control.convertToPlainText());
    ASSERT_EQ(control.getDoc(), &document);
    EXPECT_TRUE(document.getXML() == xml);
    FTInsertionOffset startAfter;
    FTInsertionOffset endAfter;
    document.getSelectionRange(startAfter, endAfter);
    EXPECT_EQ(startAfter, start);
    EXPECT_EQ(endAfter, end);
    ASSERT_TRUE(control.isRedoActionAvailable());
    control.editRedoAction();
    EXPECT_TRUE(document.getXML() == changed);
    control.editUndoAction();
    control.editUndoAction();
    EXPECT_EQ(document.getText(), text);

    control.setTextLimits(platform::TextLimits);
    EXPECT_TRUE(control.convertToPlainText());
    EXPECT_FALSE(control.isUndoActionAvailable());
    EXPECT_FALSE(control.isRedoActionAvailable());
}

// A text exactly at its limits, saved as RTF, as document XML and as plain text, opens again
// within them: a paragraph led by a tab, pictures (each a blank in the plain text), a paragraph
// ending with a picture, an empty paragraph.
TEST(ControlAddingRoads, ATextAtItsLimitsOpensAgainFromEachOfItsFiles)
{
    platform::ScriptedDialogService dialogs;
    struct Form {
        const char *name;
        std::function<QByteArray(const FTDocument &)> save;
        std::function<void(FTDocument &, const QByteArray &)> read;
    };
    const Form forms[] = {
        {"RTF", [](const FTDocument &d) { return d.getRTF(); }, [](FTDocument &d, const QByteArray &b) { d.setRTF(b); }},
        {"document XML", [](const FTDocument &d) { return d.getXML().toUtf8(); },
         [](FTDocument &d, const QByteArray &b) { d.setXML(b); }},
        {"plain text", [](const FTDocument &d) { return d.getText().toUtf8(); },
         [](FTDocument &d, const QByteArray &b) { d.setText(QString::fromUtf8(b)); }},
    };
    EditHost host;
    FTDocument &document = *host.control->getDoc();
    host.control->setText(QStringLiteral("\tEin Absatz\r\rEnde"));
    document.setInsertionPoint(0, 0, false);
    host.control->insertPicture(smallPicture());
    document.setInsertionPoint(2, 4, false);
    host.control->insertPicture(smallPicture());
    host.control->getDoc()->setInsertionPoint(0, 1, false);
    type(host.control, QStringLiteral("\b"));   // the paragraph is led by the tab again
    const platform::TextSize limits = document.textSize();
    for (const Form &form : forms) {
        SCOPED_TRACE(form.name);
        EditHost other;
        FTDocument &read = *other.control->getDoc();
        const FTDocument::ReadingLimits within(read, limits);
        EXPECT_NO_THROW({
            form.read(read, form.save(document));
            within.check();
        });
        EXPECT_TRUE(read.getText() == document.getText());
    }
}
