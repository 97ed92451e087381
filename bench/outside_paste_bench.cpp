// A photo another program put on the system's clipboard, pasted into the editor window with
// Ctrl+V up to the end of the paint that shows the paste (the placeholder in the photo's place,
// cases OutsidePhotoPaste<name>) and up to the end of the paint that shows the photo itself,
// its bytes arrived and decoded (cases OutsidePhotoDrawn<name>), each beside QTextEdit pasting the same into a window of
// the same size, which takes pictures from the clipboard as Qt's documentation shows (cases
// QTextEdit_<name>; both report `ratio`, our time over QTextEdit's); each
// paste is undone with Ctrl+Z outside the clock. The clipboard is served by another process
// (velorin_clipboard_owner), so the program runs on the X display: start it under xvfb-run.
// Both report `transfer_ms`, the time the system's clipboard takes to hand the photo's bytes
// over, alone (the floor every paste of it pays, taken before the iterations), and `photo_mb`.
// Ours reports `goal_met` for the paste shown (1 when it showed within 0.5 s).
// - OutsidePhotoPasteJpeg: a 20-megapixel photo of grain as JPEG;
// - OutsidePhotoPastePng: the same photo as PNG.

#include "editor/test_window.h"
#include "richtext/control/vezevozad_ezid.h"
#include "richtext/model/ft_document.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/model/ft_picture.h"
#include "platform/picture.h"
#include "support/bench_main.h"
#include "support/editor_opening.h"
#include "support/grain_photo.h"
#include "support/input_to_screen.h"
#include "support/outside_clipboard.h"
#include "support/peer_pair.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QImage>
#include <QMimeData>
#include <QTextEdit>
#include <QTextImageFormat>

#include <algorithm>
#include <memory>

namespace {

const bool onTheDisplay = bench::runOnTheDisplay();

// QTextEdit takes a picture from the clipboard as Qt's documentation shows: the image the
// clipboard gives is added to the document as a resource and inserted at the cursor, shown as
// wide as the text.
class PictureTextEdit : public QTextEdit {
protected:
    bool canInsertFromMimeData(const QMimeData *source) const override
    {
        return source->hasImage() || QTextEdit::canInsertFromMimeData(source);
    }
    void insertFromMimeData(const QMimeData *source) override
    {
        if (!source->hasImage()) {
            QTextEdit::insertFromMimeData(source);
            return;
        }
        const QImage image = qvariant_cast<QImage>(source->imageData());
        const QString name = QStringLiteral("foto%1").arg(++pasted_);
        document()->addResource(QTextDocument::ImageResource, QUrl(name), image);
        QTextImageFormat shown;
        shown.setName(name);
        shown.setWidth(viewport()->width() * 0.8);
        shown.setHeight(viewport()->width() * 0.8 * image.height() / std::max(1, image.width()));
        textCursor().insertImage(shown);
    }

private:
    int pasted_ = 0;
};

// The photo pasted into the text drawn (its bytes arrived, decoded and on the screen), or
// the text without it (the paste undone).
bool photoDrawn(VezevozadEzid *display)
{
    if (display->isPastePending() || display->updateFlag)
        return false;
    FTDocument *doc = display->getDoc();
    for (int p = 0; p < doc->getParagraphCount(); ++p) {
        const FTParagraph *paragraph = doc->getParagraph(p);
        for (int i = 0; i < paragraph->getItemCount(); ++i) {
            if (auto *picture = dynamic_cast<FTPicture *>(paragraph->getItem(i)))
                return picture->isReadFromFile() && picture->holdsDecodedPixels() && !picture->isDecoding();
        }
    }
    return true;
}

struct PastePair {
    std::unique_ptr<OutsideClipboard> owner;
    PictureTextEdit edit;
};

bench::Sides outsidePhotoPaste(const char *format, bool toThePhoto)
{
    const bool png = QByteArray(format) == "PNG";
    const QByteArray bytes = platform::pictureToBytes(bench::grainPhoto({5472, 3648}, 7, 6, {40, 40}), format, png ? -1 : 95);
    const QString type = png ? QStringLiteral("image/png") : QStringLiteral("image/jpeg");
    auto pair = std::make_shared<PastePair>();
    pair->owner = std::make_unique<OutsideClipboard>(type, bench::temporaryFile(bytes, png ? QStringLiteral("png")
                                                                                        : QStringLiteral("jpg")));
    // The bytes handed over whole once the other program's clipboard is known here; timed then.
    double transferMs = 0;
    for (qsizetype handedOver = 0; handedOver != bytes.size();) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
        QElapsedTimer transfer;
        transfer.start();
        handedOver = QApplication::clipboard()->mimeData()->data(type).size();
        transferMs = double(transfer.nsecsElapsed()) / 1e6;
    }

    TestWindow &window = bench::editorWindow();
    VezevozadEzid *display = window.TestDisplay();
    // The editor knows what the other program announced it holds (asked as it takes the clipboard).
    while (!display->isPasteActionAvailable())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    display->getDoc()->setText(QStringLiteral("Liebe Eltern,\rdas Foto vom Schulfest:\r"));
    display->updateFull();
    display->getDoc()->setInsertionPoint(2, 0, true);
    window.activateWindow();
    display->setFocus();
    pair->edit.resize(display->size());
    pair->edit.setPlainText(QStringLiteral("Liebe Eltern,\ndas Foto vom Schulfest:\n"));
    pair->edit.moveCursor(QTextCursor::End);
    pair->edit.show();

    bench::Sides sides = bench::sidesOfOneTimedInput(
        0, {bench::withControl(display, Qt::Key_V), bench::withControl(display, Qt::Key_Z)}, display,
        [display, toThePhoto] { return toThePhoto ? photoDrawn(display) : !display->updateFlag; },
        {bench::withControl(&pair->edit, Qt::Key_V), bench::withControl(&pair->edit, Qt::Key_Z)},
        pair->edit.viewport(), pair);
    const double photoMb = double(bytes.size()) / (1024 * 1024);
    const auto shared = [transferMs, photoMb](benchmark::State &state) {
        state.counters["transfer_ms"] = transferMs;
        state.counters["photo_mb"] = photoMb;
    };
    sides.ours.spread = true;
    sides.ours.counters = [shared, toThePhoto](benchmark::State &state) {
        shared(state);
        if (!toThePhoto)
            state.counters["goal_met"] = state.counters["p90_ms"] <= 500 ? 1 : 0;
    };
    sides.peer.counters = shared;
    return sides;
}

const bool registered = [] {
    for (const char *format : {"JPEG", "PNG"}) {
        for (const bool toThePhoto : {false, true}) {
            const std::string name = std::string(toThePhoto ? "OutsidePhotoDrawn" : "OutsidePhotoPaste")
                                     + (format[0] == 'J' ? "Jpeg" : "Png");
            auto paste = bench::registerPair(name, "QTextEdit",
                                             [format, toThePhoto] { return outsidePhotoPaste(format, toThePhoto); });
            for (auto *b : {paste.first, paste.second})
                b->Unit(benchmark::kMillisecond)->Iterations(5);
        }
    }
    return true;
}();

} // namespace
