#pragma once

#include <QByteArray>

#include <optional>

// The private part of a drag that leaves an editing control: a token of this process, the
// control it comes from and the dragged range (for a picture, the one character it is). Only a drag carrying this process's token
// counts as coming from a control of this program; the range is checked by the receiver.
namespace drag_data {

inline constexpr const char *kSourceType = "application/x-velorin-ftcp";

struct Source {
    quintptr control = 0;
    int startParagraph = 0;
    int startOffset = 0;
    int endParagraph = 0;
    int endOffset = 0;
    bool picture = false;   // a picture in resize mode, not the selected content
};

QByteArray encode(const Source &source);
// The source when the data was made by this process and is well formed; none otherwise.
std::optional<Source> decode(const QByteArray &data);

} // namespace drag_data
