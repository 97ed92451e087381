// A photo copied in the editor window and pasted there again, as the user does it with real
// input on the X display (start it under xvfb-run): a click on the photo (it is selected),
// Ctrl+C, Ctrl+End, and Ctrl+V timed from the key up to the end of the paint that shows the
// pasted photo drawn. The text holds a 20-megapixel photo of grain as a JPEG of about 16 MB
// (OwnPhotoPaste) and a photo of 640 x 427 pixels shown at the same size (SmallPhoto_OwnPhotoPaste,
// the floor: the same road with a picture that is cheap to carry); both report `ratio`, the
// large photo's time over the small one's, the spread of the times (`median_ms`, `p90_ms`,
// `max_ms`), `copy_ms` (the mean time of Ctrl+C up to the clipboard holding the copy) and
// `photo_mb`; the large photo's case `goal_met` (1 when p90 is within 0.2 s). Each paste is
// undone with Ctrl+Z outside the clock.

#include "editor/test_window.h"
#include "platform/picture.h"
#include "richtext/control/vezevozad_ezid.h"
#include "richtext/model/ft_document.h"
#include "richtext/model/ft_page.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/model/ft_picture.h"
#include "richtext/model/picture_decoding.h"
#include "richtext/rtf/rtf_utilities.h"
#include "support/bench_main.h"
#include "support/editor_opening.h"
#include "support/grain_photo.h"
#include "support/input_to_screen.h"
#include "support/peer_pair.h"

#include <QApplication>
#include <QTest>

#include <chrono>
#include <memory>
#include <vector>

