// RTF from another program pasted into a text: a paragraph that names the words of a document's
// header (a path, a share) comes in as it was written, with the paragraphs around it.
#include "control_host.h"

#include "richtext/control/clipboard_text.h"
#include "richtext/model/ft_document.h"
#include "support/rtf_header_words.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

#include <gtest/gtest.h>

TEST(RtfWordsPaste, APastedParagraphNamingAHeaderWordComesInAsWritten)
{
    for (const char *word : kRtfHeaderWords) {
        SCOPED_TRACE(word);
        const QByteArray escaped = QByteArray(word).replace("\\", "\\\\");
        const QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Calibri;}}"
                               "{\\*\\generator Schreibprogramm 10.0}\\viewkind4\\uc1 \\pard\\f0\\fs22 Pfad C:\\\\"
            + escaped + "\\\\main.css\\par {\\f0 \\\\\\\\server\\\\" + escaped + "\\\\daten}\\par Zweite Zeile\\par}";
        EditHost host;
        auto *data = new QMimeData;
        data->setData(QLatin1String(clipboard_text::kRtfType), rtf);
        QApplication::clipboard()->setMimeData(data);
        host.control->editPasteAction();
        const QString name = QString::fromLatin1(word);
        EXPECT_EQ(host.control->getDoc()->getText(), QStringLiteral("Pfad C:\\") + name + QStringLiteral("\\main.css\r\\\\server\\")
                                                          + name + QStringLiteral("\\daten\rZweite Zeile\r"));
    }
}
