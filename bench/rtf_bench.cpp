// Reading RTF into a document and writing it back, for generated real-world-like RTF of
// 1 MB and 10 MB (stylesheet, tables, pictures, Unicode, code-page escapes), for the same
// text with a run in a font of another character set in every paragraph (`CharsetRuns`:
// unrtf sets up its converter for every such run), for documents of 10 to 10,000 pages
// written beside reading them, and for every file named in VELORIN_RTF_FILES (separated by
// ":"), one case per file named after it. Reading is timed beside `unrtf --text` on the same
// file (when installed). Picture-heavy files (slides with ten pictures, a letter with one
// photo) are timed as the user waits for them, beside the same peer (which writes every
// picture to disk): the file opened in the editor window and its first page drawn, the
// pictures on it decoded (`OpenRtfSlides`, `OpenRtfLetterWithPhoto`); so is a text of 10,000
// pages without pictures (`OpenRtf10000Pages`, read from its file a part at a time). Every case
// beside unrtf reports the CPU time of both too (see rtf_support.h): to compare this program
// with a build of another version of it, run both on the same machine by turns.

#include "editor/test_window.h"
#include "richtext/control/vezevozad_ezid.h"
#include "richtext/rtf/rtf_utilities.h"
#include "support/editor_opening.h"
#include "support/floor.h"
#include "support/rtf_support.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The header a word processor writes: font, colour and style tables, information, page.
const QByteArray header =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
    "{\\f1\\froman\\fcharset0 Times New Roman;}{\\f2\\fnil\\fcharset2 Symbol;}{\\f3\\fswiss\\fcharset238 Arial CE;}}\r\n"
    "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green77\\blue187;\\red0\\green128\\blue0;}\r\n"
    "{\\stylesheet{\\ql \\li0\\ri0\\widctlpar\\f1\\fs24 \\snext0 Normal;}{\\s1\\qc\\sb240\\sa60\\keepn\\b\\f0\\fs32 "
    "\\sbasedon0 \\snext0 heading 1;}{\\*\\cs10 \\additive Default Paragraph Font;}}\r\n"
    "{\\*\\generator Velorin bench}{\\info{\\title Neigungskurse}{\\author Sekretariat}}\r\n"
    "\\paperw11906\\paperh16838\\margl1417\\margr1417\\margt1417\\margb1134 \\viewkind1\\uc1\r\n";

// A paragraph of German text with escapes and Unicode, bold, italic and coloured runs and a
// tab; `otherCharset` puts a run in the font of character set 238 into it.
QByteArray textParagraph(bool otherCharset)
{
    return "\\pard\\plain \\ltrpar\\ql \\li0\\ri0\\sa120\\sl276\\slmult1\\widctlpar\\f1\\fs24\\lang1031 Die "
           "Neigungskurse des Jahrgangs beginnen in der zweiten Schulwoche. {\\b\\cf2 Jede Sch\\'fclerin} und jeder "
           "Sch\\'fcler w\\'e4hlt einen Kurs; die Listen h\\'e4ngen im Foyer aus \\u8211\\'96 {\\i gepr\\'fcft} "
           "\\u8222\\'84nach den Herbstferien\\u8220\\'93.\\tab "
        + QByteArray(otherCharset ? "{\\f3 \\'b9\\'e6}" : "{\\f0 Raum}")
        + " \\u1055?\\u1088?\\u1080?\\par\r\n";
}

// A picture group as Word writes it: the picture, then a metafile copy for older readers.
QByteArray pictureGroup(const QByteArray &blip, const QImage &image, const QByteArray &data)
{
    const QByteArray width = QByteArray::number(image.width());
    const QByteArray height = QByteArray::number(image.height());
    return "{\\*\\shppict{\\pict{\\*\\picprop\\shplid1025}\\picscalex100\\picscaley100\\picw" + width + "\\pich"
        + height + "\\picwgoal" + QByteArray::number(image.width() * 15) + "\\pichgoal"
        + QByteArray::number(image.height() * 15) + blip + "\r\n" + RTFUtilities::binaryToHex(data)
        + "}}{\\nonshppict{\\pict\\wmetafile8 0100}}";
}

