// A text takes text up to what the editor reads back when it is saved: a paste, drop or
// insertion that would take its files' text past the limit is refused with one message, and a
// text just within the limit, saved as RTF or document XML, is read again.
#include "control_host.h"
#include "input_events.h"

#include "richtext/control/clipboard_text.h"
#include "richtext/control/text_file_bytes.h"
#include "richtext/model/file_text_bytes.h"
#include "richtext/model/ft_document.h"

#include "platform/dialogs.h"
#include "platform/input_limits.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace input_events;

namespace {

void putOnClipboard(const char *type, const QByteArray &bytes)
{
    auto *data = new QMimeData;
    data->setData(QLatin1String(type), bytes);
    QApplication::clipboard()->setMimeData(data);
}


// A control whose text takes, in its files as written, within one paragraph of the limit.
struct NearTheLimit : EditHost {
    NearTheLimit()
    {
        FTDocument &document = *control->getDoc();
        const QString paragraph = QString(999, u'ж') + u'\r';   // a character that takes the most
        const qint64 each = FileTextBytes::ofPlainTextAtCaret(document, paragraph);
        while (room() >= 2 * each)
            document.insertString(paragraph.repeated(int(room() / each) - 1), nullptr);
    }
    // The room left, in the measure of the text's files.
    qint64 room() const { return platform::limits::EditorFileBytes - FileTextBytes::writtenAtMost(*control->getDoc()); }
};

// The text saved as RTF and as document XML is read again within the limit.
void expectReadAgain(VezevozadEzid &control)
{
    QTemporaryDir folder;
    for (const auto &[name, bytes] : {std::pair{"Brief.rtf", control.getDoc()->getRTF()},
                                      std::pair{"Brief.xml", control.getXML().toUtf8()}}) {
        SCOPED_TRACE(name);
        QFile file(folder.filePath(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        platform::TextRefusal refusal = platform::TextRefusal::None;
        qint64 limit = 0;
        EXPECT_TRUE(TextFileBytes::read(file.fileName(), refusal, limit).has_value());
    }
}

} // namespace

TEST(ControlTextRoom, TextBeyondWhatATextHoldsIsRefusedWithOneMessageAndTheRestIsReadAgain)
{
    NearTheLimit host;
    platform::ScriptedDialogService dialogs;
    ASSERT_GT(host.room(), 0);
    ASSERT_LT(host.room(), 2 * FileTextBytes::ofPlainTextAtCaret(*host.control->getDoc(), QString(1000, u'ж')));
    // Text whose characters alone pass the room left, in each form it comes in.
    const QString beyond(int(host.room() / 4), u'ж');
    EditHost other;
    other.control->setText(beyond);
    const QByteArray rtf = other.control->getDoc()->getRTF();
    const QByteArray xml = other.control->getXML().toUtf8();
    struct Case {
        const char *name;
        std::function<void(VezevozadEzid &)> insert;
    };
    const Case cases[] = {
        {"paste of plain text", [&](VezevozadEzid &c) {
             QApplication::clipboard()->setText(beyond);
             c.editPasteAction();
         }},
        {"paste of RTF", [&](VezevozadEzid &c) {
             putOnClipboard(clipboard_text::kRtfType, rtf);
             c.editPasteAction();
         }},
        {"paste of document XML", [&](VezevozadEzid &c) {
             putOnClipboard(clipboard_text::kDocumentXmlType, xml);
             c.editPasteAction();
         }},
        {"drop of plain text", [&](VezevozadEzid &c) {
             QMimeData data;
             data.setText(beyond);
             dropBehindText(c, data);
         }},
        {"drop of RTF", [&](VezevozadEzid &c) {
             QMimeData data;
             data.setData(QLatin1String(clipboard_text::kRtfType), rtf);
             dropBehindText(c, data);
         }},
        {"insertion of plain text", [&](VezevozadEzid &c) { c.insertText(beyond); }},
        {"insertion of RTF", [&](VezevozadEzid &c) { c.insertRTF(rtf); }},
        {"insertion of document XML", [&](VezevozadEzid &c) { c.insertXML(QString::fromUtf8(xml)); }},
    };
    const QString before = host.control->getDoc()->getText();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const qsizetype shown = dialogs.messages().size();
        c.insert(*host.control);
        EXPECT_TRUE(host.control->getDoc()->getText() == before);
        EXPECT_EQ(dialogs.messages().mid(shown),
                  QStringList{QStringLiteral("Der Text wird nicht eingefügt: Ein Text hält in seiner Datei bis 50 MB, die Daten "
                                             "seiner Bilder nicht mitgezählt. | Mit mehr Text könnte der gesicherte Text nicht "
                                             "wieder geöffnet werden.")});
    }
    // What fits is taken, and the text saved is read again.
    QApplication::clipboard()->setText(QStringLiteral("Grüße"));
    host.control->editPasteAction();
    EXPECT_TRUE(host.control->getDoc()->getText().contains(QStringLiteral("Grüße")));
    EXPECT_EQ(dialogs.messages().size(), qsizetype(std::size(cases)));
    expectReadAgain(*host.control);
}

// A text the count puts beyond the limit, while its files take far less, takes a paste: many
// short paragraphs in a font with a long name, which the count charges at every run and RTF
// names once.
TEST(ControlTextRoom, PasteIntoATextCountedBeyondTheLimitButWrittenWithinItIsTakenAndUndone)
{
    EditHost host;
    platform::ScriptedDialogService dialogs;
    FTDocument &document = *host.control->getDoc();
    document.setRTF("{\\rtf1\\ansi{\\fonttbl{\\f0 " + QByteArray(250, 'F') + ";}}\\f0 "
                    + QByteArray("Zeile\\par ").repeated(15000) + "}");
    ASSERT_GT(FileTextBytes::atMost(document), platform::limits::EditorFileBytes);
    ASSERT_LT(FileTextBytes::writtenAtMost(document), platform::limits::EditorFileBytes / 4);
    const QString text = document.getText();
    const QByteArray rtf = document.getRTF();
    QApplication::clipboard()->setText(QStringLiteral("Eingefügt\r").repeated(50));
    host.control->editPasteAction();
    EXPECT_EQ(dialogs.messages(), QStringList{});
    EXPECT_EQ(document.getText().count(QStringLiteral("Eingefügt")), 50);
    expectReadAgain(*host.control);
    host.control->editUndoAction();
    EXPECT_TRUE(document.getText() == text);
    EXPECT_TRUE(document.getRTF() == rtf);
}
