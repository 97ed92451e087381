// Texts holding large pictures, opened in the editor window: saving them as document XML,
// Ctrl+A, Ctrl+C, and Ctrl+A, Delete (with the screen redrawn), each beside its RTF twin, the
// RTF save of the same text, timed in the same iteration (`floor_ratio` = our time over the
// RTF save's). Each case reports the most resident memory the work took above what the
// program held before it, `peak_mb`, and `goal_met` (1 when the work took under 1 s and under
// 100 MB), and the number of pictures the text holds (`pictures`). The texts, generated here:
// - ClaimedJpeg: a 1.4 KB RTF whose JPEG claims 8000 x 8000 pixels;
// - FourPngs: four 8000 x 8000 PNGs (about 60 KB);
// - HundredPictures: 100 pictures of 2000 x 2000 (2.3 MB of RTF).
//
// A two-page letter with three 20-megapixel photos (5472 x 3648 PNGs of grain, about 15 MB each,
// shown 6 cm wide), each case beside QTextEdit showing the same letter with the same photos as
// image resources (decoded as the letter is opened: given their bytes, QTextEdit would decode
// them again at every layout of their line) shown at the same size (cases named
// QTextEdit_<name>; both report `ratio`, our time over QTextEdit's):
// - PhotoLetterKeyToScreen: a key posted to the window, as the system delivers it, up to the end
//   of the paint that shows it (a letter, then Backspace; `median_ms`, `p90_ms`; goal: p90
//   within one 60 Hz frame, 16.7 ms, as PhotoLetterWithoutPhotosKeyToScreen, the same letter
//   without its photos).
// - PhotoLetterKeyBesidePhotoToScreen: the same keys typed right after the first photo, in
//   its line, whose repaint draws the photo.
// - PhotoLetterPasteToScreen: a photo copied from the letter, pasted with Ctrl+V on the first
//   page, up to the paint that shows it (goal: 0.5 s); the paste is undone with Ctrl+Z outside
//   the clock.
// - PhotoLetterPasteUndoToScreen: the same paste, outside the clock, undone with Ctrl+Z up to
//   the paint that shows the text as it was.
// - PhotoLetterSaveRtf: the letter saved as RTF (QTextEdit's: as OpenDocument, its own format
//   that keeps pictures; goal: 1 s).
// - PhotoLetterCopyAll: Ctrl+A, then Ctrl+C up to the clipboard holding the copy (goal: 1 s).
// - PhotoLetterOpen: the letter's RTF, its bytes already in memory, read as the window reads a
//   file, up to the end of the paint of its first page with its photos drawn (QTextEdit's: the
//   same text as HTML, its photos decoded from their bytes; goal: 1 s). Ours reports `text_ms`,
//   the time up to the paint that shows the text, `screen_photos_ms`, up to the one that shows
//   the photos of the first screen, and `photos_ms`, up to the one that shows all its photos.
// - PhotoLetterOpenKept: the same for the letter's kept text (document XML), opened as the
//   offer's "Öffnen" opens it.
//
// What a user waits for in "Text laden": the open dialog answered with the letter's RTF file on
// disk, up to the end of the paint of its first page with its photos drawn in the editor window,
// beside QTextEdit loading the same letter from an HTML file whose photos are files beside it
// (`text_ms`, `screen_photos_ms`, `photos_ms`, `file_mb`, `goal_met`: all photos drawn within
// 1 s), the letter with three 20-megapixel photos of grain as JPEGs (PhotoLetterTextLadenJpeg)
// and as PNGs of about 33 MB each (PhotoLetterTextLadenPng).
//
// The same letter saved as a file, in RTF and in document XML, opened by "Text laden" (the
// file read, its pictures counted, the text read into the window), beside the floor of reading
// the file's bytes alone, in the same iteration (PhotoLetterLoadRtf, PhotoLetterLoadXml):
// `peak_mb` and `floor_mb`, the most resident memory each took, `memory_ratio` = peak_mb over
// floor_mb (goal: near 1, the text held in about the file's size), `file_mb`, and the time's
// `floor_ratio`.

