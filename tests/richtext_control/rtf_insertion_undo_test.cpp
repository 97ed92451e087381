#include "control_host.h"
#include "input_events.h"

#include "richtext/control/clipboard_text.h"
#include "richtext/model/ft_document.h"

#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>

using namespace input_events;

namespace {

// Dragged in and dropped where the caret stands.
void dropAtCaret(VezevozadEzid &control, const QMimeData &data)
{
    control.update(true, true);
    const QPoint at = control.caretRectangle().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&control, &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&control, &drop);
}

QMimeData *rtfData(const QByteArray &rtf)
{
    auto *data = new QMimeData;
    data->setData(QLatin1String(clipboard_text::kRtfType), rtf);
    return data;
}

// The ways RTF comes into the text at the caret.
struct RtfRoad {
    const char *name;
    std::function<void(VezevozadEzid &, const QByteArray &)> insert;
};

const RtfRoad kRtfRoads[] = {
    {"pasted",
     [](VezevozadEzid &control, const QByteArray &rtf) {
         QApplication::clipboard()->setMimeData(rtfData(rtf));
         control.editPasteAction();
     }},
    {"dropped",
     [](VezevozadEzid &control, const QByteArray &rtf) {
         const std::unique_ptr<QMimeData> data(rtfData(rtf));
         dropAtCaret(control, *data);
     }},
    {"dropped as a file",
     [](VezevozadEzid &control, const QByteArray &rtf) {
         QTemporaryDir folder;
         QFile file(folder.filePath(QStringLiteral("Seite.rtf")));
         ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         file.write(rtf);
         file.close();
         QMimeData data;
         data.setUrls({QUrl::fromLocalFile(file.fileName())});
         dropAtCaret(control, data);
     }},
};

} // namespace

// RTF that begins with a page break, put in by each road at each place of a text: an undo gives
// back the text before exactly, a redo the text after, again and again.
TEST(ControlRtfInsertionUndo, InsertionsBeginningWithAPageBreakUndoAndRedoExactly)
{
    const QByteArray head = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 ";
    const struct {
        const char *name;
        QByteArray rtf;
    } clips[] = {
        {"a page break alone", head + "\\page}"},
        {"a page break and text", head + "\\page eins}"},
        {"a page break and paragraphs", head + "\\page \\pard eins\\par \\pard zwei}"},
        {"a paragraph end and a page break", head + "\\par\\page eins}"},
        {"a paragraph that starts a page", head + "\\pagebb eins\\par zwei}"},
    };
    const struct {
        const char *name;
        int paragraph;
        int offset;
    } places[] = {
        {"the text's start", 0, 0},         {"a paragraph's start", 1, 0}, {"a paragraph's middle", 1, 2},
        {"a paragraph's end", 1, 4},        {"the text's end", 2, 4},
    };
    for (const RtfRoad &road : kRtfRoads) {
        for (const auto &clip : clips) {
            for (const auto &place : places) {
                SCOPED_TRACE(std::string(clip.name) + " " + road.name + " at " + place.name);
                EditHost host;
                type(host.control, QStringLiteral("Eins\rZwei\rEnde"));
                host.control->getDoc()->setInsertionPoint(place.paragraph, place.offset, true);
                const QString before = host.control->getXML();
                road.insert(*host.control, clip.rtf);
                const QString after = host.control->getXML();
                ASSERT_NE(after, before);
                for (int round = 0; round < 2; ++round) {
                    host.control->editUndoAction();
                    EXPECT_EQ(host.control->getXML(), before) << text(host.control).toStdString();
                    host.control->editRedoAction();
                    EXPECT_EQ(host.control->getXML(), after) << text(host.control).toStdString();
                }
            }
        }
    }
}

// RTF with hidden text and paragraph formats of its own, put in by each road in front of,
// inside and behind a centred paragraph: an undo gives back the text before exactly, its
// paragraph formats with it and without the hidden text; a redo the text after.
TEST(ControlRtfInsertionUndo, HiddenTextAndParagraphFormatsUndoAndRedoExactly)
{
    const QByteArray head = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 ";
    const QByteArray clips[] = {
        head + "{\\v a}eins{\\v b}\\par\\pard\\qr zwei{\\v c}\\par\\pard\\qj {\\v d}drei}",
        head + "\\qr eins{\\v a}}",
        head + "{\\v a}\\par\\pard\\ql {\\v b}}",
    };
    const int places[] = {0, 2, 5};
    for (const RtfRoad &road : kRtfRoads) {
        for (const QByteArray &clip : clips) {
            for (const int offset : places) {
                SCOPED_TRACE(std::string(road.name) + " at " + std::to_string(offset) + ": " + clip.toStdString());
                EditHost host;
                host.control->setRTF(head + "Vorne\\par\\qc Mitte\\par\\pard Hinten}");
                host.control->getDoc()->setInsertionPoint(1, offset, true);
                const QString before = host.control->getXML();
                road.insert(*host.control, clip);
                const QString after = host.control->getXML();
                ASSERT_TRUE(after.contains(QStringLiteral("FTHiddenText")));
                for (int round = 0; round < 2; ++round) {
                    host.control->editUndoAction();
                    EXPECT_EQ(host.control->getXML(), before);
                    host.control->editRedoAction();
                    EXPECT_EQ(host.control->getXML(), after);
                }
            }
        }
    }
}


// A text put in place of another (a file opened, a text set) takes nothing of the text before
// with it: neither its selection nor its caret. A paste, an undo and a redo there act on the
// new text alone.
TEST(ControlRtfInsertionUndo, ATextSetInPlaceOfASelectedOneIsPastedIntoAsItStands)
{
    const QByteArray head = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 ";
    const std::function<void(VezevozadEzid &)> replacements[] = {
        [](VezevozadEzid &control) { control.setText(QString()); },
        [&head](VezevozadEzid &control) { control.setRTF(head + "Neu\\par}"); },
    };
    for (const auto &replace : replacements) {
        EditHost host;
        host.control->setRTF(head + QByteArray("Zeile\\par ").repeated(200) + "}");
        host.control->selectAll();
        ASSERT_TRUE(host.control->getDoc()->isSelected());
        replace(*host.control);
        EXPECT_FALSE(host.control->getDoc()->isSelected());
        const QString before = host.control->getXML();
        QApplication::clipboard()->setMimeData(rtfData(head + "b\\par c}"));
        host.control->editPasteAction();
        const QString after = host.control->getXML();
        EXPECT_TRUE(text(host.control).startsWith(QStringLiteral("b|c"))) << text(host.control).toStdString();
        host.control->editUndoAction();
        EXPECT_EQ(host.control->getXML(), before);
        host.control->editRedoAction();
        EXPECT_EQ(host.control->getXML(), after);
    }
}