// A word processor's file of about the given size: header tables, then paragraphs of
// German text with escapes and Unicode, bold and coloured runs, a table every 20
// paragraphs and a picture every 200.
QByteArray generatedRtf(qsizetype bytes, bool otherCharset)
{
    QByteArray rtf = header;
    QImage image(120, 80, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::blue);
    for (int i = 0; i < 80; i += 4)
        painter.drawLine(0, i, 119, 79 - i);
    painter.end();
    const QByteArray picture = pictureGroup("\\pngblip", image, RTFUtilities::pictureToPNGString(image));
    const QByteArray paragraph = textParagraph(otherCharset);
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

QByteArray generated(qsizetype megabytes, bool otherCharset)
{
    static QHash<std::pair<qsizetype, bool>, QByteArray> cache;
    const std::pair key(megabytes, otherCharset);
    if (!cache.contains(key))
        cache.insert(key, generatedRtf(megabytes * 1024 * 1024, otherCharset));
    return cache.value(key);
}

// A photo-like picture: soft gradients with grain, so JPEG compresses it as it does photos
// (about 75 KB at 800 x 600); the same picture for the same seed.
QImage photo(int width, int height, quint32 seed)
{
    QRandomGenerator random(seed);
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int grain = int(random.bounded(24));
            line[x] = qRgb((x * 255 / width + grain) % 256, (y * 200 / height + grain) % 256,
                           ((x + y) * 128 / (width + height) + 64 + grain) % 256);
        }
    }
    return image;
}

// A diagram as slides show them: coloured bars on white, saved as PNG.
QImage diagram(int width, int height, int bars)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (int i = 0; i < bars; ++i) {
        painter.fillRect(20 + i * (width - 40) / bars, height - 20 - (i + 1) * (height - 40) / bars,
                         (width - 40) / bars - 10, (i + 1) * (height - 40) / bars, QColor::fromHsv(i * 40 % 360, 200, 220));
    }
    painter.end();
    return image;
}

QByteArray jpegPicture(const QImage &image)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 85);
    return pictureGroup("\\jpegblip", image, data);
}

// Slides saved as RTF: ten slides, each a title, three points and a picture (photos and
// diagrams by turns), a page break between them.
QByteArray slides()
{
    QByteArray rtf = header;
    for (int slide = 0; slide < 10; ++slide) {
        rtf += "\\pard\\plain \\s1\\qc\\sb240\\sa60\\keepn\\b\\f0\\fs32 Folie " + QByteArray::number(slide + 1)
            + ": Neigungskurse\\par\r\n";
        for (int point = 0; point < 3; ++point)
            rtf += "\\pard\\plain \\fi-360\\li720\\f1\\fs28 \\u8226\\'95\\tab Kurswahl bis Freitag, R\\'e4ume im Foyer\\par\r\n";
        rtf += "\\pard\\plain \\qc\\f1\\fs24 ";
        rtf += slide % 2 == 0 ? jpegPicture(photo(640, 480, quint32(slide)))
                              : pictureGroup("\\pngblip", diagram(640, 480, 3 + slide % 5),
                                             RTFUtilities::pictureToPNGString(diagram(640, 480, 3 + slide % 5)));
        rtf += "\\par\\page\r\n";
    }
    return rtf + "}";
}

// A letter with one photo: address, date, subject, a page of text and the photo.
QByteArray letter()
{
    QByteArray rtf = header;
    rtf += "\\pard\\plain \\f1\\fs24 Gymnasium am Stadtpark\\line Sekretariat\\line Parkstra\\'dfe 12\\par\r\n"
           "\\pard\\qr 14. Oktober\\par\r\n\\pard\\plain \\b\\f1\\fs24 Betreff: Projektwoche\\b0\\par\r\n";
    for (int i = 0; i < 12; ++i)
        rtf += textParagraph(false);
    rtf += "\\pard\\plain \\qc\\f1\\fs24 " + jpegPicture(photo(800, 600, 7)) + "\\par\r\n";
    rtf += "\\pard\\plain \\f1\\fs24 Mit freundlichen Gr\\'fc\\'dfen\\par\r\n";
    return rtf + "}";
}