#include "editor/editor_files.h"
#include "editor/test_window.h"
#include "richtext/control/vezevozad_ezid.h"
#include "richtext/model/ft_document.h"
#include "richtext/model/ft_page.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/model/ft_picture.h"
#include "richtext/model/picture_decoding.h"
#include "platform/dialogs.h"
#include "platform/picture.h"
#include "richtext/rtf/rtf_utilities.h"
#include "support/clipboard_copy.h"
#include "support/editor_opening.h"
#include "support/floor.h"
#include "support/grain_photo.h"
#include "support/hostile_files.h"
#include "support/input_to_screen.h"
#include "support/peak_memory.h"
#include "support/peer_pair.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMimeData>
#include <QKeyEvent>
#include <QPainter>
#include <QTextDocumentWriter>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QUrl>
#include <benchmark/benchmark.h>

#include <chrono>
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

QByteArray grainPhotoPng(QSize size, quint32 seed)
{
    return platform::pictureToBytes(bench::grainPhoto(size, seed, 3), "PNG");
}

constexpr QSize kPhoto(5472, 3648);
constexpr int kPhotoWidthPoints = 170;   // 6 cm
constexpr int kPhotoHeightPoints = kPhotoWidthPoints * 3648 / 5472;

const QList<QByteArray> &photos()
{
    static const QList<QByteArray> made{grainPhotoPng(kPhoto, 1), grainPhotoPng(kPhoto, 2), grainPhotoPng(kPhoto, 3)};
    return made;
}

const QString kLetterText = QStringLiteral(
    "Liebe Eltern, die Klassenfahrt an die Ostsee ist vorbei, und wir möchten Ihnen mit einigen "
    "Bildern zeigen, wie die Woche verlaufen ist. Die Kinder haben am Strand gearbeitet, eine "
    "Fischerei besucht und am letzten Abend ein Fest am Lagerfeuer gefeiert.");

// The letter's text in RTF: letters beyond ASCII as "\'hh".
QByteArray rtfText(const QString &text)
{
    QByteArray rtf;
    for (const QChar c : text)
        rtf += c.unicode() < 128 ? QByteArray(1, char(c.unicode())) : "\\'" + QByteArray::number(c.unicode(), 16);
    return rtf;
}

// The letter: its paragraphs of text and, after every few, a photo of `photos` (in turn), as RTF
// (each photo in its RTF picture type `blip`), or as HTML naming the photos `sources` shown at
// `shown` pixels.
constexpr int kLetterParagraphs = 18;

bool photoFollows(int paragraph) { return paragraph % 6 == 2; }
constexpr int kFirstPhotoParagraph = 3;   // the paragraph holding the first photo

QByteArray photoLetterRtf(const QList<QByteArray> &photos, const char *blip = "\\pngblip")
{
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs22 ";
    for (int paragraph = 0; paragraph < kLetterParagraphs; ++paragraph) {
        rtf += rtfText(kLetterText) + "\\par ";
        if (!photos.isEmpty() && photoFollows(paragraph))
            rtf += QByteArray("{\\pict") + blip + "\\picwgoal" + QByteArray::number(kPhotoWidthPoints * 20) + "\\pichgoal"
                + QByteArray::number(kPhotoHeightPoints * 20) + ' '
                + RTFUtilities::binaryToHex(photos[paragraph / 6 % photos.size()]) + "}\\par ";
    }
    return rtf + "}";
}

QByteArray photoLetterRtf(bool withPhotos)
{
    return photoLetterRtf(withPhotos ? photos() : QList<QByteArray>());
}

QString photoLetterHtml(const QStringList &sources, QSize shown)
{
    QString html = QStringLiteral("<html><body>");
    for (int paragraph = 0; paragraph < kLetterParagraphs; ++paragraph) {
        html += QStringLiteral("<p>%1</p>").arg(kLetterText);
        if (!sources.isEmpty() && photoFollows(paragraph))
            html += QStringLiteral("<p><img src=\"%1\" width=\"%2\" height=\"%3\"></p>")
                        .arg(sources[paragraph / 6 % sources.size()])
                        .arg(shown.width())
                        .arg(shown.height());
    }
    return html + QStringLiteral("</body></html>");
}

