// Texts holding large pictures, opened in the editor window: saving them as document XML,
// Ctrl+A, Ctrl+C, and Ctrl+A, Delete (with the screen redrawn), each beside its RTF twin, the
// RTF save of the same text, timed in the same iteration (`floor_ratio` = our time over the
// RTF save's). Each case reports the most resident memory the work took above what the
// program held before it, `peak_mb`, and `goal_met` (1 when the work took under 1 s and under
// 100 MB), and the number of pictures the text holds (`pictures`). The texts, generated here:
// - ClaimedJpeg: a 1.4 KB RTF whose JPEG claims 8000 x 8000 pixels;
// - FourPngs: four 8000 x 8000 PNGs (about 60 KB);
// - HundredPictures: 100 pictures of 2000 x 2000 (2.3 MB of RTF).

#include "editor/editor_files.h"
#include "editor/test_window.h"
#include "richtext/control/vezevozad_ezid.h"
#include "richtext/model/ft_document.h"
#include "richtext/rtf/rtf_utilities.h"
#include "support/editor_opening.h"
#include "support/floor.h"
#include "support/hostile_files.h"
#include "support/peak_memory.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <functional>
#include <map>

namespace {

QByteArray rtfWithPictures(const QList<QByteArray> &groups)
{
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs24 ";
    for (int i = 0; i < groups.size(); ++i)
        rtf += "Bild " + QByteArray::number(i + 1) + "\\par " + groups[i] + "\\par ";
    return rtf + "}";
}

QByteArray pictureGroup(const char *blip, const QByteArray &bytes)
{
    return QByteArray("{\\pict") + blip + ' ' + RTFUtilities::binaryToHex(bytes) + '}';
}

// A PNG of the size with diagonal stripes: a bilevel drawing, as a scanned page is.
QByteArray stripedPng(QSize size, int spacing)
{
    QImage image(size, QImage::Format_Mono);
    image.fill(1);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::color0, 3));
    for (int x = -size.height(); x < size.width(); x += spacing)
        painter.drawLine(x, 0, x + size.height(), size.height());
    painter.end();
    return RTFUtilities::pictureToPNGString(image);
}

// A diagram as slides show it: coloured bars on white.
QByteArray diagramPng(QSize size, int bars)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    const int width = size.width() - 40;
    for (int i = 0; i < bars; ++i) {
        const int height = (i + 1) * (size.height() - 40) / bars;
        painter.fillRect(20 + i * width / bars, size.height() - 20 - height, width / bars - 10, height,
                         QColor::fromHsv(i * 40 % 360, 200, 220));
    }
    painter.end();
    return RTFUtilities::pictureToPNGString(image);
}

QByteArray claimedJpeg()
{
    return rtfWithPictures({pictureGroup("\\jpegblip", hostile::jpegClaiming(QSize(8000, 8000)))});
}

QByteArray fourPngs()
{
    QList<QByteArray> groups;
    for (int i = 0; i < 4; ++i)
        groups << pictureGroup("\\pngblip", stripedPng(QSize(8000, 8000), 40 + 20 * i));
    return rtfWithPictures(groups);
}

QByteArray hundredPictures()
{
    QList<QByteArray> variants;
    for (int bars = 3; bars < 13; ++bars)
        variants << pictureGroup("\\pngblip", diagramPng(QSize(2000, 2000), bars));
    QList<QByteArray> groups;
    for (int i = 0; i < 100; ++i)
        groups << variants[i % variants.size()];
    return rtfWithPictures(groups);
}

void press(QWidget *widget, int key)
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// The work on the text, and what takes it back outside the clock.
struct Work {
    std::function<void(VezevozadEzid &)> run;
    std::function<void(VezevozadEzid &)> undo;
};

void timeBesideRtfSave(benchmark::State &state, const QByteArray &rtf, const Work &work)
{
    const QString file = bench::temporaryFile(rtf, QStringLiteral("rtf"));
    const QString rtfOut = bench::temporaryFile(QByteArray(), QStringLiteral("rtf"));
    TestWindow &window = bench::openInEditor(file);
    VezevozadEzid &control = *window.TestDisplay();
    FTDocument &document = *control.getDoc();
    double peak = 0;
    double slowest = 0;
    bench::timeAgainstFloor(
        state,
        [&] {
            double seconds = 0;
            peak = std::max(peak, bench::peakResidentMbAbove([&] { seconds = bench::secondsOf([&] { work.run(control); }); }));
            slowest = std::max(slowest, seconds);
        },
        [&] { editorfiles::saveRtf(document, rtfOut); },
        [&] {
            if (work.undo)
                work.undo(control);
        });
    state.counters["peak_mb"] = peak;
    state.counters["pictures"] = double(document.getXML().count(QStringLiteral("<FTPicture ")));
    state.counters["goal_met"] = slowest < 1.0 && peak < 100.0 ? 1 : 0;
    state.SetBytesProcessed(state.iterations() * rtf.size());
    window.markDirty(false);
}

const Work kSaveXml{[](VezevozadEzid &control) {
                        static const QString path = bench::temporaryFile(QByteArray(), QStringLiteral("xml"));
                        editorfiles::saveDocumentXml(*control.getDoc(), path);
                    },
                    {}};
const Work kCopy{[](VezevozadEzid &control) {
                     control.selectAll();
                     control.editCopyAction();
                 },
                 {}};
const Work kDeleteAll{[](VezevozadEzid &control) {
                          control.selectAll();
                          press(&control, Qt::Key_Delete);
                          control.repaint();
                      },
                      [](VezevozadEzid &control) {
                          control.editUndoAction();
                          control.repaint();
                      }};

const bool registered = [] {
    const struct {
        const char *name;
        QByteArray (*make)();
    } texts[] = {{"ClaimedJpeg", claimedJpeg}, {"FourPngs", fourPngs}, {"HundredPictures", hundredPictures}};
    const struct {
        const char *name;
        const Work *work;
    } works[] = {{"SaveXml", &kSaveXml}, {"Copy", &kCopy}, {"DeleteAll", &kDeleteAll}};
    for (const auto &text : texts) {
        for (const auto &work : works) {
            benchmark::RegisterBenchmark((std::string(work.name) + "_" + text.name).c_str(),
                                         [make = text.make, w = work.work](benchmark::State &state) {
                                             static std::map<QByteArray (*)(), QByteArray> made;
                                             if (!made.contains(make))
                                                 made[make] = make();
                                             timeBesideRtfSave(state, made[make], *w);
                                         })
                ->Unit(benchmark::kMillisecond)
                ->Iterations(3)
                ->UseManualTime();
        }
    }
    return true;
}();

} // namespace
