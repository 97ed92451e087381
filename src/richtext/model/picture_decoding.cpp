/*
 * Decodes on the pool's threads and brings each result back as a queued call on receiver_'s
 * thread. pending_ has no lock, so start must be called on that thread too.
 */
#include "richtext/model/picture_decoding.h"

#include "platform/input_limits.h"
#include "platform/picture.h"

#include <algorithm>

PictureDecoding::PictureDecoding()
{
    pool_.setMaxThreadCount(std::min(QThread::idealThreadCount(), mostAtOnce));
}

PictureDecoding::~PictureDecoding()
{
    // Decodes not yet begun are dropped without a call of their `done`; results already queued go
    // with receiver_.
    pool_.clear();
    pool_.waitForDone();
}

void PictureDecoding::start(std::shared_ptr<const platform::EncodedPicture> file, QSize size,
                            std::weak_ptr<const void> owner, std::function<void(QImage)> done)
{
    ++pending_;
    auto deliver = [this, done = std::move(done)](QImage decoded) {
        // Lowered first, so `done` sees the count without its own decode.
        --pending_;
        done(std::move(decoded));
    };
    pool_.start([this, file = std::move(file), size, owner = std::move(owner), deliver = std::move(deliver)] {
        QImage decoded;
        if (!owner.expired())
            decoded = platform::decodePicture(*file, platform::limits::PicturePixels, size);
        QMetaObject::invokeMethod(
            &receiver_, [deliver, decoded = std::move(decoded)]() mutable { deliver(std::move(decoded)); },
            Qt::QueuedConnection);
    });
}
