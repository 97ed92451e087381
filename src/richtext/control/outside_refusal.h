#pragma once

#include "platform/clipboard_transfer.h"

#include <QString>

#include <optional>
#include <utility>

// Why what came from another program (a paste, a drop) did not go in, where the outcome of its
// transfer says so: it came incomplete, was too large, or did not come within the bound.
namespace outside_refusal {

struct Wording {
    QString subject;      // "Der Inhalt der Zwischenablage"
    QString again;        // what to do when it came incomplete
    QString slowSource;   // what it means that it did not come in time
};

// A message and its explanation.
using Message = std::pair<QString, QString>;

// The message for the outcome; none where it says nothing went wrong.
std::optional<Message> message(platform::ClipboardTransfer::Outcome outcome, const Wording &wording);

} // namespace outside_refusal