QString photoLetterHtml(bool withPhotos, QSize shown)
{
    QStringList sources;
    for (int n = 0; withPhotos && n < photos().size(); ++n)
        sources << QStringLiteral("foto%1").arg(n);
    return photoLetterHtml(sources, shown);
}

// QTextEdit showing the letter as the editor window does, the photos given as their bytes.
struct PeerLetter {
    QTextEdit edit;
    bool withPhotos;
    QSize shown;

    PeerLetter(bool photosShown, QSize shownSize) : withPhotos(photosShown), shown(shownSize)
    {
        edit.resize(TestWindow::instance()->TestDisplay()->size());
        QFont font(QStringLiteral("Arial"));
        font.setPointSize(11);
        edit.setFont(font);
        edit.show();
        open();
    }

    // The letter read and its first page drawn.
    void open()
    {
        QTextDocument &document = *edit.document();
        document.clear();
        for (int n = 0; withPhotos && n < photos().size(); ++n) {
            document.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("foto%1").arg(n)),
                                 QImage::fromData(photos()[n]));
        }
        edit.setHtml(photoLetterHtml(withPhotos, shown));
        edit.viewport()->repaint();
    }
};

// The editor window with the letter opened from its RTF, the caret at the start of the text
// and the focus in it, beside the peer with the same letter.
struct LetterPair {
    QByteArray rtf;
    TestWindow *window = &bench::editorWindow();
    std::shared_ptr<PeerLetter> peer;

    explicit LetterPair(bool withPhotos) : rtf(photoLetterRtf(withPhotos))
    {
        open();
        peer = std::make_shared<PeerLetter>(withPhotos, shownPhotoSize());
        focusOnText();
    }

    VezevozadEzid &display() const { return *window->TestDisplay(); }

    // The RTF's bytes, already in memory, read as the window reads a file it opens, and the
    // first page drawn with its photos (the file itself: `letterTextLaden`).
    void open() const { openAs(QStringLiteral("brief.rtf"), rtf); }

    // The letter's file of the name read as the window reads it, and its first page drawn with
    // its photos.
    void openAs(const QString &name, const QByteArray &bytes) const
    {
        openBy([this, &name, &bytes] {
            platform::BytesInMemory source(bytes);
            editorfiles::setContent(display(), name, source, editorfiles::encodingOf(QString()));
            display().updateFull();
        });
    }

