// Document XML that comes in from outside (pasted, dropped, inserted by the host) and does not
// read whole changes nothing: the text stays as it was, with its undo history and its changed
// mark, and so does the selection it was to replace, whether the XML is no XML at all or
// breaks off behind its paragraphs.
#include "control_host.h"
#include "input_events.h"

#include "richtext/control/clipboard_text.h"
#include "richtext/model/ft_document.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

#include <gtest/gtest.h>

#include <functional>

using namespace input_events;

namespace {

struct XmlRoad {
    const char *name;
    bool inPlaceOfSelection;   // a drop puts the caret where it falls first
    std::function<void(VezevozadEzid &, const QByteArray &)> insert;
};

const XmlRoad kXmlRoads[] = {
    {"paste", true, [](VezevozadEzid &c, const QByteArray &xml) {
         auto *data = new QMimeData;
         data->setData(QLatin1String(clipboard_text::kDocumentXmlType), xml);
         QApplication::clipboard()->setMimeData(data);
         c.editPasteAction();
     }},
    {"drop", false, [](VezevozadEzid &c, const QByteArray &xml) {
         QMimeData data;
         data.setData(QLatin1String(clipboard_text::kDocumentXmlType), xml);
         dropBehindText(c, data);
     }},
    {"insertion by the host", true, [](VezevozadEzid &c, const QByteArray &xml) { c.insertXML(QString::fromUtf8(xml)); }},
};

// The document XML of two paragraphs, from another control.
QByteArray twoParagraphs()
{
    EditHost other;
    other.control->setText(QStringLiteral("Erster Absatz\rZweiter Absatz"));
    return other.control->getXML().toUtf8();
}

TEST(ControlMalformedXml, XmlThatDoesNotReadWholeChangesNothing)
{
    const QByteArray whole = twoParagraphs();
    const qsizetype end = whole.lastIndexOf("</root>");
    ASSERT_GT(end, 0);
    const struct {
        const char *name;
        QByteArray xml;
    } broken[] = {
        {"no XML", "kein XML"},
        {"cut off behind the paragraphs", whole.left(end)},
        {"more behind the root", whole + "<root/>"},
        {"an element left open", whole.left(whole.indexOf("</Paragraphs>")) + "<FTParagraph>" + whole.mid(whole.indexOf("</Paragraphs>"))},
    };
    for (const XmlRoad &road : kXmlRoads) {
        for (const auto &xml : broken) {
            SCOPED_TRACE(std::string(road.name) + ", " + xml.name);
            EditHost host;
            FTDocument &document = *host.control->getDoc();
            host.control->setText(QStringLiteral("Anfang\rEnde"));
            document.setInsertionPoint(1, 4, false);
            type(host.control, QStringLiteral("!"));
            document.selectSegment(FTInsertionOffset(&document, 0, 2, false), FTInsertionOffset(&document, 1, 2, false));
            const QString before = document.getXML();
            const QString undoBefore = host.control->getUndoManager()->getUndoName();
            const int changedBefore = host.textChanged;

            road.insert(*host.control, xml.xml);

            EXPECT_TRUE(document.getXML() == before);
            if (road.inPlaceOfSelection) {
                FTInsertionOffset start;
                FTInsertionOffset stop;
                document.getSelectionRange(start, stop);
                EXPECT_TRUE(document.isSelected());
                EXPECT_EQ(start.compare(FTInsertionOffset(&document, 0, 2, false)), 0);
                EXPECT_EQ(stop.compare(FTInsertionOffset(&document, 1, 2, false)), 0);
            }
            EXPECT_TRUE(host.control->isUndoActionAvailable());
            EXPECT_EQ(host.control->getUndoManager()->getUndoName(), undoBefore);
            EXPECT_EQ(host.textChanged, changedBefore);
        }
    }
}

} // namespace
