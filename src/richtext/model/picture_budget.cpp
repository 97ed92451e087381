/*
 * Keeps a list of pictures with decoded pixels and the count each was admitted with. The
 * references are weak, so an entry never keeps a picture alive, and stale entries are swept out
 * before the list is summed or searched.
 */
#include "richtext/model/picture_budget.h"

#include "richtext/model/ft_picture.h"

#include <algorithm>

namespace {

const FTPicture *pictureOf(const std::shared_ptr<FTObject> &object)
{
    return static_cast<const FTPicture *>(object.get());
}

} // namespace

void PictureBudget::forgetReleased()
{
    std::erase_if(entries_, [](const Entry &entry) {
        const auto picture = entry.picture.lock();
        return !picture || !pictureOf(picture)->holdsDecodedPixels();
    });
}

qint64 PictureBudget::used()
{
    forgetReleased();
    qint64 sum = 0;
    for (const Entry &entry : entries_)
        sum += entry.pixels;
    return sum;
}

QImage PictureBudget::decodedTwin(const FTPicture &picture, const QSize &working)
{
    forgetReleased();
    for (const Entry &entry : entries_) {
        const auto other = entry.picture.lock();
        // The sweep above leaves only living pictures, so the lock is not null here. Comparing
        // bytes comes last, after the cheaper tests.
        const QImage pixels = pictureOf(other)->decodedPixelsAt(working);
        if (other.get() != &picture && !pixels.isNull() && pictureOf(other)->hasSameBytes(picture))
            return pixels;
    }
    return {};
}

bool PictureBudget::admit(FTPicture &picture, qint64 pixels)
{
    // Refused before anything is touched, so no other picture loses its pixels in vain.
    if (pixels > pixels_)
        return false;
    // Pixels decoded anew replace the picture's own earlier ones.
    std::erase_if(entries_, [&picture](const Entry &entry) { return entry.picture.lock().get() == &picture; });
    qint64 inUse = used();
    if (inUse + pixels > pixels_) {
        std::vector<std::pair<quint64, size_t>> byAge;
        for (size_t i = 0; i < entries_.size(); ++i)
            byAge.emplace_back(pictureOf(entries_[i].picture.lock())->lastDrawing(), i);
        std::sort(byAge.begin(), byAge.end());
        // With a budget of 100, holdings of 60 (oldest) and 30 and a request for 50, releasing the
        // 60 is enough and the 30 stays.
        for (const auto &[drawing, index] : byAge) {
            if (inUse + pixels <= pixels_)
                break;
            const auto other = entries_[index].picture.lock();
            if (other.get() == &picture)
                continue;
            static_cast<FTPicture *>(other.get())->releaseDecodedPixels();
            inUse -= entries_[index].pixels;
        }
        // Swept only after the loop, as byAge holds indexes into entries_ that erasing would
        // shift.
        forgetReleased();
    }
    // The caller must store the decoded pixels before the budget is next asked, or the sweep drops
    // this entry.
    entries_.push_back({picture.weak_from_this(), pixels});
    return true;
}
