#pragma once

#include <QAbstractNativeEventFilter>

#include <cstdint>
#include <optional>

namespace platform {

// Drops from another program on the X display as they arrive, before Qt hands them on: the
// time of the drop, which the drag's data is asked for with (the owner of "XdndSelection" may
// keep a drag's data by that time). Only while the object lives, and only on X.
class OutsideDrops : public QAbstractNativeEventFilter {
public:
    OutsideDrops();
    ~OutsideDrops() override;
    OutsideDrops(const OutsideDrops &) = delete;
    OutsideDrops &operator=(const OutsideDrops &) = delete;

    // The time of the drop from another program being handed on now, once; none when the drop
    // did not come from another program over X (this program's own drag, another platform).
    std::optional<uint32_t> takeDropTime();

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    uint32_t dropAtom_ = 0;
    uint32_t enterAtom_ = 0;
    std::optional<uint32_t> dropTime_;
};

} // namespace platform
