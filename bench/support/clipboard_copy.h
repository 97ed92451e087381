#pragma once

#include <QMimeData>

#include <memory>

namespace bench {

// What the clipboard holds now, copied: every flavour it offers.
std::shared_ptr<const QMimeData> clipboardCopy();
// The clipboard given such a copy again.
void putOnClipboard(const QMimeData &data);

} // namespace bench