    // The letter read into the window by `read`, and its first page drawn with its photos: those
    // decoded on other threads are drawn when the last of them arrives. The seconds up to the
    // end of the paint that shows the text, up to the end of the one that shows the photos the
    // first screen holds, and up to the end of the one that shows them all go to `stages`.
    void openBy(const std::function<void()> &read) const
    {
        const auto start = std::chrono::steady_clock::now();
        const auto secondsSinceStart = [start] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        };
        read();
        display().repaint();
        const double text = secondsSinceStart();
        drawnOnceArrived([this] { return screenAwaitsPhotos(); });
        const double screen = secondsSinceStart();
        const PictureDecoding &decoding = display().getDoc()->pictureDecoding();
        drawnOnceArrived([&decoding] { return decoding.pending() > 0; });
        stages->add(text, screen, secondsSinceStart());
    }

    // The text read is drawn with the photos the first screen holds, as the user first sees it.
    void showFirstScreen() const
    {
        display().repaint();
        drawnOnceArrived([this] { return screenAwaitsPhotos(); });
    }

    // Once nothing is `waiting` any more (photos decoded on other threads), drawn again.
    void drawnOnceArrived(const std::function<bool()> &waiting) const
    {
        if (!waiting())
            return;
        while (waiting())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        display().updateDraw();
        display().repaint();
    }

    // Whether a picture the screen shows is still being decoded.
    bool screenAwaitsPhotos() const
    {
        FTDocument &document = *display().getDoc();
        const QRect screen = display().rect();
        for (int p = 0; p < document.getParagraphCount(); ++p) {
            FTParagraph *paragraph = document.getParagraph(p);
            for (int i = 0; i < paragraph->getItemCount(); ++i) {
                auto *picture = dynamic_cast<FTPicture *>(paragraph->getItem(i));
                FTPage *page = nullptr;
                int x = 0;
                int y = 0;
                if (!picture || !picture->isDecoding() || !display().findPictureCoordinates(picture, page, x, y) || !page)
                    continue;
                int displayX = 0;
                int displayY = 0;
                display().convertPageToDisplayCoordinates(page->getAbsolutePage(), x, y, displayX, displayY);
                const double scale = display().getDisplayScale();
                if (screen.intersects(QRect(displayX, displayY, int(picture->getWidth(scale, 0.0)) + 1,
                                            int(picture->getHeight(scale)) + 1)))
                    return true;
            }
        }
        return false;
    }

    // The stages of the openings timed, as counters: `text_ms`, `screen_photos_ms` and
    // `photos_ms`, the mean time up to the paint showing the text, up to the paint showing the
    // photos of the first screen, and up to the paint showing all its photos.
    struct Stages {
        double text = 0;
        double screen = 0;
        double photos = 0;
        int count = 0;

        void add(double textSeconds, double screenSeconds, double photosSeconds)
        {
            text += textSeconds;
            screen += screenSeconds;
            photos += photosSeconds;
            ++count;
        }

        void report(benchmark::State &state) const
        {
            if (count == 0)
                return;
            state.counters["text_ms"] = text * 1e3 / count;
            state.counters["screen_photos_ms"] = screen * 1e3 / count;
            state.counters["photos_ms"] = photos * 1e3 / count;
        }
    };
    std::shared_ptr<Stages> stages = std::make_shared<Stages>();

    // The pixels a photo takes on the screen in the editor window.
    QSize shownPhotoSize() const
    {
        const double scale = display().getDisplayScale();
        return QSize(int(kPhotoWidthPoints * scale), int(kPhotoHeightPoints * scale));
    }

    // The caret at `offset` in `paragraph` on both sides, and the focus in our text.
    void focusOnText(int paragraph = 0, int offset = 0) const
    {
        QTextCursor cursor(peer->edit.document()->findBlockByNumber(paragraph));
        cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::MoveAnchor, offset);
        peer->edit.setTextCursor(cursor);
        display().getDoc()->setInsertionPoint(paragraph, offset, true);
        display().update(true, true);
        window->activateWindow();
        display().setFocus();
        QApplication::processEvents();
    }
};

// Whether the editor window's paint shows the text as it stands: no redraw is still due.
std::function<bool()> showsTheText(const std::shared_ptr<LetterPair> &pair)
{
    VezevozadEzid *display = &pair->display();
    return [display] { return !display->updateFlag; };
}

// Inputs to both sides, each timed to the paint that shows it.
bench::Sides letterInputsToScreen(const std::shared_ptr<LetterPair> &pair, const std::vector<bench::Input> &ours,
                                  const std::vector<bench::Input> &peer)
{
    return bench::sidesOfInputs(ours, &pair->display(), showsTheText(pair), peer, pair->peer->edit.viewport(), pair);
}

// Keys typed at `offset` in `paragraph`.
bench::Sides letterKeyToScreen(bool withPhotos, int paragraph, int offset)
{
    auto pair = std::make_shared<LetterPair>(withPhotos);
    pair->focusOnText(paragraph, offset);
    QWidget *ours = &pair->display();
    QWidget *peer = &pair->peer->edit;
    return letterInputsToScreen(pair, {bench::letter(ours), bench::backspace(ours)},
                                {bench::letter(peer), bench::backspace(peer)});
}

