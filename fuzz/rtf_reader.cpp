// Fuzz target: RTF read into a rich-text document (preprocessing, header tables, body,
// pictures), then written back as RTF and read again, and written as plain text and XML.
#include "richtext/model/ft_document.h"
#include "richtext/model/ft_insertion_point.h"
#include "richtext/model/rich_text_control.h"
#include "richtext/rtf/document_rtf.h"
#include "richtext/rtf/document_xml.h"

#include <QGuiApplication>

#include <cstddef>
#include <cstdint>

namespace {

void ensureRtfApplication()
{
    static int argc = 1;
    static char name[] = "rtf_reader";
    static char *argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static QGuiApplication app(argc, argv);
    }
}

// Reads the bytes as RTF into a fresh document and writes it out in every form.
void readRtf(const QByteArray &bytes)
{
    RichTextControl control;
    FTDocument document(&control, QColor(255, 255, 255));
    control.setDoc(&document);
    document.addNewParagraph(nullptr);
    document.getInsertionPoint()->setInsertionPoint(0, 0, false, false);
    setRTF(document, bytes);
    const QString rtf = getRTF(document);
    (void)getText(document);
    (void)getXML(document);
    // What was written reads again; inserted in the middle of the text as pasted RTF.
    document.getInsertionPoint()->setInsertionPoint(0, 1, false, false);
    insertRtfString(document, rtf.toLatin1());
}

} // namespace

#ifndef VELORIN_FUZZ_REPLAY
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ensureRtfApplication();
    readRtf(QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));
    return 0;
}
#endif
