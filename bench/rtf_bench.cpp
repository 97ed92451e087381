// Reading RTF into a document and writing it back, for generated real-world-like RTF of
// 1 MB and 10 MB (stylesheet, tables, pictures, Unicode, code-page escapes) and for every
// file named in VELORIN_RTF_FILES (separated by ":"), one case per file named after it.
// Reading is timed beside `unrtf --text` on the same file (when installed).

#include "richtext/rtf/rtf_utilities.h"
#include "support/rtf_support.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A word processor's file of about the given size: header tables, then paragraphs of
// German text with escapes and Unicode, bold and coloured runs, a table every 20
// paragraphs and a picture every 200.
QByteArray generatedRtf(qsizetype bytes)
{
    QByteArray rtf =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
        "{\\f1\\froman\\fcharset0 Times New Roman;}{\\f2\\fnil\\fcharset2 Symbol;}{\\f3\\fswiss\\fcharset238 Arial CE;}}\r\n"
        "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green77\\blue187;\\red0\\green128\\blue0;}\r\n"
        "{\\stylesheet{\\ql \\li0\\ri0\\widctlpar\\f1\\fs24 \\snext0 Normal;}{\\s1\\qc\\sb240\\sa60\\keepn\\b\\f0\\fs32 "
        "\\sbasedon0 \\snext0 heading 1;}{\\*\\cs10 \\additive Default Paragraph Font;}}\r\n"
        "{\\*\\generator Velorin bench}{\\info{\\title Neigungskurse}{\\author Sekretariat}}\r\n"
        "\\paperw11906\\paperh16838\\margl1417\\margr1417\\margt1417\\margb1134 \\viewkind1\\uc1\r\n";
    QImage image(120, 80, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::blue);
    for (int i = 0; i < 80; i += 4)
        painter.drawLine(0, i, 119, 79 - i);
    painter.end();
    const QByteArray picture = "{\\*\\shppict{\\pict{\\*\\picprop\\shplid1025}\\picscalex100\\picscaley100\\picw120\\pich80"
                               "\\picwgoal1800\\pichgoal1200\\pngblip\r\n"
        + RTFUtilities::binaryToHex(RTFUtilities::pictureToPNGString(image)) + "}}{\\nonshppict{\\pict\\wmetafile8 0100}}";
    const QByteArray paragraph =
        "\\pard\\plain \\ltrpar\\ql \\li0\\ri0\\sa120\\sl276\\slmult1\\widctlpar\\f1\\fs24\\lang1031 Die "
        "Neigungskurse des Jahrgangs beginnen in der zweiten Schulwoche. {\\b\\cf2 Jede Sch\\'fclerin} und jeder "
        "Sch\\'fcler w\\'e4hlt einen Kurs; die Listen h\\'e4ngen im Foyer aus \\u8211\\'96 {\\i gepr\\'fcft} "
        "\\u8222\\'84nach den Herbstferien\\u8220\\'93.\\tab {\\f3 \\'b9\\'e6} \\u1055?\\u1088?\\u1080?\\par\r\n";
    const QByteArray table =
        "\\trowd \\trgaph108\\trleft-108\\cellx3000\\cellx6000\\cellx9000\\pard\\intbl Kurs\\cell Lehrkraft\\cell "
        "Raum\\cell\\row\\trowd \\trgaph108\\cellx3000\\cellx6000\\cellx9000\\pard\\intbl Chor\\cell Frau "
        "M\\'fcller\\cell A 1.04\\cell\\row\r\n";
    const QByteArray heading = "\\pard\\plain \\s1\\qc\\sb240\\sa60\\keepn\\b\\f0\\fs32 Kapitel\\par\r\n";
    for (int n = 0; rtf.size() < bytes; ++n) {
        if (n % 20 == 0)
            rtf += heading + table;
        if (n % 200 == 0)
            rtf += picture;
        rtf += paragraph;
    }
    return rtf + "}";
}

QByteArray generated(qsizetype megabytes)
{
    static QHash<qsizetype, QByteArray> cache;
    if (!cache.contains(megabytes))
        cache.insert(megabytes, generatedRtf(megabytes * 1024 * 1024));
    return cache.value(megabytes);
}

void readInto(benchmark::State &state, const QByteArray &rtf)
{
    bench::timeReadingAgainstUnrtf(state, rtf);
    state.SetBytesProcessed(state.iterations() * rtf.size());
}

void writeFrom(benchmark::State &state, const QByteArray &rtf)
{
    bench::RtfTarget target;
    target.document->setRTF(rtf);
    for (auto _ : state) {
        const QByteArray written = target.document->getRTF();
        benchmark::DoNotOptimize(written.size());
    }
    state.SetBytesProcessed(state.iterations() * rtf.size());
}

void ReadRtf_1MB(benchmark::State &state) { readInto(state, generated(1)); }
void ReadRtf_10MB(benchmark::State &state) { readInto(state, generated(10)); }
void WriteRtf_1MB(benchmark::State &state) { writeFrom(state, generated(1)); }
void WriteRtf_10MB(benchmark::State &state) { writeFrom(state, generated(10)); }

BENCHMARK(ReadRtf_1MB)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(ReadRtf_10MB)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
BENCHMARK(WriteRtf_1MB)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteRtf_10MB)->Unit(benchmark::kMillisecond)->Iterations(3);

// One reading and one writing case per file of VELORIN_RTF_FILES.
const bool filesRegistered = [] {
    const QStringList paths = qEnvironmentVariable("VELORIN_RTF_FILES").split(u':', Qt::SkipEmptyParts);
    for (const QString &path : paths) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray rtf = file.readAll();
        const std::string name = QFileInfo(path).fileName().toStdString();
        benchmark::RegisterBenchmark(("ReadRtf_" + name).c_str(), [rtf](benchmark::State &state) { readInto(state, rtf); })
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime();
        benchmark::RegisterBenchmark(("WriteRtf_" + name).c_str(), [rtf](benchmark::State &state) { writeFrom(state, rtf); })
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

} // namespace