// The first photo copied on either side, then pasted at the start of the text and the paste
// undone, only the paste or only the undo timed; each side finds its own copy on the clipboard
// (put there outside the clock).
bench::Sides letterPasteAndUndoToScreen(std::size_t timed)
{
    auto pair = std::make_shared<LetterPair>(true);
    FTDocument &document = *pair->display().getDoc();
    const int photoParagraph = kFirstPhotoParagraph;
    document.setSelectionRange(photoParagraph, 0, photoParagraph, 1);
    pair->display().editCopyAction();
    document.deselectAll();
    const auto oursCopy = bench::clipboardCopy();
    pair->focusOnText();
    QTextEdit &edit = pair->peer->edit;
    QTextCursor cursor(edit.document()->findBlockByNumber(photoParagraph));
    cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    edit.setTextCursor(cursor);
    edit.copy();
    const auto peerCopy = bench::clipboardCopy();
    edit.moveCursor(QTextCursor::Start);
    QWidget *ours = &pair->display();
    bench::Sides sides = bench::sidesOfOneTimedInput(
        timed, {bench::withControl(ours, Qt::Key_V), bench::withControl(ours, Qt::Key_Z)}, ours, showsTheText(pair),
        {bench::withControl(&edit, Qt::Key_V), bench::withControl(&edit, Qt::Key_Z)}, edit.viewport(), pair);
    sides.ours.prepare = [oursCopy, prepare = sides.ours.prepare] {
        bench::putOnClipboard(*oursCopy);
        prepare();
    };
    sides.peer.prepare = [peerCopy, prepare = sides.peer.prepare] {
        bench::putOnClipboard(*peerCopy);
        prepare();
    };
    return sides;
}

bench::Sides letterPasteToScreen() { return letterPasteAndUndoToScreen(0); }
bench::Sides letterPasteUndoToScreen() { return letterPasteAndUndoToScreen(1); }

bench::Sides letterSaveRtf()
{
    auto pair = std::make_shared<LetterPair>(true);
    const QString ours = bench::temporaryFile(QByteArray(), QStringLiteral("rtf"));
    const QString peer = bench::temporaryFile(QByteArray(), QStringLiteral("odt"));
    return {{[pair, ours] { editorfiles::saveRtf(*pair->display().getDoc(), ours); }, {}},
            {[pair, peer] { QTextDocumentWriter(peer, "ODF").write(pair->peer->edit.document()); }, {}}};
}

// The window of `widget` made the active one and `widget` given the focus, as a click on it
// does: the shortcuts of that window reach it.
void focusWindowOf(QWidget *widget)
{
    widget->window()->activateWindow();
    QApplication::setActiveWindow(widget->window());
    widget->setFocus();
    QCoreApplication::processEvents();
}

bench::Sides letterCopyAll()
{
    auto pair = std::make_shared<LetterPair>(true);
    const auto empty = [] {
        QApplication::clipboard()->clear();
        QCoreApplication::processEvents();
    };
    // Ctrl+A as the application's Edit menu answers it: the control's selectAll (the control
    // alone has no shortcut for it), QTextEdit's own.
    bench::Sides sides{{[pair] {
                            pair->display().selectAll();
                            bench::copyWithKeys(&pair->display());
                        },
                        empty},
                       {[pair] {
                            QTest::keyClick(&pair->peer->edit, Qt::Key_A, Qt::ControlModifier);
                            bench::copyWithKeys(&pair->peer->edit);
                        },
                        empty}};
    sides.ours.prepare = [pair] { focusWindowOf(&pair->display()); };
    sides.peer.prepare = [pair] { focusWindowOf(&pair->peer->edit); };
    return sides;
}

// The letter's file of the name opened on our side beside the peer's opening. Our side reports
// `text_ms` and `photos_ms` (QTextEdit shows the text and the photos in one paint: its case's time).
bench::Sides letterOpenAs(const std::shared_ptr<LetterPair> &pair, const QString &name, const QByteArray &bytes)
{
    bench::Sides sides{{[pair, name, bytes] { pair->openAs(name, bytes); }, [] { QApplication::processEvents(); }},
                       {[pair] { pair->peer->open(); }, [] { QApplication::processEvents(); }}};
    pair->stages = std::make_shared<LetterPair::Stages>();
    sides.ours.counters = [stages = pair->stages](benchmark::State &state) { stages->report(state); };
    return sides;
}

bench::Sides letterOpen()
{
    auto pair = std::make_shared<LetterPair>(true);
    return letterOpenAs(pair, QStringLiteral("brief.rtf"), pair->rtf);
}

// The letter's kept text (document XML, as the kept copy writes it) opened as "Öffnen" of the
// offer at the start opens it.
bench::Sides letterOpenKept()
{
    auto pair = std::make_shared<LetterPair>(true);
    return letterOpenAs(pair, QStringLiteral("kept.xml"), pair->display().getDoc()->getXML().toUtf8());
}