namespace {

const bool onTheDisplay = bench::runOnTheDisplay();

constexpr int kShownWidthPoints = 170;   // 6 cm
constexpr int kShownHeightPoints = kShownWidthPoints * 2 / 3;

QByteArray jpegOf(QSize size, quint32 seed)
{
    return platform::pictureToBytes(bench::grainPhoto(size, seed, 7), "JPEG", 95);
}

QByteArray photoGroup(const QByteArray &jpeg)
{
    return "{\\pict\\jpegblip\\picwgoal" + QByteArray::number(kShownWidthPoints * 20) + "\\pichgoal"
        + QByteArray::number(kShownHeightPoints * 20) + ' ' + RTFUtilities::binaryToHex(jpeg) + '}';
}

// A short letter with the large photo and, after it, the small one, both on the first screen.
QByteArray letterRtf(const QByteArray &large, const QByteArray &small)
{
    return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs22 Liebe Eltern, das Foto vom Schulfest:\\par "
        + photoGroup(large) + "\\par Und eines aus der Klasse:\\par " + photoGroup(small)
        + "\\par Viele Gr\\'fc\\'dfe\\par }";
}

std::vector<FTPicture *> picturesOf(FTDocument &document)
{
    std::vector<FTPicture *> pictures;
    for (int p = 0; p < document.getParagraphCount(); ++p) {
        FTParagraph *paragraph = document.getParagraph(p);
        for (int i = 0; i < paragraph->getItemCount(); ++i) {
            if (auto *picture = dynamic_cast<FTPicture *>(paragraph->getItem(i)))
                pictures.push_back(picture);
        }
    }
    return pictures;
}

// The text drawn as it stands with the last picture's pixels (the one pasted, or after the
// paste's undo the small photo): it is not being decoded, and no redraw is due.
bool lastPictureDrawn(VezevozadEzid *display, const std::vector<FTPicture *> &pictures)
{
    if (display->isPastePending() || display->updateFlag || pictures.empty())
        return false;
    return pictures.back()->holdsDecodedPixels() && !pictures.back()->isDecoding();
}

// The picture's rectangle on the display.
QRect shownRect(VezevozadEzid &display, FTPicture *picture)
{
    FTPage *page = nullptr;
    int x = 0;
    int y = 0;
    display.findPictureCoordinates(picture, page, x, y);
    int displayX = 0;
    int displayY = 0;
    display.convertPageToDisplayCoordinates(page->getAbsolutePage(), x, y, displayX, displayY);
    const double scale = display.getDisplayScale();
    return QRect(displayX + display.xDisplayAlignmentOffset, displayY, int(picture->getWidth(scale, 0.0)),
                 int(picture->getHeight(scale)));
}

// Waits for the window to show the text with all its pictures drawn.
void settleDrawn(VezevozadEzid &display)
{
    for (;;) {
        QApplication::processEvents();
        if (display.getDoc()->pictureDecoding().pending() == 0 && !display.isPastePending())
            break;
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    display.repaint();
}

struct Letter {
    QByteArray large = jpegOf(QSize(5472, 3648), 7);
    QByteArray small = jpegOf(QSize(640, 427), 8);
    TestWindow &window = bench::openInEditor(bench::temporaryFile(letterRtf(large, small), QStringLiteral("rtf")));
    VezevozadEzid &display = *window.TestDisplay();

    Letter()
    {
        window.activateWindow();
        QApplication::setActiveWindow(&window);
        display.setFocus();
        settleDrawn(display);
    }

    // What the user does before the paste, outside the clock: Ctrl+Home, a click in the text
    // beside the photo (so that the click on it next starts a click of its own), a click on the
    // photo, Ctrl+C (timed into `copySeconds`) and Ctrl+End.
    void copyPhoto(int index, double &copySeconds)
    {
        QTest::keyClick(&display, Qt::Key_Home, Qt::ControlModifier);
        settleDrawn(display);
        const QRect photo = shownRect(display, picturesOf(*display.getDoc())[std::size_t(index)]);
        QTest::mouseClick(&display, Qt::LeftButton, Qt::NoModifier, QPoint(photo.right() + 40, photo.center().y()));
        QTest::mouseClick(&display, Qt::LeftButton, Qt::NoModifier, photo.center());
        settleDrawn(display);
        const auto start = std::chrono::steady_clock::now();
        bench::copyWithKeys(&display);
        copySeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        QTest::keyClick(&display, Qt::Key_End, Qt::ControlModifier);
        settleDrawn(display);
    }
};

bench::Side photoPaste(const std::shared_ptr<Letter> &letter, int index, double photoMb)
{
    VezevozadEzid *display = &letter->display;
    // Each input (the paste, its undo) shows once the count of pictures changed and the last is drawn:
    // a paste that put nothing in is never taken for one shown.
    auto shownCount = std::make_shared<std::size_t>(picturesOf(*display->getDoc()).size());
    bench::Side side = bench::sideOfOneTimedInput(
        0, {bench::withControl(display, Qt::Key_V), bench::withControl(display, Qt::Key_Z)}, display,
        [display, shownCount] {
            const std::vector<FTPicture *> pictures = picturesOf(*display->getDoc());
            if (pictures.size() == *shownCount || !lastPictureDrawn(display, pictures))
                return false;
            *shownCount = pictures.size();
            return true;
        },
        letter);
    auto copies = std::make_shared<std::pair<double, int>>();
    side.prepare = [letter, index, copies, prepare = side.prepare] {
        letter->copyPhoto(index, copies->first);
        ++copies->second;
        prepare();
    };
    const bool large = index == 0;
    side.counters = [copies, photoMb, large](benchmark::State &state) {
        state.counters["copy_ms"] = copies->second > 0 ? copies->first * 1e3 / copies->second : 0;
        state.counters["photo_mb"] = photoMb;
        if (large)
            state.counters["goal_met"] = state.counters["p90_ms"] <= 200 ? 1 : 0;
    };
    return side;
}

const bool registered = [] {
    auto paste = bench::registerPair("OwnPhotoPaste", "SmallPhoto", [] {
        auto letter = std::make_shared<Letter>();
        return bench::Sides{photoPaste(letter, 0, double(letter->large.size()) / (1024 * 1024)),
                            photoPaste(letter, 1, double(letter->small.size()) / (1024 * 1024))};
    });
    for (auto *b : {paste.first, paste.second})
        b->Unit(benchmark::kMillisecond)->Iterations(10);
    return true;
}();

} // namespace
