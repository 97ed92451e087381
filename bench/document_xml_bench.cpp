// The program's own document XML beside the RTF of the same text, each read and written in
// the same iteration: the text of about 10,000 pages (140,000 paragraphs of a school notice,
// 14 to a page, a word of each bold) in the editing control.
// - OpenXml10000Pages: the XML read from its file into the control as "Öffnen" of the kept
//   copy and "Text laden" of an .xml file read it (the file's bytes taken as that road takes
//   them, a part at a time, within the editor's limits, the control's updates held back),
//   beside the RTF file of the same text read the same way (`rtf_s`). The time is that of the
//   reading, up to the text held in the control: its pages, the same on both sides, are left
//   out. Reports `xml_s`, `time_ratio` (goal: 1.5 or less), the processor time each took
//   (`xml_cpu_s`, `rtf_cpu_s`, `cpu_ratio`: the figure that holds on a machine busy with other
//   work), the most resident memory each reading took above what the process held before it
//   (`xml_mb`, `rtf_mb`, the memory freed before given back first) and `memory_ratio` (goal:
//   1.2 or less), and the files' sizes.
// - OpenXmlAtTheParagraphsLimit, OpenXmlAtTheCharactersLimit: the same for the kept copy of a
//   text at one of its limits, as it is offered after a crash: 2,097,152 one-letter lines, and
//   1,048,576 lines of 59 letters (one iteration each).
// - SaveXml10000Pages: the text saved as document XML to a file beside its RTF save; the same
//   counters (goals: 1.5 and 1.2).
// - OpenXmlBeyondTheLimits: the text three times over (more characters than a text holds), as
//   XML, read until it is refused (`refused_s`, `refused_mb`, `file_mb`: the reading stops at
//   the limit); OpenXmlJunk: 256 MB of bytes that are no XML, named .xml, refused.

#include "editor/editor_files.h"
#include "platform/freed_memory.h"
#include "platform/text_size.h"
#include "richtext/control/text_file_bytes.h"
#include "richtext/control/vezevozad_ezid.h"
#include "richtext/model/ft_document.h"
#include "richtext/model/ft_paragraph.h"
#include "support/floor.h"
#include "support/peak_memory.h"

#include <QFile>
#include <QWidget>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

#include <sys/resource.h>

namespace {

const QString kBody = QStringLiteral(
    "Die Neigungskurse des Jahrgangs beginnen in der zweiten Schulwoche. Jede Schülerin und jeder "
    "Schüler wählt einen Kurs; die Listen hängen im Foyer aus und werden nach den Herbstferien "
    "noch einmal geprüft. Änderungen meldet bitte das Sekretariat bis zum Freitag.");
constexpr int kParagraphs = 10'000 * 14;

// A control in a window of its own, shown.
struct Control {
    QWidget window;
    VezevozadEzid *control = new VezevozadEzid(&window);