// A document of `pages` pages of 14 text paragraphs each (as many as a page of our layout
// holds), read from RTF.
const QByteArray &rtfOfPages(int pages)
{
    static QHash<int, QByteArray> cache;
    if (!cache.contains(pages)) {
        QByteArray rtf = header;
        const QByteArray paragraph = textParagraph(false);
        rtf.reserve(rtf.size() + qsizetype(pages) * 14 * paragraph.size() + 1);
        for (int i = 0; i < pages * 14; ++i)
            rtf += paragraph;
        cache.insert(pages, rtf + "}");
    }
    return cache[pages];
}

void readInto(benchmark::State &state, const QByteArray &rtf,
              const std::optional<platform::TextSize> &limits = std::nullopt)
{
    bench::timeReadingAgainstUnrtf(state, rtf, limits);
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

void ReadRtf_1MB(benchmark::State &state) { readInto(state, generated(1, false)); }
void ReadRtf_10MB(benchmark::State &state) { readInto(state, generated(10, false)); }
// Read within the limits of a text, as the editor reads a file: counted as it is read.
void ReadRtfWithinLimits_1MB(benchmark::State &state) { readInto(state, generated(1, false), platform::TextLimits); }
void ReadRtfCharsetRuns_1MB(benchmark::State &state) { readInto(state, generated(1, true)); }
// The file opened in the editor window with its first page drawn; the window emptied after
// each, outside the clocks, so every opening finds it as the first did.
void openInEditor(benchmark::State &state, const QByteArray &rtf)
{
    const QString path = bench::temporaryFile(rtf, QStringLiteral("rtf"));
    bench::editorWindow();   // the window is open before the user opens a file
    bench::timeAgainstUnrtf(state, rtf, [&] { bench::openInEditor(path); }, bench::emptyEditorWindow);
    state.SetBytesProcessed(state.iterations() * rtf.size());
}

void OpenRtfSlides(benchmark::State &state) { openInEditor(state, slides()); }
void OpenRtfLetterWithPhoto(benchmark::State &state) { openInEditor(state, letter()); }
void OpenRtf10000Pages(benchmark::State &state) { openInEditor(state, rtfOfPages(10000)); }
void WriteRtf_1MB(benchmark::State &state) { writeFrom(state, generated(1, false)); }
void WriteRtf_10MB(benchmark::State &state) { writeFrom(state, generated(10, false)); }

BENCHMARK(ReadRtf_1MB)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(ReadRtf_10MB)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
BENCHMARK(ReadRtfWithinLimits_1MB)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(ReadRtfCharsetRuns_1MB)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(OpenRtfSlides)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(OpenRtfLetterWithPhoto)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(OpenRtf10000Pages)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
BENCHMARK(WriteRtf_1MB)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteRtf_10MB)->Unit(benchmark::kMillisecond)->Iterations(3);

// Saving a document of n pages, timed beside reading the same RTF into a new document:
// `floor_ratio` is saving's time over reading's; `MB_per_s` counts the RTF written.
void writePages(benchmark::State &state, int pages)
{
    const QByteArray &rtf = rtfOfPages(pages);
    bench::RtfTarget target;
    target.document->setRTF(rtf);
    qsizetype written = 0;
    std::unique_ptr<bench::RtfTarget> readBack;
    double seconds = 0;
    bench::timeAgainstFloor(
        state,
        [&] {
            seconds += bench::secondsOf([&] { written = target.document->getRTF().size(); });
        },
        [&] {
            readBack = std::make_unique<bench::RtfTarget>();
            readBack->document->setRTF(rtf);
        },
        [&] { readBack.reset(); });
    state.counters["MB_per_s"] = seconds > 0 ? double(written) * double(state.iterations()) / seconds / 1e6 : 0;
    state.counters["written_MB"] = double(written) / 1e6;
}

const bool pagesRegistered = [] {
    for (int pages : {10, 100, 1000, 10000}) {
        benchmark::RegisterBenchmark(("WriteRtf" + std::to_string(pages) + "Pages").c_str(),
                                     [pages](benchmark::State &state) { writePages(state, pages); })
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime();
    }
    return true;
}();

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