// The photos of a letter as files: their bytes, the RTF picture type that holds them and the
// files' suffix.
struct PhotoFiles {
    QList<QByteArray> bytes;
    const char *blip;
    const char *suffix;
};

// Three 20-megapixel photos of grain (about 33 MB each as PNG, 3 MB as JPEG), made once.
const PhotoFiles &grainPhotos(const char *format)
{
    static std::map<std::string, PhotoFiles> made;
    if (!made.contains(format)) {
        const bool png = std::string(format) == "PNG";
        PhotoFiles &files = made[format];
        files.blip = png ? "\\pngblip" : "\\jpegblip";
        files.suffix = png ? "png" : "jpg";
        for (quint32 seed = 1; seed <= 3; ++seed)
            files.bytes << platform::pictureToBytes(bench::grainPhoto(kPhoto, seed, 4), format, png ? -1 : 92);
    }
    return made[format];
}

// "Text laden" as the user meets it: the open dialog answered with the letter's RTF file (the
// photos in it), read into the editor window up to the first page drawn with its photos; beside
// QTextEdit loading the same letter from its HTML file, whose photos are files beside it (its
// document reads and decodes them as it lays out and draws the page). Both report `file_mb`,
// the size of our file, and ours `goal_met` (1 when the photos were drawn within 1 s).
bench::Sides letterTextLaden(const PhotoFiles &photos)
{
    auto pair = std::make_shared<LetterPair>(false);
    const QString letter = bench::temporaryFile(photoLetterRtf(photos.bytes, photos.blip), QStringLiteral("rtf"));
    QStringList sources;
    for (const QByteArray &photo : photos.bytes)
        sources << QUrl::fromLocalFile(bench::temporaryFile(photo, QLatin1String(photos.suffix))).toString();
    const QString html = bench::temporaryFile(photoLetterHtml(sources, pair->shownPhotoSize()).toUtf8(), QStringLiteral("html"));
    pair->stages = std::make_shared<LetterPair::Stages>();
    const double fileMb = double(QFileInfo(letter).size()) / (1024 * 1024);
    QTextEdit *edit = &pair->peer->edit;
    bench::Sides sides{{[pair, letter] {
                            pair->openBy([pair, letter] {
                                platform::ScriptedDialogService dialogs;
                                dialogs.answer(letter);
                                pair->window->StyledTextLaden_Action();
                            });
                        },
                        [pair] {
                            pair->display().setText(QString());
                            pair->window->markDirty(false);
                            QApplication::processEvents();
                        }},
                       {[edit, html] {
                            QFile file(html);
                            if (file.open(QIODevice::ReadOnly))
                                edit->setHtml(QString::fromUtf8(file.readAll()));
                            edit->viewport()->repaint();
                        },
                        [edit] {
                            edit->document()->clear();
                            QApplication::processEvents();
                        }}};
    sides.ours.counters = [stages = pair->stages, fileMb](benchmark::State &state) {
        stages->report(state);
        state.counters["file_mb"] = fileMb;
        state.counters["goal_met"] = stages->count > 0 && stages->photos / stages->count < 1.0 ? 1 : 0;
    };
    sides.peer.counters = [fileMb](benchmark::State &state) { state.counters["file_mb"] = fileMb; };
    return sides;
}