    Control()
    {
        window.resize(900, 700);
        control->setGeometry(0, 0, 900, 700);
        control->setDefaultFont(QStringLiteral("Arial"));
        control->setDefaultFontSize(11);
        window.show();
    }
    FTDocument &doc() const { return *control->getDoc(); }
};

struct Texts {
    QByteArray rtf;
    QByteArray xml;
};

// The text of the RTF body as the control writes it in RTF and as document XML.
Texts textsOf(const QByteArray &body)
{
    Control c;
    c.doc().setRTF("{\\rtf1\\ansi\\ansicpg1252\\uc0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs22 " + body + "}");
    return Texts{c.doc().getRTFPieces().join(), c.doc().getXMLUtf8()};
}

const Texts &texts()
{
    static const Texts made = [] {
        QByteArray body;
        for (int i = 0; i < kParagraphs; ++i)
            body += "{\\b Hinweis} " + kBody.toLatin1() + "\\par ";
        return textsOf(body);
    }();
    return made;
}

// Reads the bytes within the editor's limits; false when they are refused.
bool readWithin(Control &into, const std::function<void(FTDocument &)> &read)
{
    try {
        const FTDocument::ReadingLimits within(into.doc(), platform::TextLimits);
        read(into.doc());
        within.check();
        return true;
    } catch (const platform::TextBeyondLimits &) {
        return false;
    }
}

struct Measured {
    double seconds = 0;
    double cpuSeconds = 0;
    double mb = 0;
};

// The processor time the process has used so far.
double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

Measured measured(const std::function<void()> &work)
{
    Measured m;
    const double cpuBefore = cpuSeconds();
    m.mb = bench::peakResidentMbAbove([&] { m.seconds = bench::secondsOf(work); });
    m.cpuSeconds = cpuSeconds() - cpuBefore;
    return m;
}

void report(benchmark::State &state, const char *ours, const Measured &xml, const char *peer, const Measured &rtf,
            const Texts &source = texts())
{
    state.counters[std::string(ours) + "_s"] = xml.seconds;
    state.counters[std::string(peer) + "_s"] = rtf.seconds;
    state.counters["time_ratio"] = xml.seconds / rtf.seconds;
    state.counters[std::string(ours) + "_cpu_s"] = xml.cpuSeconds;
    state.counters[std::string(peer) + "_cpu_s"] = rtf.cpuSeconds;
    state.counters["cpu_ratio"] = xml.cpuSeconds / rtf.cpuSeconds;
    state.counters[std::string(ours) + "_mb"] = xml.mb;
    state.counters[std::string(peer) + "_mb"] = rtf.mb;
    state.counters["memory_ratio"] = rtf.mb > 0 ? xml.mb / rtf.mb : 0;
    state.counters["xml_file_mb"] = double(source.xml.size()) / (1 << 20);
    state.counters["rtf_file_mb"] = double(source.rtf.size()) / (1 << 20);
}

// Reads the file into the control as "Text laden" and the kept copy's "Öffnen" read it: its
// bytes taken as that road takes them, then read within the editor's limits into the control,
// its updates held back; false when it is refused.
bool readFileWithin(Control &into, const QString &path)
{
    platform::TextRefusal refusal = platform::TextRefusal::None;
    qint64 limit = 0;
    const std::unique_ptr<platform::ByteSource> bytes = TextFileBytes::read(path, refusal, limit);
    if (!bytes)
        return false;
    const bool inhibited = into.control->setInhibitUpdates(true);
    const bool read = readWithin(into, [&](FTDocument &) {
        editorfiles::setContent(*into.control, path, *bytes, platform::Encoding::Utf8);
    });
    into.control->setInhibitUpdates(inhibited);
    return read;
}

// The file read into a control of its own, measured from the memory freed before given back.
Measured openedFile(benchmark::State &state, const QString &path, qint64 paragraphs)
{
    platform::returnFreedMemory();
    Control c;
    bool read = false;
    const Measured m = measured([&] { read = readFileWithin(c, path); });
    if (!read || c.doc().getParagraphCount() < paragraphs)
        state.SkipWithError("the file did not read whole");
    return m;
}

// Reads the XML and the RTF of the same text from their files, each into a control of its own.
void openBeside(benchmark::State &state, const Texts &source, qint64 paragraphs)
{
    QTemporaryDir dir;
    const QString rtfPath = dir.filePath(QStringLiteral("text.rtf"));
    const QString xmlPath = dir.filePath(QStringLiteral("text.xml"));
    QFile rtfFile(rtfPath);
    QFile xmlFile(xmlPath);
    if (!rtfFile.open(QIODevice::WriteOnly) || rtfFile.write(source.rtf) != source.rtf.size() || !xmlFile.open(QIODevice::WriteOnly)
        || xmlFile.write(source.xml) != source.xml.size()) {
        state.SkipWithError("the files could not be written");
        return;
    }
    rtfFile.close();
    xmlFile.close();
    for (auto _ : state) {
        const Measured rtf = openedFile(state, rtfPath, paragraphs);
        const Measured xml = openedFile(state, xmlPath, paragraphs);
        state.SetIterationTime(xml.seconds);
        report(state, "xml", xml, "rtf", rtf, source);
    }
}

void openXml(benchmark::State &state)
{
    openBeside(state, texts(), kParagraphs);
}

void openXmlAtTheParagraphsLimit(benchmark::State &state)
{
    const Texts source = textsOf(QByteArray("a\\par ").repeated(platform::TextLimits.paragraphs - 1) + "a");
    openBeside(state, source, platform::TextLimits.paragraphs);
}

void openXmlAtTheCharactersLimit(benchmark::State &state)
{
    const QByteArray line = QByteArray(59, 'a') + "\\par ";
    const Texts source = textsOf(line.repeated(1'048'575) + QByteArray(59, 'a'));
    openBeside(state, source, 1'048'576);
}

void saveXml(benchmark::State &state)
{
    Control c;
    c.doc().setRTF(texts().rtf);
    QTemporaryDir dir;
    for (auto _ : state) {
        const Measured rtf = measured([&] { editorfiles::saveRtf(c.doc(), dir.filePath(QStringLiteral("t.rtf"))); });
        const Measured xml = measured([&] { editorfiles::saveDocumentXml(c.doc(), dir.filePath(QStringLiteral("t.xml"))); });
        state.SetIterationTime(xml.seconds);
        report(state, "xml", xml, "rtf", rtf);
    }
}

void refused(benchmark::State &state, const QByteArray &bytes)
{
    for (auto _ : state) {
        Control c;
        bool read = true;
        const Measured m = measured([&] {
            try {
                read = readWithin(c, [&](FTDocument &d) { d.setXML(bytes); });
            } catch (const DocumentXmlError &) {
                read = false;
            }
        });
        if (read)
            state.SkipWithError("read whole");
        state.SetIterationTime(m.seconds);
        state.counters["refused_s"] = m.seconds;
        state.counters["refused_mb"] = m.mb;
        state.counters["file_mb"] = double(bytes.size()) / (1 << 20);
    }
}

void openXmlBeyondTheLimits(benchmark::State &state)
{
    const QByteArray &xml = texts().xml;
    const qsizetype from = xml.indexOf("<Paragraphs>") + qstrlen("<Paragraphs>");
    const qsizetype to = xml.indexOf("</Paragraphs>");
    refused(state, xml.left(from) + xml.mid(from, to - from).repeated(3) + xml.mid(to));
}

void openXmlJunk(benchmark::State &state)
{
    refused(state, QByteArray(256 << 20, '\x01'));
}

const bool registered = [] {
    benchmark::RegisterBenchmark("OpenXml10000Pages", openXml)->UseManualTime()->Iterations(2)->Unit(benchmark::kSecond);
    benchmark::RegisterBenchmark("OpenXmlAtTheParagraphsLimit", openXmlAtTheParagraphsLimit)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
    benchmark::RegisterBenchmark("OpenXmlAtTheCharactersLimit", openXmlAtTheCharactersLimit)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
    benchmark::RegisterBenchmark("SaveXml10000Pages", saveXml)->UseManualTime()->Iterations(2)->Unit(benchmark::kSecond);
    benchmark::RegisterBenchmark("OpenXmlBeyondTheLimits", openXmlBeyondTheLimits)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
    benchmark::RegisterBenchmark("OpenXmlJunk", openXmlJunk)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
    return true;
}();

} // namespace
