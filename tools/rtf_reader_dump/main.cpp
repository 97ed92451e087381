// The reading half of tools/compare-rtf-readers, built against each commit compared:
//   rtf_reader_dump read LIST [PART]   reads each input as RTF into a new document, whole or in
//                                      parts of PART bytes as a file's bytes are handed out,
//                                      and writes what the document holds (document_description.h);
//   rtf_reader_dump insert LIST        reads each input (RTF, or document XML when it begins with
//                                      an element) into several texts at their caret
//                                      (insertionDescription) and writes what each then holds;
//   rtf_reader_dump write LIST         reads each input (document XML when its name ends in
//                                      ".xml", else RTF) and writes the document's RTF.
// Each line of LIST is "<input>\t<output>". A line whose output (or "<output>.failed") is there
// already is passed over, so a run that ended early is taken up again behind the input it ended
// at. A reading that fails is described with its message; a document that cannot be written
// leaves "<output>.failed" with the message instead.
#include "document_description.h"

#include "platform/carried_fonts.h"
#include "richtext/model/ft_document.h"
#include "richtext/model/ft_insertion_offset.h"
#include "richtext/model/ft_insertion_point.h"
#include "richtext/model/rich_text_control.h"
#include "richtext/rtf/document_rtf.h"
#include "support/bytes_in_parts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>
#include <exception>
#include <memory>

namespace {

// A new document on a control of its own, its caret in one empty paragraph.
struct NewDocument {
    RichTextControl control;
    std::unique_ptr<FTDocument> document = std::make_unique<FTDocument>(&control, QColor(255, 255, 255));

    NewDocument()
    {
        control.setDoc(document.get());
        document->addNewParagraph(nullptr);
        document->getInsertionPoint()->setInsertionPoint(0, 0, false, false);
    }
};

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot open " + path.toStdString());
    return file.readAll();
}

// Writes the file, making its folder first.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush())
        throw std::runtime_error("cannot write " + path.toStdString());
}

QByteArray readingDescription(const QString &input, qsizetype part)
{
    NewDocument made;
    QByteArray failure;
    try {
        const QByteArray bytes = fileBytes(input);
        if (part > 0) {
            BytesInParts parts(bytes, part);
            made.document->setRTF(parts);
        } else {
            made.document->setRTF(bytes);
        }
    } catch (const std::exception &error) {
        failure = QByteArray("reading failed: ") + error.what() + '\n';
    }
    return failure + describeDocument(*made.document).toUtf8();
}

// Each file is also read into text that stands around the caret: in a run, between runs of two
// styles, at a paragraph's start with one in front, in front of and behind a tab, in front of
// a picture.
struct Surrounding {
    const char *name;
    QByteArray rtf;
    int paragraph;
    int offset;
    bool picture;
};

const Surrounding surroundings[] = {
    {"in a run", "vornach\\par Absatz\\par", 0, 3, false},
    {"between styles", "{\\b fett}nach{\\i kursiv}\\par", 0, 4, false},
    {"at a second paragraph's start", "vornach\\par {\\i Absatz}\\par", 1, 0, false},
    {"in front of a tab", "a\\tab b\\par", 0, 1, false},
    {"behind a tab", "a\\tab {\\b b}\\par", 0, 2, false},
    {"in front of a picture", "ab\\par", 0, 1, true},
};

// Document XML begins with its first element; RTF with a brace.
bool isDocumentXml(const QByteArray &bytes)
{
    return bytes.trimmed().startsWith('<') || bytes.startsWith("\xEF\xBB\xBF<");
}

QByteArray insertionDescription(const QString &input)
{
    const QByteArray bytes = fileBytes(input);
    QByteArray description;
    for (const Surrounding &around : surroundings) {
        NewDocument made;
        FTDocument &document = *made.document;
        document.setRTF("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 " + around.rtf + "}");
        document.setInsertionPoint(around.paragraph, around.offset, false);
        if (around.picture) {
            QImage picture(3, 2, QImage::Format_RGB32);
            picture.fill(Qt::blue);
            document.insertPicture(picture);
            document.setInsertionPoint(around.paragraph, around.offset, false);
        }
        description += QByteArray("=== read ") + around.name + '\n';
        try {
            if (isDocumentXml(bytes))
                document.insertXml(QString::fromUtf8(bytes), false, false);
            else
                document.insertRtfString(bytes);
        } catch (const std::exception &error) {
            description += QByteArray("reading failed: ") + error.what() + '\n';
        }
        const FTInsertionOffset caret = document.getInsertionOffset();
        description += QByteArray("caret ") + QByteArray::number(caret.paragraph) + ' '
                       + QByteArray::number(caret.offset) + '\n' + describeDocument(document).toUtf8();
    }
    return description;
}

QByteArray writtenRtf(const QString &input)
{
    NewDocument made;
    if (input.endsWith(QLatin1String(".xml")))
        made.document->setXML(fileBytes(input));
    else
        made.document->setRTF(fileBytes(input));
    return made.document->getRTF();
}

int run(const QString &mode, const QString &list, qsizetype part)
{
    const QList<QByteArray> lines = fileBytes(list).split('\n');
    for (const QByteArray &line : lines) {
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() != 2)
            continue;
        const QString input = QString::fromUtf8(fields[0]);
        const QString output = QString::fromUtf8(fields[1]);
        if (QFile::exists(output) || QFile::exists(output + QLatin1String(".failed")))
            continue;
        if (mode == QLatin1String("read")) {
            writeFile(output, readingDescription(input, part));
            continue;
        }
        if (mode == QLatin1String("insert")) {
            writeFile(output, insertionDescription(input));
            continue;
        }
        try {
            const QByteArray rtf = writtenRtf(input);
            writeFile(output, rtf);
        } catch (const std::exception &error) {
            writeFile(output + QLatin1String(".failed"), QByteArray(error.what()) + '\n');
        }
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    platform::prepareCarriedFonts();
    QGuiApplication application(argc, argv);
    platform::registerCarriedFonts();
    registerRtfConversion();
    const QStringList arguments = QCoreApplication::arguments();
    const QStringList modes{QStringLiteral("read"), QStringLiteral("insert"), QStringLiteral("write")};
    const bool known = (arguments.size() == 3 || (arguments.size() == 4 && arguments[1] == QLatin1String("read")))
                       && modes.contains(arguments[1]);
    if (!known) {
        std::fprintf(stderr, "usage: rtf_reader_dump read LIST [PART] | rtf_reader_dump insert LIST | rtf_reader_dump write LIST\n");
        return 2;
    }
    try {
        return run(arguments[1], arguments[2], arguments.size() == 4 ? arguments[3].toLongLong() : 0);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "rtf_reader_dump: %s\n", error.what());
        return 1;
    }
}
