#pragma once

#include <QImage>
#include <QObject>
#include <QSize>
#include <QThreadPool>

#include <functional>
#include <memory>

namespace platform {
struct EncodedPicture;
}

// Pictures decoded on threads of their own while the text is shown and typed in: a phone's
// photo takes a good part of a second to decode, which the editor's thread cannot wait for.
// The decoded pixels come back to the thread that asked, through its event loop; the
// document's pictures are never touched from another thread.
class PictureDecoding {
public:
    // A picture of more pixels than this is decoded in the background on screen: decoding
    // takes longer than a frame from about here on. Smaller ones are decoded when drawn.
    static constexpr qint64 backgroundPixels = 1024 * 1024;
    // Decodes at most this many at once: each holds the full pixels of its picture meanwhile.
    static constexpr int mostAtOnce = 3;

    PictureDecoding();
    // Waits for the decodes under way; what they make is not delivered.
    ~PictureDecoding();
    PictureDecoding(const PictureDecoding &) = delete;
    PictureDecoding &operator=(const PictureDecoding &) = delete;

    // Decodes the file's pixels at `size` (see platform::decodePicture) and hands them to
    // `done` on this thread (a null image when they do not decode), from its event loop. When
    // `owner` is gone before the decode begins, nothing is decoded and `done` gets a null image.
    void start(std::shared_ptr<const platform::EncodedPicture> file, QSize size, std::weak_ptr<const void> owner,
               std::function<void(QImage)> done);
    // The decodes started whose pixels have not been handed over yet.
    int pending() const { return pending_; }

private:
    // Receives the decoded pixels on the thread that started the decodes.
    QObject receiver_;
    int pending_ = 0;
    QThreadPool pool_;   // last: destroyed first, it waits for the decodes under way
};