// "Text laden" of the photo letter over the same letter loaded before and changed, beside the
// same load into an empty window, each up to the first screen drawn with its photos.
bench::Sides letterTextLadenOverItself(const PhotoFiles &photos)
{
    auto pair = std::make_shared<LetterPair>(false);
    const QString letter = bench::temporaryFile(photoLetterRtf(photos.bytes, photos.blip), QStringLiteral("rtf"));
    // Its photos decoded, as a letter the user has worked on has them, and changed.
    return bench::textLadenOverAText(letter, {letter, true}, [pair] { pair->showFirstScreen(); });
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

// The letter as a file in the form of `suffix`, as the editor saves it.
QString savedPhotoLetter(const QString &suffix)
{
    static std::map<QString, QString> saved;
    if (!saved.contains(suffix)) {
        const QString path = bench::temporaryFile(QByteArray(), suffix);
        TestWindow &window = bench::editorWindow();
        platform::BytesInMemory letter(photoLetterRtf(true));
        editorfiles::setContent(*window.TestDisplay(), QStringLiteral("brief.rtf"), letter, platform::Encoding::Utf8);
        editorfiles::saveFormatted(*window.TestDisplay()->getDoc(), path);
        window.TestDisplay()->setText(QString());
        saved[suffix] = path;
    }
    return saved[suffix];
}

void loadBesideReadingTheBytes(benchmark::State &state, const QString &suffix)
{
    const QString path = savedPhotoLetter(suffix);
    TestWindow &window = bench::editorWindow();
    double peak = 0;
    double floorPeak = 0;
    bench::timeAgainstFloor(
        state,
        [&] { peak = std::max(peak, bench::peakResidentMbAbove([&] { window.loadFile(path); })); },
        [&] {
            floorPeak = std::max(floorPeak, bench::peakResidentMbAbove([&] {
                QFile file(path);
                if (file.open(QIODevice::ReadOnly))
                    benchmark::DoNotOptimize(file.readAll());
            }));
        },
        [&] {
            window.TestDisplay()->setText(QString());
            window.markDirty(false);
        });
    const double fileMb = double(QFileInfo(path).size()) / (1024 * 1024);
    state.counters["peak_mb"] = peak;
    state.counters["floor_mb"] = floorPeak;
    state.counters["file_mb"] = fileMb;
    state.counters["memory_ratio"] = floorPeak > 0 ? peak / floorPeak : 0;
}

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
    const std::string peer = "QTextEdit";
    const struct {
        const char *name;
        bool withPhotos;
        int paragraph;
        int offset;
    } keys[] = {{"PhotoLetterKeyToScreen", true, 0, 0},
                {"PhotoLetterWithoutPhotosKeyToScreen", false, 0, 0},
                {"PhotoLetterKeyBesidePhotoToScreen", true, kFirstPhotoParagraph, 1}};
    for (const auto &k : keys) {
        auto key = bench::registerPair(k.name, peer, [k] { return letterKeyToScreen(k.withPhotos, k.paragraph, k.offset); });
        for (auto *b : {key.first, key.second})
            b->Unit(benchmark::kMillisecond)->Iterations(100);
    }
    const struct {
        const char *name;
        bench::Sides (*make)();
        int iterations;
    } letterWorks[] = {{"PhotoLetterPasteToScreen", letterPasteToScreen, 8},
                       {"PhotoLetterPasteUndoToScreen", letterPasteUndoToScreen, 8},
                       {"PhotoLetterSaveRtf", letterSaveRtf, 4},
                       {"PhotoLetterCopyAll", letterCopyAll, 4},
                       {"PhotoLetterOpen", letterOpen, 4},
                       {"PhotoLetterOpenKept", letterOpenKept, 4}};
    for (const char *suffix : {"rtf", "xml"}) {
        benchmark::RegisterBenchmark((std::string("PhotoLetterLoad") + (suffix[0] == 'r' ? "Rtf" : "Xml")).c_str(),
                                     [suffix](benchmark::State &state) { loadBesideReadingTheBytes(state, QLatin1String(suffix)); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3)
            ->UseManualTime();
    }
    for (const char *format : {"JPEG", "PNG"}) {
        auto load = bench::registerPair(std::string("PhotoLetterTextLaden") + (format[0] == 'J' ? "Jpeg" : "Png"), peer,
                                        [format] { return letterTextLaden(grainPhotos(format)); });
        auto over = bench::registerPair(std::string("PhotoLetterTextLadenOverItself") + (format[0] == 'J' ? "Jpeg" : "Png"),
                                        "IntoEmptyWindow", [format] { return letterTextLadenOverItself(grainPhotos(format)); });
        for (auto *b : {load.first, load.second, over.first, over.second})
            b->Unit(benchmark::kMillisecond)->Iterations(3);
    }
    for (const auto &work : letterWorks) {
        auto pair = bench::registerPair(work.name, peer, work.make);
        for (auto *b : {pair.first, pair.second})
            b->Unit(benchmark::kMillisecond)->Iterations(work.iterations);
    }
    return true;
}();

} // namespace
